// The builder's application state, sorted by kind: the configuration (settings, folders, file
// records, recent files), the document (the model and its file name), the loaded work
// (dictionary, walk, parameters, language, counters, random source) and the run modes, with
// the template operations that fill them. No window needed.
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
#include "builder/dictionary/store_cache.h"
#include "builder/dictionary/word_scores.h"
#include "builder/generator/filler.h"
#include "builder/generator/forced_words.h"
#include "builder/generator/propagate_strategy.h"
#include "builder/generator/run.h"
#include "builder/generator/search_parameters.h"
#include "builder/generator/walk.h"
#include "builder/model/samling.h"
#include "builder/shell/folders.h"
#include "platform/clock.h"
#include "platform/file_dialog_record.h"
#include "platform/key_poll.h"
#include "platform/profile.h"
#include "platform/prompter.h"
#include "platform/random.h"
#include "platform/registry.h"

namespace kq {

// The four file kinds whose open and save dialogs the application keeps.
enum class FileKind { kTemplate = 0, kParameters = 1, kWalk = 2, kDictionary = 3 };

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
// Threads: the application state is used from one thread at a time (the window's, or the
// worker of a run while the window starts no other command).
struct AppServices {
  Prompter& prompter;
  Clock& clock;
  KeyPoll& keys;
  Registry& registry;
  // The folder the program started in, absolute: where relative names are taken from and
  // the working files lie. REQUIRES: set by the front end (the shell never reads the
  // process's working folder).
  std::string start_folder = {};
  // Where template loads keep the built stores of their dictionaries (store_cache.h); null
  // for no cache.
  const StoreCachePlace* store_cache = nullptr;
};

// Configuration: where the user's files are and what the settings file says.
class AppConfig {
 public:
  static constexpr int kRecentFiles = 4;

  // Opens the settings file "KqDe.ini" in start_folder (section "Opsat") and its recent-files
  // list, builds the four file records, reads the output folder and the parameter, walk and
  // dictionary folders with their registry defaults and makes those four absolute (a folder
  // that cannot be entered becomes the start folder).
  AppConfig(std::string start_folder, const Registry& registry, Prompter& prompter);

  // The start, output and working-file folders.
  const Folders& folders() const { return folders_; }
  // The folder the program started in: where relative names are taken from.
  const std::string& start_folder() const { return folders_.start; }
  // A path as the program opens it: absolute paths as they are, relative ones taken against
  // the start folder.
  std::string InStartFolder(const std::string& path) const { return folders_.InStart(path); }
  const std::string& settings_path() const { return settings_path_; }
  Profile& settings() { return settings_; }
  const Profile& settings() const { return settings_; }
  // The output folder as configured or loaded (a template's may be relative).
  const std::string& output_folder() const { return folders_.output; }
  void set_output_folder(std::string f) { folders_.output = std::move(f); }
  // The command "Speicherplatz": sets the output folder and stores it as "Gemmested".
  bool SetOutputFolder(const std::string& folder);
  FileDialogRecord& record(FileKind k) { return records_[static_cast<size_t>(k)]; }
  const FileDialogRecord& record(FileKind k) const { return records_[static_cast<size_t>(k)]; }
  RecentFiles& recent_files() { return recent_; }
  // Folders searched for a template named without a folder that is not in the start
  // folder.
  std::vector<std::string>& data_folders() { return data_folders_; }
  const std::vector<std::string>& data_folders() const { return data_folders_; }
  // What the forced-word dialog set; "tvang.txt" lives in the working-file folder.
  ForcedWordSettings& forced_word_settings() { return forced_; }

 private:
  Folders folders_;
  std::string settings_path_;
  RecentFiles recent_;
  std::array<FileDialogRecord, 4> records_;
  Profile settings_;
  std::vector<std::string> data_folders_;
  ForcedWordSettings forced_;
};

// The document: the model of the grid window, its file name and flags. Observers hear of
// every change made through its operations; who edits the model in place calls
// NotifyChanged. Threads: observers are called on the thread that made the change.
class ModelDocument {
 public:
  using Observer = std::function<void(const ModelDocument&)>;

  Samling& model() { return model_; }
  const Samling& model() const { return model_; }
  const std::string& file_name() const { return file_name_; }
  bool modified() const { return modified_; }
  bool unnamed() const { return unnamed_; }

  // The model was just read from path (into model()): named, not modified.
  void Loaded(std::string path);
  // The model as a run without letters leaves it: a new, unsaved crossword.
  void MarkModifiedUnnamed();
  void SetFileName(std::string path);
  void SetModified(bool modified);

