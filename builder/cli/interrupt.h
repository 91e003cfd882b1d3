// Ctrl-C and time limits on the command line, delivered to a fill or run as Esc.
#pragma once

#include "platform/key_poll.h"

namespace kq::cli {

// Raises `flag` on Ctrl-C, SIGTERM and SIGHUP for the lifetime of this object, and when a limit is
// given (in seconds, 0 for none) once the wall clock or the process's user time (in which a fill
// spends all but a trace of its processor time) has run that long. One at a time per process.
class InterruptAsEscape {
 public:
  explicit InterruptAsEscape(EscapeFlag& flag, unsigned wall_limit_s = 0, unsigned cpu_limit_s = 0);
  ~InterruptAsEscape();
  // The signal that raised the flag last (SIGALRM for the wall-clock limit), 0 for none.
  int ended_by() const;
  InterruptAsEscape(const InterruptAsEscape&) = delete;
  InterruptAsEscape& operator=(const InterruptAsEscape&) = delete;

 private:
  void (*previous_int_)(int);
  void (*previous_term_)(int);
  void (*previous_hup_)(int);
  void (*previous_alarm_)(int);
  void (*previous_vtalarm_)(int);
};

// For commands that only write files (kq dict): Ctrl-C, SIGTERM and SIGHUP do not cut a write
// short (which would leave a temporary file and no summary); the command finishes the file
// in hand, and Finish then ends the process by that signal. One at a time per process.
class SignalAfterWork {
 public:
  SignalAfterWork();
  ~SignalAfterWork();
  SignalAfterWork(const SignalAfterWork&) = delete;
  SignalAfterWork& operator=(const SignalAfterWork&) = delete;
  // Answers code when no signal came; otherwise says so on stderr and ends by the signal.
  int Finish(int code);

 private:
  void (*previous_[3])(int);
};

}  // namespace kq::cli
