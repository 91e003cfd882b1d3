// Settings, shortcuts and system entries the run leaves behind: registry values, INI lines,
// desktop entries for the program group, fonts and the uninstall entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "setup/choices.h"

namespace kq::setup {

// Programs the installer starts: helpers it waits for (fc-cache) and update packages it does
// not wait for. Tests record the calls.
class SystemCommands {
 public:
  virtual ~SystemCommands() = default;
  virtual int RunAndWait(const std::vector<std::string>& argv) = 0;
  virtual bool StartDetached(const std::vector<std::string>& argv) = 0;
};
// The real programs, through platform/detached_command.h.
class RealSystemCommands : public SystemCommands {
 public:
  int RunAndWait(const std::vector<std::string>& argv) override;
  bool StartDetached(const std::vector<std::string>& argv) override;
};

// Folders derived from the choices; no trailing '/' unless named so.
std::string DictionaryFolder(const InstallChoices& c);
std::string ModelFolder(const InstallChoices& c);
std::string WalkFolder(const InstallChoices& c);
std::string OutputFolder(const InstallChoices& c);
std::string PicturesFolder(const InstallChoices& c);
std::string DrawingsValue(const InstallChoices& c);
// Programs folder + program group + '/', or the Programs folder alone for an empty group.
std::string GroupFolder(const InstallChoices& c);

// The suite's key: HKLM "SOFTWARE\CrossWord NOVA".
constexpr const char* kSuiteKey = "SOFTWARE\\CrossWord NOVA";
constexpr const char* kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\CrossWord NOVA";
constexpr const char* kFontsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";

// Registry writes; every failure is ignored.
void WriteSuiteString(Registry& r, const std::string& key, const std::string& subkey,
                      const std::string& name, const std::string& text);
void WriteSuiteInteger(Registry& r, const std::string& key, const std::string& subkey,
                       const std::string& name, uint32_t value);
void WriteClassDefault(Registry& r, const std::string& key, const std::string& subkey,
                       const std::string& text);
// Writes name = file into the fonts key when that key exists and the value is missing or empty.
void RegisterFontName(Registry& r, const std::string& name, const std::string& file);

// A shortcut as a freedesktop desktop entry at link_path (group folder + link name +
// ".desktop"): Name = link name, Comment = description, Exec = the target (an executable) or
// "xdg-open" with it (any other file), Path = working folder. The entry carries
// "X-KQ-Installed-To=" + install folder so the uninstaller removes exactly what it made.
// False when the file cannot be written (callers ignore it).
bool CreateShortcut(const std::string& target, const std::string& link_path,
                    const std::string& link_name, const std::string& description,
                    const std::string& working_folder, const std::string& install_folder);
// The Exec value for a target: the path quoted as the desktop entry rules ask.
std::string DesktopExecValue(const std::string& target, bool open_with_viewer);

// Shortcut rows of the run.
enum class Shortcut { kBuilderHelp, kDrawerHelp, kSolverHelp, kSolver, kBuilder, kDrawer };
// Creates one shortcut for the choices (group folder, languages, program folders).
void CreateSuiteShortcut(const InstallChoices& c, Shortcut which);
// The link name of a shortcut row (for the uninstaller's message and the tests).
std::string ShortcutLinkName(const InstallChoices& c, Shortcut which);

// Appends "\r\n" + each line + "\r\n" to an existing INI file; a missing or unwritable file
// is skipped. Paths are written in cp1252 when they can be, else as UTF-8 (the builder reads
// both), so no character is lost.
void AppendIniLines(const std::string& path, const std::vector<std::string>& lines);
// The builder's six lines and the drawer's "Pix=" line, into their copied INI files.
void WriteBuilderIniLines(const InstallChoices& c, const std::string& medium_drive);
void WriteDrawerIniLines(const InstallChoices& c);

// Copies the two fonts from medium_folder + "Fonts/" into fonts_folder without replacing a
// file that is there, refreshes the font cache of that folder and registers the font names.
void InstallFonts(Registry& r, const std::string& medium_folder, const std::string& fonts_folder,
                  SystemCommands& commands);

// Makes the program group visible in the desktop's menu: a menu file in the user's
// applications-merged folder and a directory entry naming the group, listing the entries in
// the group folder. An empty group needs nothing (the entries lie in the applications folder).
void ShowProgramGroup(const InstallChoices& c);
// The menu and directory files of a group (the uninstaller removes them).
std::string GroupMenuFile(const std::string& group);
std::string GroupDirectoryFile(const std::string& group);

// DisplayName by installer language and UninstallString = install folder + "UnInst.exe".
void WriteUninstallEntry(Registry& r, const InstallChoices& c);

}  // namespace kq::setup
