// The system's id of a thread, as another program may be told it.
#pragma once

#include <cstdint>

namespace kq {

// The system-wide id of the calling thread (any thread).
uint64_t CurrentThreadId();

}  // namespace kq
