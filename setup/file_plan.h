// The installation's file plan: which medium file goes where for each program and language.
#pragma once

#include <string>
#include <vector>

#include "setup/choices.h"

namespace kq::setup {

// One file: its path below the medium folder and its name at the target (a file "made from"
// another keeps the medium file's content under the new name). Paths use '/'.
struct PlanFile {
  std::string source;
  std::string target;
};
// One folder copy: every file directly in source (below the medium folder) into target
// (relative to the folder the caller names).
struct PlanFolder {
  std::string source;
  std::string target;
};

// Program folders below the install folder, with a trailing '/'.
std::string SolverFolderName();
std::string BuilderFolderName(int builder_language);
std::string DrawerFolderName(int drawer_language);

// Common to every installation.
constexpr const char* kUninstaller = "UnInst.exe";
constexpr const char* kUninstallLog = "UnInst.inf";
constexpr const char* kFontFiles[2] = {"techncln.ttf", "techncli.ttf"};
constexpr const char* kFontsMediumFolder = "Fonts/";
constexpr const char* kStartPicture = "Startup.bmp";  // installer language 6 only

// Solver: program (stored as "Darorudu.exe" with installer language 10), help file by the
// solver help language, word lists by installer language (none when compact).
PlanFile SolverProgram(int installer_language);
std::string SolverHelpFile(int solver_help_language);
std::vector<std::string> SolverWordLists(int installer_language);

// Builder, in installation order.
std::vector<std::string> BuilderTemplates();
std::vector<PlanFile> BuilderLanguageFiles(int builder_language);
std::vector<std::string> BuilderCommonFiles();
// Model, walk and output folders; the first two go below the builder folder, the third below
// the install folder.
std::vector<PlanFolder> BuilderFolders(int builder_language);
// Dictionaries: medium "Dic/" + source, install folder "Dic/" + target.
std::vector<PlanFile> BuilderDictionaries(int builder_language);
// The builder's INI file in the builder folder.
std::string BuilderIniFile(int builder_language);
// Libraries compared with the installed ones before anything is copied.
std::vector<std::string> BuilderLibraryCheck();

// Drawer, in installation order.
std::vector<std::string> DrawerProgramFiles(int drawer_language);  // program, help, kryds.class
std::vector<PlanFile> DrawerSecondFiles();
std::vector<std::string> DrawerWordPair(int drawer_language);
std::vector<std::string> DrawerFourthFiles();
// Picture folders (medium folder below the medium, target below the install folder) and the
// single picture file.
std::vector<PlanFolder> DrawerPictureFolders(int drawer_language);
PlanFile DrawerPictureFile(int drawer_language);
std::vector<std::string> DrawerLibraryCheck();

// Platform update packages: medium paths of the three programs for one language folder
// ("da", "de", "es", "en").
std::string LanguageFolder(int installer_language);
std::string IeSetupPath(int installer_language);
std::string HtmlHelpUpdatePath(int installer_language);
std::string DcomUpdatePath(int installer_language);

// Every medium path the plan can name, for any choices and any language, without duplicates:
// files, and folders with a trailing '/'. The medium builder lays these out.
std::vector<std::string> AllMediumPaths();

}  // namespace kq::setup
