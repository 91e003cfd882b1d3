// The builder's application state: everything that lives for the whole run of the program
// and does not need a window (settings, folders, file records, dictionary, walk, parameters,
// run counters, flags, recent files, templates).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/generator/engine.h"
#include "builder/generator/forced_words.h"
#include "builder/generator/run.h"
#include "builder/generator/search_parameters.h"
#include "builder/generator/walk.h"
#include "builder/model/samling.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/profile.h"
#include "platform/prompter.h"
#include "platform/random.h"
#include "platform/registry.h"

namespace kq {

// The four file kinds whose open and save dialogs the application keeps.
enum class FileKind { kTemplate = 0, kParameters = 1, kWalk = 2, kDictionary = 3 };

// Dialog flags of a file-dialog record.
namespace dlgflag {
constexpr uint32_t kExplorer = 1;
constexpr uint32_t kPathMustExist = 2;
constexpr uint32_t kOverwritePrompt = 4;
}  // namespace dlgflag

// One file kind's dialog data: filter ("description|pattern|..."), default extension, initial
// folder (<= 255), current file name (the path last loaded or saved, <= 259) and flags.
struct FileDialogRecord {
  std::string filter;
  std::string default_ext;
  std::string initial_folder;
  std::string file_name;
  uint32_t flags = 0;
};

// The grid window's document: the model and its file name and flags.
struct ModelDocument {
  Samling model;
  std::string file_name;
  bool modified = false;
  bool unnamed = true;
};

// The last few template files, newest first, kept in a section of the settings file.
class RecentFiles {
 public:
  RecentFiles(std::string ini_path, int max_entries)
      : profile_(std::move(ini_path), "Recent Files"), max_(max_entries) {}
  std::vector<std::string> List() const;
  // Puts path at the top (an equal entry further down goes) and keeps max_entries.
  void AddToTop(const std::string& path);

 private:
  Profile profile_;
  int max_;
};

// The platform services the application uses; owned by the caller.
struct AppServices {
  Prompter& prompter;
  Clock& clock;
  KeyPoll& keys;
  Registry& registry;
};

class AppState {
 public:
  static constexpr int kRecentFiles = 4;
  static constexpr int kStartTotal = 130000;     // the empty dictionary made at start
  static constexpr int kTemplateTotal = 110000;  // a dictionary loaded by a template
  static constexpr size_t kMaxDestDir = 127;

  // Start-up: records the current folder as the start folder, opens the settings file
  // "KqDe.ini" there (section "Opsat") and its recent-files list, builds the four file
  // records, reads the output folder and the parameter, walk and dictionary folders with their
  // registry defaults and makes those four absolute (a folder that cannot be entered becomes
  // the start folder). Reads no template, dictionary, walk or parameter file.
  AppState(const AppServices& services, uint32_t seed);

  // --- Settings and folders ---
  const std::string& start_folder() const { return start_folder_; }
  const std::string& settings_path() const { return settings_path_; }
  Profile& settings() { return settings_; }
  const std::string& output_folder() const { return output_folder_; }
  void set_output_folder(std::string f) { output_folder_ = std::move(f); }
  // The command "Speicherplatz": sets the output folder and stores it as "Gemmested".
  bool SetOutputFolder(const std::string& folder);
  FileDialogRecord& record(FileKind k) { return records_[static_cast<size_t>(k)]; }
  const FileDialogRecord& record(FileKind k) const { return records_[static_cast<size_t>(k)]; }
  RecentFiles& recent_files() { return recent_; }
  // Folders searched for a template named without a folder that is not in the current
  // folder.
  std::vector<std::string>& data_folders() { return data_folders_; }

  // --- Language, dictionary, walk, parameters ---
  int language() const { return language_; }
  int SetLanguage(int n);
  Alphabet& alphabet() { return alphabet_; }
  BogPoint& dictionary() { return *dictionary_; }
  Walk& walk() { return walk_; }
  SearchParameters& parameters() { return parameters_; }
  ModelDocument& document() { return document_; }

  // --- Run state and flags ---
  RunState& run() { return run_; }
  FillState& fill_state() { return fill_state_; }
  uint32_t& rotation() { return rotation_; }
  Random& random() { return random_; }
  bool simple_menu() const { return simple_menu_; }
  bool edit() const { return edit_; }
  bool saved_edit() const { return saved_edit_; }
  void set_simple_menu(bool v) { simple_menu_ = v; }
  void set_edit(bool v) { edit_ = v; }
  void set_saved_edit(bool v) { saved_edit_ = v; }
  ForcedWordSettings& forced_word_settings() { return forced_; }
  Tvang& forced_words() { return tvang_; }

  // --- Templates ---
  int template_loads() const { return template_loads_; }
  // Where a template name leads: a bare name is looked for in the current folder, then in the
  // data folders; a name with a folder (or one found nowhere) is taken as it is, in native
  // form.
  std::string ResolveTemplateName(const std::string& name) const;
  // Loads the template (the current one when name is empty) and everything it names, in the
  // fixed order model, language, dictionary, walk, parameters, output folder; answers false
  // when the load stopped (a missing file with no registry folder to look in).
  bool LoadTemplate(const std::string& name = "");
  // Writes the names of what is loaded now into the current template file. Without a current
  // template asks ask_name (the save dialog) first; false when it gives no name or the file
  // cannot be written.
  using AskFileName = std::function<std::optional<std::string>(const FileDialogRecord&)>;
  bool SaveTemplate(const AskFileName& ask_name);
  bool SaveTemplateAs(const AskFileName& ask_name);

  // A fill engine on the current dictionary, walk and parameters (make a new one after a
  // template load replaced the dictionary).
  std::unique_ptr<FillEngine> MakeEngine(FillProgress* progress = nullptr);
  // The run context for the current model, flags and output folder.
  RunContext MakeRunContext(FillEngine& engine, RunHost& host);

  const AppServices& services() const { return services_; }
  // Shown while a template loads a dictionary ("" when done); the GUI shows its small box.
  void set_busy_notice(std::function<void(std::string_view)> f) { busy_notice_ = std::move(f); }

 private:
  // Resolves the path a template key names (step 2 of the load): a file that cannot be
  // opened is looked for in the settings folder settings_key, whose default comes from
  // registry key reg_key. Answers false, after the "Fehlen der installation" message, when
  // the registry has no folder.
  bool ResolveTemplateFile(const Profile& tpl, const char* key, const char* fallback,
                           std::string_view reg_key, const char* settings_key, std::string* path);

  AppServices services_;
  std::string start_folder_;
  std::string settings_path_;
  RecentFiles recent_;
  std::array<FileDialogRecord, 4> records_;
  Profile settings_;
  std::string output_folder_;
  std::vector<std::string> data_folders_;

  Alphabet alphabet_;
  int language_ = lang::kDanish;
  std::unique_ptr<BogPoint> dictionary_;
  Walk walk_;
  SearchParameters parameters_;
  ModelDocument document_;

  RunState run_;
  FillState fill_state_;
  uint32_t rotation_ = kInitialRotation;
  Random random_;
  bool simple_menu_ = true;
  bool edit_ = false;
  bool saved_edit_ = false;
  ForcedWordSettings forced_;
  Tvang tvang_;

  int template_loads_ = 0;
  std::function<void(std::string_view)> busy_notice_;
};

}  // namespace kq
