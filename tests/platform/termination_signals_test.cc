// Termination signals as a readable descriptor: each signal wakes it, draining rearms it, and
// the end gives the signals their default action back.
#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

namespace kq {
namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

TEST(TerminationSignalsTest, EachSignalWakesTheDescriptor) {
  {
    TerminationSignals signals;
    ASSERT_TRUE(signals.ok());
    EXPECT_FALSE(Readable(signals.read_fd()));
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
      ASSERT_EQ(::raise(s), 0);  // handled: the test goes on
      EXPECT_TRUE(Readable(signals.read_fd())) << s;
      signals.Drain();
      EXPECT_FALSE(Readable(signals.read_fd())) << s;
    }
  }
  for (int s : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now {};
    ASSERT_EQ(::sigaction(s, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << s;
  }
}

}  // namespace
}  // namespace kq
