// The system's ids of the running process and its threads, as another program may be told
// them or a file name may carry them.
#pragma once

#include <cstdint>

namespace kq {

// The system-wide id of the calling thread (any thread).
uint64_t CurrentThreadId();
// The id of the running process (any thread).
uint64_t CurrentProcessId();

}  // namespace kq
