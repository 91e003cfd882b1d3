// Qt's own texts (buttons of message boxes, file dialogs) in the language of the system, or in
// German, the language of the builder's windows, when the system names none.
#pragma once

#include <QString>

class QCoreApplication;

namespace kq {

// The language whose Qt texts the program loads: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not "C" or "POSIX" (its language part, "de" of "de_AT.UTF-8"), else "de".
QString QtTextLanguage();

// Loads Qt's translations (qtbase_<language>.qm from Qt's translation folder, as Debian's
// qt6-translations-l10n installs them) into app, German when the system's language has none,
// and makes that language Qt's default locale (sizes and dates in the file dialogs).
// False when none could be loaded. Threads: the GUI thread, before any window is made.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace kq
