// Ctrl-C and time limits on the command line, delivered to a fill or run as Esc.
#pragma once

#include "platform/key_poll.h"

namespace kq::cli {

// Raises `flag` on Ctrl-C for the lifetime of this object, and when a limit is given (in
// seconds, 0 for none) once the wall clock or the process's user time (in which a fill spends
// all but a trace of its processor time) has run that long. One at a time per process.
class InterruptAsEscape {
 public:
  explicit InterruptAsEscape(EscapeFlag& flag, unsigned wall_limit_s = 0, unsigned cpu_limit_s = 0);
  ~InterruptAsEscape();
  InterruptAsEscape(const InterruptAsEscape&) = delete;
  InterruptAsEscape& operator=(const InterruptAsEscape&) = delete;

 private:
  void (*previous_int_)(int);
  void (*previous_alarm_)(int);
  void (*previous_vtalarm_)(int);
};

}  // namespace kq::cli
