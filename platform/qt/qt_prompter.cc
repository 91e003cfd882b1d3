// Message boxes across threads: a worker's question waits for the GUI thread's answer.
#include "platform/qt/qt_prompter.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/qt/message_box.h"
#include "platform/qt/text.h"

namespace kq {

QtPrompter::QtPrompter(QObject* parent) : QObject(parent) {}

QtPrompter::QtPrompter(Prompter& inner, QObject* parent) : QObject(parent), inner_(&inner) {}

MsgAnswer QtPrompter::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                           MsgButtons buttons) {
  if (QThread::currentThread() == thread()) return ShowHere(text, caption, icon, buttons);
  // The GUI thread shows the box when it next looks at its queue; this thread waits for the
  // answer, or until the program ends.
  struct Pending {
    MsgAnswer answer;
    bool done = false;
  };
  auto pending = std::make_shared<Pending>(Pending{DefaultAnswer(buttons)});
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (silent_) return pending->answer;
  }
  QMetaObject::invokeMethod(
      this,
      [this, pending, t = std::string(text), c = std::string(caption), icon, buttons] {
        const MsgAnswer a = ShowHere(t, c, icon, buttons);
        std::lock_guard<std::mutex> lock(mutex_);
        pending->answer = a;
        pending->done = true;
        answered_.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(mutex_);
  answered_.wait(lock, [&] { return pending->done || silent_; });
  return pending->answer;
}

void QtPrompter::Silence() {
  std::lock_guard<std::mutex> lock(mutex_);
  silent_ = true;
  answered_.notify_all();
}

MsgAnswer QtPrompter::ShowHere(std::string_view text, std::string_view caption, MsgIcon icon,
                               MsgButtons buttons) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (silent_) return DefaultAnswer(buttons);
  }
  if (inner_ != nullptr) return inner_->Show(text, caption, icon, buttons);
  // The pointer may be hidden by a run; a question must be answerable with the mouse.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const MsgAnswer answer = ShowMessageBox(owner_ ? owner_ : QApplication::activeWindow(), Q(text),
                                          Q(caption), icon, buttons);
  QApplication::restoreOverrideCursor();
  return answer;
}

}  // namespace kq
