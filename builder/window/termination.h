// An orderly end on SIGTERM, SIGINT and SIGHUP: the window closes as it does when the person
// quits, so that the shared block and the other resources are given back.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace kq {

// While it lives, the three signals call on_signal on the GUI thread (a second signal while
// the first is handled calls it again). One per program. Threads: made and destroyed on the
// GUI thread; the signal handler only writes one byte into a pipe.
class TerminationWatch : public QObject {
 public:
  explicit TerminationWatch(std::function<void()> on_signal, QObject* parent = nullptr);
  ~TerminationWatch() override;
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;
  bool ok() const { return notifier_ != nullptr; }

 private:
  std::function<void()> on_signal_;
  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kq
