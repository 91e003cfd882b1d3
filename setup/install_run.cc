// The installation run and its copy operations.
#include "setup/install_run.h"

#include <cctype>

#include "platform/install_files.h"
#include "setup/file_plan.h"
#include "setup/run_guard.h"
#include "setup/system_paths.h"

namespace kq::setup {

bool UninstallLog::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void UninstallLog::Append(const std::string& target) {
  if (!file_) return;
  std::fputs(target.c_str(), file_);
  std::fputs("\r\n", file_);
  std::fflush(file_);
}

void UninstallLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

MessageText CopyErrorMessage(int code, const std::string& source, const std::string& target,
                             const std::string& reason) {
  MessageText m;
  switch (code) {
    case lang::kGerman:
      m = {"Warnung",
           "Die Installation muß leider abgebrochen werden, da ein Kopierfehler aufgetreten ist."};
      if (!reason.empty()) {
        m.text += "\n\n" + source + " -> " + target + ":\n" + reason;
      }
      return m;
    case lang::kDanish:
      m = {"Advarsel",
           "Installationen må desværre afbrydes, da det ikke er muligt at kopiere fra " + source +
               " til " + target + "."};
      break;
    case lang::kSpanish:
      m = {"Alerta", "El programa de instalación ha sido interrumpido. Es imposible copiar de " +
                         source + " para " + target + "."};
      break;
    default:
      m = {"Warning", "Setup has to stop. Unfortunately it is not possible to copy from " + source +
                          " to " + target + "."};
  }
  if (!reason.empty()) m.text += "\n" + reason;
  return m;
}

std::string DictionaryQuestion(int code, const std::string& q) {
  return ByLanguage(code, "Möchten Sie die Änderungen für das Wörterbuch ",
                    "Vil du overskrive de ændringer du har lavet til ordforrådet ",
                    "Desea sustituir los cambios que Ud. ha debo en el diccionario ",
                    "Do you want to overwrite the changes, that you have made to the dictionary ") +
         q + "?";
}

std::string BuilderQuestionText(int code, const std::string& dictionary) {
  return "'" + dictionary + "'" +
         ByLanguage(code, " für den Generator überschreiben", " for byggeprogrammet",
                    " para el Rudiruditor", " for Builder");
}

std::string DrawerQuestionText(int code) {
  return ByLanguage(code, "Rivizari überschreiben", "for tegneprogrammet", "para el Diseñador",
                    "for Drawer");
}

void MakePath(const std::string& folder) {
  MakeFolders(folder);
}

bool CopyOneFile(const std::string& source, const std::string& target, UninstallLog* log,
                 bool keep_existing, std::string* error) {
  std::string why;
  if (!CopyFileWritable(source, target, keep_existing, &why)) {
    if (error) *error = why;
    return false;
  }
  if (log) log->Append(target);
  return true;
}

namespace {
void ShowCopyError(InstallUi& ui, int code, const std::string& source, const std::string& target,
                   const std::string& reason = "") {
  const MessageText m = CopyErrorMessage(code, source, target, reason);
  ui.Show(m.text, m.caption, MsgIcon::kNone, MsgButtons::kOk);
}
}  // namespace

bool SameSizeOrAbsent(const std::string& source, const std::string& target, InstallUi* report,
                      int installer_language) {
  uint64_t target_size = 0, source_size = 0;
  if (!FileSize(target, &target_size) || !FileSize(source, &source_size)) return true;
  const bool same = target_size / 128 == source_size / 128;
  if (!same && report) ShowCopyError(*report, installer_language, source, target);
  return same;
}

InstallRun::InstallRun(const InstallChoices& choices, std::string medium_folder, Registry& registry,
                       InstallUi& ui, SystemCommands& commands)
    : c_(choices),
      medium_(std::move(medium_folder)),
      registry_(registry),
      ui_(ui),
      commands_(commands) {
  if (!medium_.empty() && medium_.back() != '/') medium_.push_back('/');
  // Choices that never passed the program-group page still get the user's Programs folder,
  // never a group folder relative to wherever the installer runs.
  if (c_.programs_folder.empty()) c_.programs_folder = ProgramsFolder(registry_);
}

void InstallRun::Trace(const std::string& text) {
  if (trace_) {
    std::fprintf(trace_, "[%3d%%] %s\n", progress_ > 100 ? 100 : progress_, text.c_str());
    std::fflush(trace_);
  }
}

void InstallRun::Advance(int units) {
  progress_ += units;
  ui_.SetProgress(progress_);
}

bool InstallRun::InstallFile(const std::string& source, const std::string& target) {
  Trace(target);
  std::string why;
  if (!CopyOneFile(source, target, &log_, false, &why)) {
    ShowCopyError(ui_, c_.installer_language, source, target, why);
    return false;
  }
  Advance(step_);
  return true;
}

bool InstallRun::InstallFolderFiles(std::string source_folder, std::string target_folder) {
  if (!source_folder.empty() && source_folder.back() != '/') source_folder.push_back('/');
  if (!target_folder.empty() && target_folder.back() != '/') target_folder.push_back('/');
  MakePath(target_folder);
  std::vector<std::string> names;
  if (!ListFolderFiles(source_folder, &names)) return true;  // ends the folder copy, quietly
  for (const auto& name : names) {
    Trace(target_folder + name);
    std::string why;
    if (!CopyOneFile(source_folder + name, target_folder + name, &log_, false, &why)) {
      ShowCopyError(ui_, c_.installer_language, source_folder + name, target_folder + name, why);
      return false;
    }
  }
  return true;
}

bool InstallRun::MayReplaceDictionary(const std::string& source, const std::string& target,
                                      const std::string& question_text) {
  bool yes = SameSizeOrAbsent(source, target, nullptr, c_.installer_language);
  if (!yes) {
    const std::string question = DictionaryQuestion(c_.installer_language, question_text);
    if (c_.installer_language == lang::kGerman) {
      yes = ui_.AskGermanConfirmation(question);
    } else {
      yes = ui_.Show(question, "", MsgIcon::kQuestion, MsgButtons::kYesNo) == MsgAnswer::kYes;
    }
    ui_.Repaint();
  }
  decisions_.emplace_back(target, yes);
  return yes;
}

bool InstallRun::LibrariesMatch(const std::vector<std::string>& names, const std::string& folder) {
  for (const auto& name : names) {
    if (!SameSizeOrAbsent(medium_ + name, folder + name, &ui_, c_.installer_language)) {
      return false;
    }
  }
  return true;
}

RunEnd InstallRun::Run() {
  if (started_) return RunEnd::kCompleted;
  started_ = true;
  const std::string install = c_.InstallFolder();
  if (const std::string why = WriteObstacle(install); !why.empty()) {
    const TargetRefusal m = TargetRefusalMessage(
        c_.installer_language, install.size() > 1 ? install.substr(0, install.size() - 1) : install,
        why);
    ui_.Show(m.text, m.caption, MsgIcon::kNone, MsgButtons::kOk);
    return RunEnd::kStopped;
  }
  const std::string menu_file = GroupMenuFile(c_.program_group);
  const std::string directory_file = GroupDirectoryFile(c_.program_group);
  const RunSnapshot snapshot({{install, true},
                              {GroupFolder(c_), false},
                              {menu_file.substr(0, menu_file.rfind('/') + 1), false},
                              {directory_file.substr(0, directory_file.rfind('/') + 1), false},
                              {FontsFolder(registry_), false}},
                             registry_);
  const RunEnd end = RunSteps();
  log_.Close();
  if (end == RunEnd::kStopped) {
    snapshot.Undo(registry_);
    Trace("stopped; what the run wrote is taken back");
    return end;
  }
  // The folders it made outside the install folder, for the uninstaller.
  std::string made;
  for (const auto& f : snapshot.MadeFolders()) {
    if (f.compare(0, install.size(), install) != 0) made += f + "\n";
  }
  if (!made.empty() && !AppendToExistingFile(install + kMadeFoldersFile, made)) {
    WriteWholeFile(install + kMadeFoldersFile, made);
  }
  return end;
}

RunEnd InstallRun::RunSteps() {
  ui_.Repaint();
  Advance(1);
  const std::string install = c_.InstallFolder();
  const std::string medium_drive = MediumDrive(medium_);
  const std::string builder_folder = install + BuilderFolderName(c_.builder_language);
  const std::string drawer_folder = install + DrawerFolderName(c_.drawer_language);
  const int code = c_.installer_language;

  WriteSuiteString(registry_, "CDROM", "Install", "Path", medium_);
  WriteSuiteString(registry_, "CDROM", "Install", "VersionDate", "2003-01-05");

  bool replace_pair = false;
  if (c_.drawer) {
    const std::string first = DrawerWordPair(c_.drawer_language)[0];
    replace_pair =
        MayReplaceDictionary(medium_ + first, drawer_folder + first, DrawerQuestionText(code));
    if (!LibrariesMatch(DrawerLibraryCheck(), drawer_folder)) return RunEnd::kStopped;
  }
  std::vector<bool> replace;
  if (c_.builder) {
    if (!LibrariesMatch(BuilderLibraryCheck(), builder_folder)) return RunEnd::kStopped;
    for (const auto& d : BuilderDictionaries(c_.builder_language)) {
      replace.push_back(MayReplaceDictionary(medium_ + "Dic/" + d.source,
                                             install + "Dic/" + d.target,
                                             BuilderQuestionText(code, d.source)));
    }
  }

  MakePath(install);
  log_.Open(install + kUninstallLog);
  const std::string programs_folder_used = c_.programs_folder;
  MakePath(GroupFolder(c_));
  if (!InstallFile(medium_ + kUninstaller, install + kUninstaller)) return RunEnd::kStopped;
  Trace("fonts");
  InstallFonts(registry_, medium_, FontsFolder(registry_), commands_);
  if (c_.builder) CreateSuiteShortcut(c_, Shortcut::kBuilderHelp);
  if (c_.drawer) CreateSuiteShortcut(c_, Shortcut::kDrawerHelp);
  if (code == lang::kDanish && !InstallFile(medium_ + kStartPicture, install + kStartPicture)) {
    return RunEnd::kStopped;
  }
  if (c_.solver) CreateSuiteShortcut(c_, Shortcut::kSolverHelp);
  if (c_.solver && !InstallSolver()) return RunEnd::kStopped;
  WriteSuiteString(registry_, "Lexomat", "UnInstallInfo", "InstalledTo", install);
  WriteSuiteString(registry_, "Lexomat", "UnInstallInfo", "FolderLocation", GroupFolder(c_));
  if (c_.builder && !InstallBuilder(replace)) return RunEnd::kStopped;
  if (c_.drawer && !InstallDrawer(replace_pair)) return RunEnd::kStopped;

  // The group is shown when the Programs folder still is the one the shortcuts went into.
  std::string programs_now = ProgramsFolder(registry_);
  auto lower = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  if (lower(programs_now) == lower(programs_folder_used)) ShowProgramGroup(c_);

  if (c_.drawer) WriteDrawerIniLines(c_);
  if (c_.builder) WriteBuilderIniLines(c_, medium_drive);
  WriteUninstallEntry(registry_, c_);
  progress_ = 100;
  ui_.SetProgress(progress_);
  Trace("done");
  log_.Close();
  return RunEnd::kCompleted;
}

bool InstallRun::InstallSolver() {
  const std::string folder = c_.InstallFolder() + SolverFolderName();
  MakePath(folder);
  const PlanFile program = SolverProgram(c_.installer_language);
  if (!InstallFile(medium_ + program.source, folder + program.target)) return false;
  const std::string help = SolverHelpFile(c_.solver_help_language);
  if (!InstallFile(medium_ + help, folder + help)) return false;
  if (!c_.solver_compact) {
    for (const auto& f : SolverWordLists(c_.installer_language)) {
      if (!InstallFile(medium_ + f, folder + f)) return false;
    }
  }
  CreateSuiteShortcut(c_, Shortcut::kSolver);
  Advance(1);
  WriteSuiteString(registry_, "Lexomat", "InstallDir", "Path", medium_);
  WriteSuiteInteger(registry_, "Lexomat", "Language", "MainLanguage",
                    static_cast<uint32_t>(c_.solver_main_language));
  WriteSuiteInteger(registry_, "Lexomat", "Language", "HelpLanguage",
                    static_cast<uint32_t>(c_.solver_help_language));
  WriteSuiteInteger(registry_, "Lexomat", "Language", "DictionaryLanguage",
                    static_cast<uint32_t>(c_.solver_dictionary_language));
  WriteSuiteString(registry_, "Lexomat", "Quickstart", "ShowQuickStart", "Yes");
  WriteSuiteInteger(registry_, "Lexomat", "Dictionary", "DictionaryNo",
                    static_cast<uint32_t>(ByLanguage(c_.installer_language, 1, 3, 5, 4)));
  return true;
}

bool InstallRun::InstallBuilder(const std::vector<bool>& replace) {
  const std::string install = c_.InstallFolder();
  const std::string folder = install + BuilderFolderName(c_.builder_language);
  MakePath(folder);
  step_ = 0;
  for (const auto& f : BuilderTemplates()) {
    if (!InstallFile(medium_ + f, folder + f)) return false;
  }
  step_ = 1;
  for (const auto& f : BuilderLanguageFiles(c_.builder_language)) {
    if (!InstallFile(medium_ + f.source, folder + f.target)) return false;
  }
  for (const auto& f : BuilderCommonFiles()) {
    if (!InstallFile(medium_ + f, folder + f)) return false;
  }
  const auto folders = BuilderFolders(c_.builder_language);
  step_ = 0;
  for (size_t i = 0; i < folders.size(); ++i) {
    // The model and walk folders lie below the builder folder, the output folder below the
    // install folder.
    const std::string target = (i < 2 ? folder : install) + folders[i].target;
    if (!InstallFolderFiles(medium_ + folders[i].source, target)) return false;
    Advance(1);
  }
  step_ = 1;
  MakePath(install + "Dic/");
  const auto dictionaries = BuilderDictionaries(c_.builder_language);
  for (size_t i = 0; i < dictionaries.size(); ++i) {
    if (i < replace.size() && replace[i] &&
        !InstallFile(medium_ + "Dic/" + dictionaries[i].source,
                     install + "Dic/" + dictionaries[i].target)) {
      return false;
    }
  }
  const std::string cd = medium_.size() > 1 ? medium_.substr(0, medium_.size() - 1) : medium_;
  WriteClassDefault(registry_, "Kq.Application", "Dictionary", DictionaryFolder(c_));
  WriteClassDefault(registry_, "Kq.Application", "Skabelon", ModelFolder(c_));
  WriteClassDefault(registry_, "Kq.Application", "ModelOgVej", WalkFolder(c_));
  WriteClassDefault(registry_, "Kq.Application", "Gemmested", OutputFolder(c_));
  WriteClassDefault(registry_, "Kq.Application", "CDRom", cd);
  CreateSuiteShortcut(c_, Shortcut::kBuilder);
  Advance(1);
  return true;
}

bool InstallRun::InstallDrawer(bool replace_pair) {
  const std::string install = c_.InstallFolder();
  const std::string folder = install + DrawerFolderName(c_.drawer_language);
  MakePath(folder);
  for (const auto& f : DrawerProgramFiles(c_.drawer_language)) {
    if (!InstallFile(medium_ + f, folder + f)) return false;
  }
  for (const auto& f : DrawerSecondFiles()) {
    if (!InstallFile(medium_ + f.source, folder + f.target)) return false;
  }
  if (replace_pair) {
    const auto pair = DrawerWordPair(c_.drawer_language);
    Advance(5);
    if (!InstallFile(medium_ + pair[0], folder + pair[0])) return false;
    Advance(5);
    if (!InstallFile(medium_ + pair[1], folder + pair[1])) return false;
    Advance(5);
  }
  for (const auto& f : DrawerFourthFiles()) {
    if (!InstallFile(medium_ + f, folder + f)) return false;
  }
  step_ = 0;
  for (const auto& d : DrawerPictureFolders(c_.drawer_language)) {
    if (!InstallFolderFiles(medium_ + d.source, install + d.target)) return false;
    Advance(1);
  }
  step_ = 1;
  const PlanFile picture = DrawerPictureFile(c_.drawer_language);
  if (!InstallFile(medium_ + picture.source, install + picture.target)) return false;
  CreateSuiteShortcut(c_, Shortcut::kDrawer);
  Advance(1);
  WriteClassDefault(registry_, "Didivo.Application", "Tegninger", DrawingsValue(c_));
  return true;
}

std::vector<std::vector<std::string>> PlatformUpdates(const SystemFacts& f, int code,
                                                      const std::string& medium_folder) {
  std::vector<std::vector<std::string>> out;
  const std::string ie = medium_folder + IeSetupPath(code);
  if (!f.html_open_command) {
    out.push_back({ie});
    return out;
  }
  bool ie_started = false;
  if (!f.chm_handler) {
    if (f.windows95) {
      out.push_back({ie});
      ie_started = true;
    } else {
      out.push_back({medium_folder + HtmlHelpUpdatePath(code)});
    }
  }
  if (!f.dcom_enabled) {
    if (!f.windows95 || ie_started) {
      out.push_back({medium_folder + DcomUpdatePath(code), "/c"});
    } else {
      out.push_back({ie});
    }
  }
  return out;
}

void StartPlatformUpdates(const SystemFacts& facts, int code, const std::string& medium_folder,
                          SystemCommands& commands) {
  for (const auto& argv : PlatformUpdates(facts, code, medium_folder)) {
    commands.StartDetached(argv);
  }
}

}  // namespace kq::setup
