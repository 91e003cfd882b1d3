// Idle priority for the thread that runs a fill.
#pragma once

namespace kq {

// Puts the calling thread into the idle scheduling class for the lifetime of the object and
// gives it back the class it had. Threads the thread starts meanwhile inherit the idle class.
// Threads: construct and destroy on the same thread (the one that runs the fill).
class IdlePriority {
 public:
  IdlePriority();
  // For fakes: changes nothing and reports success.
  struct Unchanged {};
  explicit IdlePriority(Unchanged) : ok_(true), changed_(false) {}
  ~IdlePriority();
  IdlePriority(const IdlePriority&) = delete;
  IdlePriority& operator=(const IdlePriority&) = delete;

  // Whether the thread is in the idle class now (false when the system refused).
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  bool changed_ = true;
  int old_policy_ = 0;
  int old_priority_ = 0;
};

// Whether the calling thread runs in the idle scheduling class.
bool ThreadIsIdle();

}  // namespace kq
