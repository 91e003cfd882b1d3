// The window's side of TerminationWatch: a notifier on the platform's signal descriptor.
#include "builder/window/termination.h"

#include <QSocketNotifier>

namespace kq {

TerminationWatch::TerminationWatch(std::function<void()> on_signal, QObject* parent)
    : QObject(parent), on_signal_(std::move(on_signal)) {
  if (!signals_.ok()) return;
  notifier_ = new QSocketNotifier(signals_.read_fd(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    signals_.Drain();
    if (on_signal_) on_signal_();
  });
}

TerminationWatch::~TerminationWatch() {
  // The notifier goes before the descriptor it watches is closed.
  delete notifier_;
  notifier_ = nullptr;
}

}  // namespace kq
