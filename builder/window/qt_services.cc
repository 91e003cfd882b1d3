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
  MsgAnswer answer = DefaultAnswer(buttons);
  QMetaObject::invokeMethod(
      this, [&] { answer = ShowHere(t, c, icon, buttons); }, Qt::BlockingQueuedConnection);
  return answer;
}

MsgAnswer QtPrompter::ShowHere(const QString& text, const QString& caption, MsgIcon icon,
                               MsgButtons buttons) {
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
