#include "builder/cli/interrupt.h"

#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace kq::cli {
namespace {

// A signal handler can only reach the flag through a static.
std::atomic<EscapeFlag*> g_escape{nullptr};

extern "C" void OnInterrupt(int) {
  if (EscapeFlag* flag = g_escape.load()) flag->Raise();
}

}  // namespace

InterruptAsEscape::InterruptAsEscape(EscapeFlag& flag, unsigned wall_limit_s,
                                     unsigned cpu_limit_s) {
  g_escape.store(&flag);
  previous_int_ = std::signal(SIGINT, OnInterrupt);
  previous_alarm_ = std::signal(SIGALRM, OnInterrupt);
  previous_vtalarm_ = std::signal(SIGVTALRM, OnInterrupt);
  if (wall_limit_s > 0) alarm(wall_limit_s);
  if (cpu_limit_s > 0) {
    itimerval t{};
    t.it_value.tv_sec = cpu_limit_s;
    setitimer(ITIMER_VIRTUAL, &t, nullptr);
  }
}

InterruptAsEscape::~InterruptAsEscape() {
  alarm(0);
  itimerval off{};
  setitimer(ITIMER_VIRTUAL, &off, nullptr);
  std::signal(SIGVTALRM, previous_vtalarm_);
  std::signal(SIGALRM, previous_alarm_);
  std::signal(SIGINT, previous_int_);
  g_escape.store(nullptr);
}

}  // namespace kq::cli
