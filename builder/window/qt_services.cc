// The run's once-only notices and the bell.
#include "builder/window/qt_services.h"

#include <QApplication>

namespace kq {

MsgAnswer OncePerRunPrompter::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                                   MsgButtons buttons) {
  if (buttons == MsgButtons::kOk &&
      !shown_.emplace(std::string(text), std::string(caption)).second) {
    return MsgAnswer::kOk;
  }
  return inner_.Show(text, caption, icon, buttons);
}

void BellBeeper::Beep(int, int) {
  QApplication::beep();
}

}  // namespace kq
