// "Sprache &ändern": the language of the dictionary's letters and the run's texts. No Qt;
// called from the GUI thread.
#pragma once

#include "builder/shell/app_state.h"
#include "builder/shell/port.h"

namespace kq {

// A language button's number switches the language (a language not built yet says so).
void SwitchLanguage(ShellPort& port, AppState& app, int language);

}  // namespace kq
