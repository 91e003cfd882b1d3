// Loading Qt's own translations.
#include "builder/window/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

namespace kq {

QString QtTextLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const QString v = QString::fromLocal8Bit(value);
    if (v == "C" || v == "POSIX" || v.startsWith("C.")) break;
    const QString language = v.section('_', 0, 0).section('.', 0, 0).section('@', 0, 0);
    if (!language.isEmpty()) return language;
    break;
  }
  return QStringLiteral("de");
}

bool InstallQtTranslations(QCoreApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString& language : {QtTextLanguage(), QStringLiteral("de")}) {
    auto* translator = new QTranslator(&app);
    if (translator->load("qtbase_" + language, folder)) {
      QCoreApplication::installTranslator(translator);
      // Sizes, dates and file types in the file dialogs follow the same language.
      QLocale::setDefault(QLocale(language));
      return true;
    }
    delete translator;
  }
  return false;
}

}  // namespace kq
