// Time as the builder sees it: a millisecond tick count and the calendar time.
#pragma once

#include <cstdint>
#include <ctime>

namespace kq {

// Threads: called by the thread that fills (the timed back-jumps) and by the run loop; a
// clock shared by the parallel run's workers must be safe to read from several threads
// (SystemClock is; FakeClock is for one thread).
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
  virtual uint32_t TickMs() = 0;
  // Calendar time in seconds.
  virtual std::time_t Now() = 0;
};

// The machine's monotonic and calendar clocks.
class SystemClock : public Clock {
 public:
  uint32_t TickMs() override;
  std::time_t Now() override;
};

// Test double: time moves only when the test says so.
class FakeClock : public Clock {
 public:
  uint32_t TickMs() override { return tick_ms_; }
  std::time_t Now() override { return now_; }
  void Advance(uint32_t ms) {
    tick_ms_ += ms;
    now_ += ms / 1000;
  }
  void set_now(std::time_t t) { now_ = t; }

 private:
  uint32_t tick_ms_ = 0;
  std::time_t now_ = 0;
};

}  // namespace kq
