// SIGTERM, SIGINT and SIGHUP turned into a readable file descriptor, for a program whose event
// loop watches descriptors (the window's orderly end on a signal).
#pragma once

namespace kq {

// While it lives, each of the three signals makes read_fd() readable (the self-pipe: the
// handler only writes one byte into a socket pair). One per program. Threads: made, drained
// and destroyed on one thread; the handler runs on whichever thread the signal hits.
class TerminationSignals {
 public:
  TerminationSignals();
  // Gives the three signals their default action back and closes the descriptors.
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // False when the descriptors could not be made (no handler is installed then).
  bool ok() const { return fds_[0] >= 0; }
  // The descriptor that becomes readable on a signal; -1 when not ok.
  int read_fd() const { return fds_[0]; }
  // Reads away what the signals wrote, so that the descriptor waits for the next one.
  void Drain();

 private:
  int fds_[2] = {-1, -1};
};

}  // namespace kq
