// Process and thread ids on Linux.
#include "platform/thread_id.h"

#include <unistd.h>

namespace kq {

uint64_t CurrentThreadId() {
  return static_cast<uint64_t>(::gettid());
}

uint64_t CurrentProcessId() {
  return static_cast<uint64_t>(::getpid());
}

}  // namespace kq
