// Message boxes for the window.
#include "builder/window/dialogs/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace kq {

namespace {

// The explicit length means the view needs no terminator.
QString Utf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

MsgAnswer QtPrompter::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                           MsgButtons buttons) {
  // parent_ is a QPointer, so a destroyed widget reads as null and the search falls through; if
  // all three are null, the box has no parent.
  QWidget* parent = parent_;
  if (parent == nullptr) parent = QApplication::activeModalWidget();
  if (parent == nullptr) parent = QApplication::activeWindow();
  QMessageBox box(parent);
  box.setWindowTitle(Utf8(caption));
  box.setText(Utf8(text));
  // Plain text shows the message literally, with no rich-text parsing.
  box.setTextFormat(Qt::PlainText);
  switch (icon) {
    case MsgIcon::kNone:
      box.setIcon(QMessageBox::NoIcon);
      break;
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
  }
  switch (buttons) {
    case MsgButtons::kOk:
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      // Only the single-OK box names an escape button, so Esc answers OK there.
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case MsgButtons::kOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case MsgButtons::kYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
    case MsgButtons::kYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      break;
  }
  // A wait cursor of a running command must not hide the pointer over the box.
  const bool busy = QApplication::overrideCursor() != nullptr;
  // The arrow is pushed on top of the override stack and popped right after exec, which leaves the
  // command's wait cursor as it was.
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  // exec returns the standard button that was pressed.
  const int answer = box.exec();
  if (busy) QApplication::restoreOverrideCursor();
  switch (answer) {
    case QMessageBox::Ok:
      return MsgAnswer::kOk;
    case QMessageBox::Yes:
      return MsgAnswer::kYes;
    case QMessageBox::No:
      return MsgAnswer::kNo;
    case QMessageBox::Cancel:
      return MsgAnswer::kCancel;
    default:
      break;
  }
  // Closed through the title bar: the box's escape answer.
  switch (buttons) {
    // Closing the box without a button maps by button set: OK for kOk, No for kYesNo, Cancel for
    // the others.
    case MsgButtons::kOk:
      return MsgAnswer::kOk;
    case MsgButtons::kYesNo:
      return MsgAnswer::kNo;
    default:
      return MsgAnswer::kCancel;
  }
}

MsgAnswer ForwardingPrompter::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                                   MsgButtons buttons) {
  // Qt deadlocks a blocking queued call made from the receiver's own thread, so that case, and a
  // missing context, calls inner directly.
  if (context_ == nullptr || QThread::currentThread() == context_->thread())
    return inner_.Show(text, caption, icon, buttons);
  // The default answer stands if the queued call never runs.
  MsgAnswer answer = DefaultAnswer(buttons);
  const std::string t(text), c(caption);
  // The caller blocks until the lambda has finished on the context's thread, so the captures by
  // reference stay valid while it runs.
  QMetaObject::invokeMethod(
      context_, [&] { answer = inner_.Show(t, c, icon, buttons); }, Qt::BlockingQueuedConnection);
  return answer;
}

}  // namespace kq
