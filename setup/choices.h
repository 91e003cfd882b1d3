// The installer's choices: languages, setup types, folders and the space they need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prompter.h"
#include "platform/registry.h"

namespace kq::setup {

// Language codes of the installer and of the programs it installs.
namespace lang {
constexpr int kDanish = 6;
constexpr int kGerman = 7;
constexpr int kEnglish = 9;
constexpr int kSpanish = 10;
}  // namespace lang

#ifndef KQ_INSTALLER_LANGUAGE
#define KQ_INSTALLER_LANGUAGE 7
#endif

// The code of the installer's own texts, fixed when it is built (7 in this edition).
constexpr int InstallerLanguage() {
  return KQ_INSTALLER_LANGUAGE;
}

// The four-way rule: 6, 7 and 10 pick their own entry, every other code the English one.
template <class T>
constexpr const T& ByLanguage(int code, const T& de, const T& da, const T& es, const T& en) {
  return code == lang::kGerman ? de : code == lang::kDanish ? da : code == lang::kSpanish ? es : en;
}
inline const char* ByLanguage(int code, const char* de, const char* da, const char* es,
                              const char* en) {
  return code == lang::kGerman ? de : code == lang::kDanish ? da : code == lang::kSpanish ? es : en;
}

// A language code as a program setting keeps it: 6, 7 or 10, otherwise 9.
inline int NormalLanguage(int code) {
  return code == lang::kDanish || code == lang::kGerman || code == lang::kSpanish ? code
                                                                                  : lang::kEnglish;
}

// The program-selection page's boxes, read when the setup type is Custom.
struct CustomBoxes {
  bool solver = true;
  bool solver_compact = false;
  bool builder = true;
  bool drawer = true;
};

// The one record of what to install where. Folder values end with '/' (the native separator);
// the install folder name has none at either end.
struct InstallChoices {
  int installer_language = InstallerLanguage();
  std::string base_folder;
  std::string install_folder_name;
  char install_drive = 'c';
  std::string program_group;
  std::string programs_folder;
  bool solver = true;
  bool solver_compact = false;
  bool builder = true;
  bool drawer = true;
  int solver_main_language = lang::kGerman;
  int solver_help_language = lang::kGerman;
  int solver_dictionary_language = lang::kGerman;
  int builder_language = lang::kGerman;
  int drawer_language = lang::kGerman;
  int setup_type = 0;  // 0 Typical, 1 Custom, 2 Compact
  CustomBoxes boxes;

  // base folder + install folder name + '/'.
  std::string InstallFolder() const { return base_folder + install_folder_name + "/"; }
};

// The choices as the installer starts: languages from installer_language, base folder from
// the registry's "ProgramFilesDir" (else the per-user install folder), install folder name
// and program group by language. The Programs folder is read by the program-group page.
InstallChoices StartChoices(int installer_language, const Registry& registry);

// Setup types 0 Typical, 1 Custom (the boxes of choices.boxes), 2 Compact.
void ApplySetupType(InstallChoices& choices, int setup_type);
// The destination page's choice: the builder alone, all five languages the installer's.
void ApplyBuilderOnly(InstallChoices& choices);
// Sets the solver's three languages to the installer language.
void SetSolverLanguagesToInstaller(InstallChoices& choices);

// The names of the four entries of a language list, installer language first, and the code
// each entry stands for. An index outside 0..3 (no entry chosen) gives 9.
const char* LanguageEntryName(int installer_language, int index);
int LanguageEntryCode(int installer_language, int index);

// Answers of the platform checks that decide the update packages.
struct SystemFacts {
  bool windows95 = false;
  bool html_open_command = true;
  bool chm_handler = true;
  bool dcom_enabled = true;
};

// Whether the run ends with platform updates (the 160 extra megabytes).
bool NeedsPlatformUpdates(const SystemFacts& facts);

// Megabytes the selection needs: 0 when nothing is selected, else the programs plus 3, plus
// 160 when platform updates will run.
double RequiredMegabytes(const InstallChoices& choices, const SystemFacts& facts);
// "N Mb" for 2 or more (rounded), else "N Kb" (value * 1024, rounded).
std::string SizeText(double megabytes);
// Up to 1000 the number and " Mb"; above, the word for enough in the language.
std::string FreeSpaceText(int megabytes, int installer_language);
// Free megabytes (rounded) of the file system that holds path, or of its nearest existing
// ancestor; 0 when none can be queried.
int FreeMegabytes(const std::string& path);
// The not-enough-space message (OK button) and false when RequiredMegabytes exceeds
// free_megabytes; otherwise true, silently.
bool SpaceIsEnough(const InstallChoices& choices, const SystemFacts& facts, int free_megabytes,
                   Prompter& prompter);

// Install drive: the first character of the directory's drive part ("D:..."), else 'c'. Base
// folder: the directory as a full path (relative to current_folder when not absolute) with a
// '/' added, or empty when the directory is empty. Name: one leading and one trailing
// separator removed.
void SetInstallFolder(InstallChoices& choices, std::string_view directory, std::string_view name,
                      std::string_view current_folder);
// The full path label: base folder + name, or, when longer than limit characters, the base
// folder up to its first separator at the fourth character or later, then "\...\" (with that
// separator), then the name. A base folder without such a separator is shown whole.
// '\' and '/' both count as separators.
std::string ShortenPath(std::string_view base_folder, std::string_view name, size_t limit = 30);

}  // namespace kq::setup
