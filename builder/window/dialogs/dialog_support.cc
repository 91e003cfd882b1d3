// What the dialogs share.
#include "builder/window/dialogs/dialog_support.h"

#include <QWidget>

namespace kq {

QString ControlName(int id) {
  return QStringLiteral("id_%1").arg(id);
}

void SetControlId(QWidget* widget, int id) {
  widget->setObjectName(ControlName(id));
  widget->setProperty("controlId", id);
}

}  // namespace kq
