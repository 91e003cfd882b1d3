// The language switch.
#include "builder/shell/language_command.h"

namespace kq {

void SwitchLanguage(ShellPort& port, AppState& app, int language) {
  app.work().SetLanguage(language, port.prompter());
}

}  // namespace kq
