// The installation run: checks and questions first, then the files of the plan with progress,
// interleaved with the settings, shortcuts and system entries; and the copy operations it uses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/prompter.h"
#include "platform/registry.h"
#include "setup/choices.h"
#include "setup/system_entries.h"

namespace kq::setup {

// What the run shows. Called on the thread that runs the installation (the pages' thread).
class InstallUi : public Prompter {
 public:
  // The progress bar's position; 100 and above show it full.
  virtual void SetProgress(int position) = 0;
  // The copying page is repainted (after the start and after each question).
  virtual void Repaint() {}
  // The German yes/no dialog: "&Ja" answers true; "&Nein", Esc and closing answer false.
  virtual bool AskGermanConfirmation(const std::string& question) = 0;
};

// The uninstall log "UnInst.inf": one target path per line (CR LF), appended to an existing
// log. Each line is written through at once, so a run that ends early keeps what it logged.
class UninstallLog {
 public:
  UninstallLog() = default;
  ~UninstallLog() { Close(); }
  UninstallLog(const UninstallLog&) = delete;
  UninstallLog& operator=(const UninstallLog&) = delete;
  // Opens path for appending, else creates it empty; false when neither works (the run goes
  // on without a log).
  bool Open(const std::string& path);
  void Append(const std::string& target);
  void Close();
  bool is_open() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

// The copy-error message of the installer language (caption, text).
struct MessageText {
  std::string caption;
  std::string text;
};
// With a reason, the text goes on to name both files and the reason (the German text alone
// names neither, which leaves the user guessing).
MessageText CopyErrorMessage(int installer_language, const std::string& source,
                             const std::string& target, const std::string& reason = "");
// The dictionary question: the full text asked, and whether the German dialog asks it.
std::string DictionaryQuestion(int installer_language, const std::string& question_text);
std::string BuilderQuestionText(int installer_language, const std::string& dictionary);
std::string DrawerQuestionText(int installer_language);

// Creates every level of folder; failures are ignored.
void MakePath(const std::string& folder);
// Copies source to target (an existing target is replaced unless keep_existing), leaves the
// target writable, and logs it when log is given. False when the copy raised an error: source
// missing or unreadable, target not writable. (A missing medium file is reported, not passed
// over: a silent gap would leave an installation that looks complete and is not.)
// *error, when given, gets the reason of a failure.
bool CopyOneFile(const std::string& source, const std::string& target, UninstallLog* log,
                 bool keep_existing, std::string* error = nullptr);
// Whether target and source hold the same number of whole 128-byte blocks, or either cannot be
// opened. With report, a "no" shows the copy error through ui.
bool SameSizeOrAbsent(const std::string& source, const std::string& target, InstallUi* report,
                      int installer_language);

// Results of the run.
enum class RunEnd {
  kCompleted,  // every step ran; the completion page follows
  kStopped,    // a copy error or a differing library ended the installer (message shown)
};

// The run over one set of choices. Reads the choices once; writes the registry, the files and
// the log. Runs on the caller's thread; ui is asked and told along the way.
class InstallRun {
 public:
  InstallRun(const InstallChoices& choices, std::string medium_folder, Registry& registry,
             InstallUi& ui, SystemCommands& commands);

  // Refuses a target folder that cannot be written before anything is written (the message
  // names the folder and the reason). A run that stops later takes back what it wrote: the
  // files, folders, desktop entries and registry values (RunSnapshot), so nothing half
  // installed stays behind.
  RunEnd Run();

  // A progress line for each step (for the unattended mode), or nothing.
  void set_trace(std::FILE* out) { trace_ = out; }
  int progress() const { return progress_; }
  // The dictionary decisions made before copying: (target, replace) in asking order.
  const std::vector<std::pair<std::string, bool>>& decisions() const { return decisions_; }

 private:
  RunEnd RunSteps();
  void Advance(int units);
  bool InstallFile(const std::string& source, const std::string& target);
  bool InstallFolderFiles(std::string source_folder, std::string target_folder);
  bool MayReplaceDictionary(const std::string& source, const std::string& target,
                            const std::string& question_text);
  bool LibrariesMatch(const std::vector<std::string>& names, const std::string& folder);
  bool InstallSolver();
  bool InstallBuilder(const std::vector<bool>& replace);
  bool InstallDrawer(bool replace_pair);
  void Trace(const std::string& text);

  InstallChoices c_;
  std::string medium_;
  Registry& registry_;
  InstallUi& ui_;
  SystemCommands& commands_;
  UninstallLog log_;
  std::FILE* trace_ = nullptr;
  int progress_ = 0;
  int step_ = 1;
  bool started_ = false;
  std::vector<std::pair<std::string, bool>> decisions_;
};

// The update packages the completion page starts for these facts: each a command line (the
// program's full path on the medium, then its arguments). Empty on a machine that lacks
// nothing.
std::vector<std::vector<std::string>> PlatformUpdates(const SystemFacts& facts,
                                                      int installer_language,
                                                      const std::string& medium_folder);
// Starts them without waiting; a program that cannot be started is passed over.
void StartPlatformUpdates(const SystemFacts& facts, int installer_language,
                          const std::string& medium_folder, SystemCommands& commands);

}  // namespace kq::setup
