// The machine's clocks.
#include "platform/clock.h"

#include <chrono>

namespace kq {

uint32_t SystemClock::TickMs() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::time_t SystemClock::Now() {
  return std::time(nullptr);
}

}  // namespace kq
