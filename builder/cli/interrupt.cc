#include "builder/cli/interrupt.h"

#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace kq::cli {
namespace {

// A signal handler can only reach the flag through a static.
std::atomic<EscapeFlag*> g_escape{nullptr};

std::atomic<int> g_last_signal{0};

extern "C" void OnInterrupt(int sig) {
  g_last_signal.store(sig);
  if (EscapeFlag* flag = g_escape.load()) flag->Raise();
}

std::atomic<int> g_deferred{0};
constexpr int kEndSignals[3] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnEndSignal(int sig) {
  if (g_deferred.exchange(sig) == 0) {
    static const char kText[] = "kq: stopping once the file in hand is written\n";
    (void)!write(2, kText, sizeof kText - 1);
  }
}

}  // namespace

SignalAfterWork::SignalAfterWork() {
  for (int i = 0; i < 3; ++i) previous_[i] = std::signal(kEndSignals[i], OnEndSignal);
}

SignalAfterWork::~SignalAfterWork() {
  for (int i = 0; i < 3; ++i) std::signal(kEndSignals[i], previous_[i]);
}

int SignalAfterWork::Finish(int code) {
  const int sig = g_deferred.exchange(0);
  if (sig == 0) return code;
  std::fflush(stdout);
  std::fprintf(stderr, "kq: stopped by signal %d; no file was left half-written\n", sig);
  std::fflush(stderr);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
  return 128 + sig;
}

InterruptAsEscape::InterruptAsEscape(EscapeFlag& flag, unsigned wall_limit_s,
                                     unsigned cpu_limit_s) {
  g_escape.store(&flag);
  previous_int_ = std::signal(SIGINT, OnInterrupt);
  // Ended by the system or a closed terminal: the same clean end as Ctrl-C.
  previous_term_ = std::signal(SIGTERM, OnInterrupt);
  previous_hup_ = std::signal(SIGHUP, OnInterrupt);
  previous_alarm_ = std::signal(SIGALRM, OnInterrupt);
  previous_vtalarm_ = std::signal(SIGVTALRM, OnInterrupt);
  if (wall_limit_s > 0) alarm(wall_limit_s);
  if (cpu_limit_s > 0) {
    itimerval t{};
    t.it_value.tv_sec = cpu_limit_s;
    setitimer(ITIMER_VIRTUAL, &t, nullptr);
  }
}

int InterruptAsEscape::ended_by() const {
  return g_last_signal.load();
}

InterruptAsEscape::~InterruptAsEscape() {
  alarm(0);
  itimerval off{};
  setitimer(ITIMER_VIRTUAL, &off, nullptr);
  std::signal(SIGVTALRM, previous_vtalarm_);
  std::signal(SIGALRM, previous_alarm_);
  std::signal(SIGINT, previous_int_);
  std::signal(SIGTERM, previous_term_);
  std::signal(SIGHUP, previous_hup_);
  g_escape.store(nullptr);
}

}  // namespace kq::cli
