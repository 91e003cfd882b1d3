// The bell.
#include "builder/window/qt_services.h"

#include <QApplication>

namespace kq {

void BellBeeper::Beep(int, int) {
  QApplication::beep();
}

}  // namespace kq