  // Adds an observer; answers the id that removes it.
  int AddObserver(Observer observer);
  void RemoveObserver(int id);
  void NotifyChanged();

 private:
  Samling model_;
  std::string file_name_;
  bool modified_ = false;
  bool unnamed_ = true;
  std::vector<std::pair<int, Observer>> observers_;
  int next_observer_ = 1;
};

// The loaded work: what a template or the file commands load, and what runs keep.
class LoadedWork {
 public:
  static constexpr int kStartTotal = 130000;  // the empty dictionary made at start

  explicit LoadedWork(uint32_t seed);

  const Alphabet& alphabet() const { return alphabet_; }
  // The language number in force (the alphabet's).
  int language() const { return alphabet_.language(); }
  // Puts language n in force and answers the number recorded (Alphabet::SetLanguage).
  int SetLanguage(int n, Prompter& prompter) { return alphabet_.SetLanguage(n, prompter); }

  // The current dictionary. A fill holds on to what it was given, so a replacement made
  // while it runs leaves its store alive until it ends.
  const std::shared_ptr<const BogPoint>& dictionary() const { return dictionary_; }
  // The current dictionary for the maintenance commands. REQUIRES: no fill uses it.
  BogPoint& EditDictionary() { return *editable_; }
  // Makes store the current dictionary (the old one lives on in any fill that holds it); its
  // words have no scores until SetScores.
  void ReplaceDictionary(std::shared_ptr<BogPoint> store);

  // The scores of the current dictionary's words (null: none) and the score floor of fills
  // (0 to 100; 0 leaves no word out).
  const std::shared_ptr<const WordScores>& scores() const { return scores_; }
  void SetScores(std::shared_ptr<const WordScores> scores);
  // Gives the current dictionary the scores of the list at list_path: the list's own, or
  // those of the scored list beside a coded file. Lines whose scores cannot be read are told
  // to p (captioned with caption); without any scores the words keep none.
  void LoadScoresOf(const std::string& list_path, Prompter& p, const std::string& caption);
  int min_score() const { return min_score_; }
  void set_min_score(int n);
  // The dictionary fills get: the current one, or without its words scored below the floor
  // (made once per dictionary and floor). The walk search without a floor thus fills exactly
  // as without scores.
  std::shared_ptr<const BogPoint> FillDictionary();

  Walk& walk() { return walk_; }
  SearchParameters& parameters() { return parameters_; }
  RunState& run() { return run_; }
  FillState& fill_state() { return fill_state_; }
  uint32_t& rotation() { return rotation_; }
  Random& random() { return random_; }
  Tvang& forced_words() { return tvang_; }
  FillStrategy strategy() const { return strategy_; }
  void set_strategy(FillStrategy s) { strategy_ = s; }
  // The word index of the propagate strategy, shared by every filler made on this work and
  // made afresh when the dictionary is replaced or changed.
  PropagateIndexSource& propagate_index() { return *propagate_index_; }
  // The same, for a run that works on a copy of the work (the source is thread-safe).
  const std::shared_ptr<PropagateIndexSource>& shared_propagate_index() const {
    return propagate_index_;
  }

 private:
  // The store's const view and its owner: dictionary_ is what fills get; editable_ is the
  // same object, kept for the maintenance commands.
  std::shared_ptr<BogPoint> editable_;
  std::shared_ptr<const BogPoint> dictionary_;
  std::shared_ptr<const WordScores> scores_;
  int min_score_ = 0;
  // The floored store, the floor and the fingerprint of the store it was made from.
  std::shared_ptr<const BogPoint> floored_;
  int floored_at_ = 0;
  uint64_t floored_from_ = 0;
  Alphabet alphabet_;
  Walk walk_;
  SearchParameters parameters_;
  RunState run_;
  FillState fill_state_;
  uint32_t rotation_ = kInitialRotation;
  Random random_;
  Tvang tvang_;
  FillStrategy strategy_ = FillStrategy::kWalk;
  std::shared_ptr<PropagateIndexSource> propagate_index_ = std::make_shared<PropagateIndexSource>();
};

// The run-mode flags, changed only by the menu commands.
struct RunModes {
  bool simple_menu = true;  // the simple menu is shown; runs stop at their target
  bool edit = false;        // the grid can be edited; batches generate with letters
  bool saved_edit = false;  // edit as it was when the advanced menu was entered
};

class AppState {
 public:
  // The template key naming the fill strategy ("walk" or "propagate"); readers that do not
  // know it ignore it.
  static constexpr const char* kStrategyKey = "Udfyldning";
  // The template key of the score floor (0 to 100): fills leave out words scored below it.
  static constexpr const char* kMinScoreKey = "MindstePoint";
  static constexpr size_t kMaxStrategyName = 31;
  static constexpr int kTemplateTotal = 110000;  // a dictionary loaded by a template
  static constexpr size_t kMaxDestDir = 127;

