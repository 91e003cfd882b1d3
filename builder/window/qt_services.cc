// Message boxes across threads, the bell and the cp1252 edge.
#include "builder/window/qt_services.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include "platform/cp1252.h"
#include "platform/qt/message_box.h"

namespace kq {

QString FromCp1252(std::string_view bytes) {
  return Q(Cp1252ToUtf8(bytes));
}

std::string ToCp1252(const QString& s) {
  std::string out;
  Utf8ToCp1252(U8(s), &out);
  return out;
}

QtPrompter::QtPrompter(QObject* parent) : QObject(parent) {}

MsgAnswer QtPrompter::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                           MsgButtons buttons) {
  const QString t = Q(text);
  const QString c = Q(caption);
  if (QThread::currentThread() == thread()) return ShowHere(t, c, icon, buttons);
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
      [this, pending, t, c, icon, buttons] {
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

MsgAnswer OncePerRunPrompter::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                                   MsgButtons buttons) {
  if (buttons == MsgButtons::kOk &&
      !shown_.emplace(std::string(text), std::string(caption)).second) {
    return MsgAnswer::kOk;
  }
  return inner_.Show(text, caption, icon, buttons);
}

MsgAnswer QtPrompter::ShowHere(const QString& text, const QString& caption, MsgIcon icon,
                               MsgButtons buttons) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (silent_) return DefaultAnswer(buttons);
  }
  // The pointer may be hidden by a run; a question must be answerable with the mouse.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const MsgAnswer answer =
      ShowMessageBox(owner_ ? owner_ : QApplication::activeWindow(), text, caption, icon, buttons);
  QApplication::restoreOverrideCursor();
  return answer;
}

void BellBeeper::Beep(int, int) {
  QApplication::beep();
}

}  // namespace kq
