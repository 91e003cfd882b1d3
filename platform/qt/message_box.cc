#include "platform/qt/message_box.h"

#include <QMessageBox>

#include "platform/qt/progress_box.h"

namespace kq {
namespace {

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::kInformation:
      return QMessageBox::Information;
    case MsgIcon::kWarning:
      return QMessageBox::Warning;
    case MsgIcon::kError:
      return QMessageBox::Critical;
    case MsgIcon::kQuestion:
      return QMessageBox::Question;
    case MsgIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::kOk:
      break;
    case MsgButtons::kOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::kYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

}  // namespace

MsgAnswer ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
                         MsgButtons buttons) {
  // A progress box would cover the question and block its owner: it steps aside meanwhile.
  ProgressBoxesSuspended suspended;
  QMessageBox box(IconOf(icon), caption, text, ButtonsOf(buttons), parent);
  switch (box.exec()) {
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

}  // namespace kq