  // Start-up: the configuration of AppConfig in the services' start folder, an empty
  // document and dictionary, a random source seeded with seed. Reads no template,
  // dictionary, walk or parameter file.
  AppState(const AppServices& services, uint32_t seed);

  AppConfig& config() { return config_; }
  const AppConfig& config() const { return config_; }
  ModelDocument& document() { return document_; }
  const ModelDocument& document() const { return document_; }
  LoadedWork& work() { return work_; }
  const LoadedWork& work() const { return work_; }
  RunModes& modes() { return modes_; }
  const RunModes& modes() const { return modes_; }
  const AppServices& services() const { return services_; }

  // --- Templates ---
  int template_loads() const { return template_loads_; }
  // Whether the last template load read its model, dictionary and walk (the walk only for
  // the walk strategy). Front ends make no raw crosswords from a template that could not
  // (after the loaders' messages).
  bool template_complete() const { return template_complete_; }
  // Where a template name leads: a bare name is looked for in the start folder, then in the
  // data folders; a name with a folder (or one found nowhere) is taken as it is, in native
  // form.
  std::string ResolveTemplateName(const std::string& name) const;
  // Loads the template (the current one when name is empty) and everything it names, in the
  // fixed order model, language, dictionary, walk, parameters, fill strategy (kStrategyKey;
  // the walk search when the key is missing or unknown), output folder; answers false
  // when the load stopped (a missing file with no registry folder to look in; the message
  // then names the template, the file and the reason after its fixed text). Relative
  // names in the template are taken against relative_to ("" is the start folder); the file
  // records keep them as the template gives them.
  bool LoadTemplate(const std::string& name = "", const std::string& relative_to = "");
  // Writes the names of what is loaded now into the current template file (each relative to
  // the template's folder when the file lies below it, else in full), and the fill
  // strategy when it is not the walk search or the file names one already. Without a current
  // template asks ask_name (the save dialog) first; false when it gives no name or the file
  // cannot be written.
  using AskFileName = std::function<std::optional<std::string>(const FileDialogRecord&)>;
  bool SaveTemplate(const AskFileName& ask_name);
  bool SaveTemplateAs(const AskFileName& ask_name);

  // --- Runs ---
  // A filler of the work's strategy on the current dictionary, walk and parameters; it holds
  // the dictionary, so make a new one after a template load to fill with the new one.
  // prompter, when given, takes the filler's messages instead of the services' one.
  std::unique_ptr<Filler> MakeFiller(FillProgress* progress = nullptr,
                                     const StopFlag* stop = nullptr, Prompter* prompter = nullptr);
  // The run context for the document's model, the run modes and the output folder (made
  // absolute against the start folder; not checked: PrepareOutputFolder does that before a
  // run); prompter as for MakeFiller.
  RunContext MakeRunContext(Filler& filler, RunHost& host, const StopFlag* stop = nullptr,
                            Prompter* prompter = nullptr);

  // Shown while a template loads a dictionary ("" when done); the GUI shows its small box.
  // Threads: called on the thread that loads.
  void set_busy_notice(std::function<void(std::string_view)> f) { busy_notice_ = std::move(f); }

 private:
  // Resolves the path a template key names, before anything is read: a file that cannot be
  // opened is looked for in the settings folder settings_key, whose default comes from
  // registry key reg_key. Answers false, after the "Fehlen der installation" message, when
  // the registry has no folder.
  bool ResolveTemplateFile(const Profile& tpl, const char* key, const char* fallback,
                           std::string_view reg_key, const char* settings_key,
                           const std::string& base, std::string* path);

  AppServices services_;
  AppConfig config_;
  ModelDocument document_;
  LoadedWork work_;
  RunModes modes_;
  int template_loads_ = 0;
  bool template_complete_ = false;
  bool dictionary_read_ = false;  // the current dictionary's file was read
  std::string names_base_;        // the folder the file records' relative names are taken in
  std::function<void(std::string_view)> busy_notice_;
};

}  // namespace kq
