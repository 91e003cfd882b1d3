// Message boxes across threads, the bell and the cp1252 edge.
#include "builder/window/qt_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

#include "platform/cp1252.h"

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
  QMessageBox box(owner_ ? owner_ : QApplication::activeWindow());
  box.setWindowTitle(caption);
  box.setText(text);
  switch (icon) {
    case MsgIcon::kInformation:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::kWarning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::kError:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::kQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::kNone:
      break;
  }
  switch (buttons) {
    case MsgButtons::kOk:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::kOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::kYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::kYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // The pointer may be hidden by a run; a question must be answerable with the mouse.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int r = box.exec();
  QApplication::restoreOverrideCursor();
  switch (r) {
    case QMessageBox::Yes:
      return MsgAnswer::kYes;
    case QMessageBox::No:
      return MsgAnswer::kNo;
    case QMessageBox::Cancel:
      return MsgAnswer::kCancel;
    case QMessageBox::Ok:
      return MsgAnswer::kOk;
    default:
      // Closed with Esc or the title bar: the answer a Cancel or No button would give.
      if (buttons == MsgButtons::kYesNo) return MsgAnswer::kNo;
      if (buttons == MsgButtons::kOk) return MsgAnswer::kOk;
      return MsgAnswer::kCancel;
  }
}

void BellBeeper::Beep(int, int) {
  QApplication::beep();
}

}  // namespace kq
