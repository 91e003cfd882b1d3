// Idle priority through the scheduler's idle class, which (unlike a raised nice value) an
// unprivileged thread can leave again.
#include "platform/priority.h"

#include <sched.h>

namespace kq {

IdlePriority::IdlePriority() {
  old_policy_ = ::sched_getscheduler(0);
  sched_param old{};
  if (old_policy_ < 0 || ::sched_getparam(0, &old) != 0) return;
  old_priority_ = old.sched_priority;
  sched_param idle{};
  idle.sched_priority = 0;
  ok_ = ::sched_setscheduler(0, SCHED_IDLE, &idle) == 0;
}

IdlePriority::~IdlePriority() {
  if (!ok_ || !changed_) return;
  sched_param old{};
  old.sched_priority = old_priority_;
  if (::sched_setscheduler(0, old_policy_, &old) != 0) {
    // The system keeps the thread idle; nothing else to do from a destructor.
  }
}

bool ThreadIsIdle() {
  return ::sched_getscheduler(0) == SCHED_IDLE;
}

}  // namespace kq
