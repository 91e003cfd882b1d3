// An orderly end on SIGTERM, SIGINT and SIGHUP: the window closes as it does when the person
// quits, so that the shared block and the other resources are given back.
#pragma once

#include <QObject>
#include <functional>

#include "platform/termination_signals.h"

class QSocketNotifier;

namespace kq {

// While it lives, the three signals call on_signal on the GUI thread (a second signal while
// the first is handled calls it again). One per program. Threads: made and destroyed on the
// GUI thread; the signals reach it through the platform's descriptor (TerminationSignals).
class TerminationWatch : public QObject {
 public:
  explicit TerminationWatch(std::function<void()> on_signal, QObject* parent = nullptr);
  ~TerminationWatch() override;
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;
  bool ok() const { return notifier_ != nullptr; }

 private:
  std::function<void()> on_signal_;
  TerminationSignals signals_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kq
