// Application start-up, settings, the document, the loaded work, recent files and templates.
#include "builder/shell/app_state.h"

#include <algorithm>
#include <filesystem>

#include "builder/dictionary/dictionary_file.h"
#include "builder/model/model_file.h"
#include "builder/shell/paths.h"
#include "builder/shell/registry_defaults.h"
#include "platform/cp1252.h"
#include "platform/file_info.h"

namespace kq {
namespace {

constexpr size_t kMaxFolder = 255;

std::string Cut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

// The folder as the system names it, or the start folder when it cannot be entered.
std::string MakeAbsolute(const std::string& folder, const std::string& start) {
  return EnterableFolder(folder, start).value_or(start);
}

// A path taken against base when relative.
std::string Against(const std::string& base, const std::string& path) {
  if (path.empty() || path[0] == '/' || base.empty()) return path;
  return JoinPath(base, path);
}

// Why path cannot be opened for reading, in German, for a message.
std::string WhyNotReadable(const std::string& path) {
  const FileStatus status = StatusOf(path);
  if (status.kind == PathKind::kMissing) {
    return PathExists(path) ? "ein Verweis ins Leere" : "die Datei gibt es nicht";
  }
  if (status.kind == PathKind::kFolder) return "ein Ordner, keine Datei";
  return "die Datei kann nicht gelesen werden (keine Leserechte)";
}

// A name as a template in `folder` stores it: relative to that folder when the file lies
// below it, else the full path. A relative name is taken against base (the folder the names
// were read from). Names with a drive letter name no file here and stay as they are.
std::string NameSeenFrom(const std::string& name, const std::string& base,
                         const std::string& folder) {
  if (name.empty() || (name.size() > 1 && name[1] == ':')) return name;
  namespace fs = std::filesystem;
  const fs::path full = fs::path(Against(base, NativePath(name))).lexically_normal();
  std::string dir = folder;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const fs::path relative = full.lexically_relative(fs::path(dir).lexically_normal());
  if (full.is_absolute() && !relative.empty() && *relative.begin() != "..") {
    return relative.string();
  }
  return full.string();
}

}  // namespace

std::vector<std::string> RecentFiles::List() const {
  std::vector<std::string> out;
  for (int i = 1; i <= max_; ++i) {
    std::string v = profile_.GetString("File" + std::to_string(i), "", kMaxPath);
    if (!v.empty()) out.push_back(PathFromFile(v));
  }
  return out;
}

void RecentFiles::AddToTop(const std::string& path) {
  std::vector<std::string> list = List();
  std::vector<std::string> next{path};
  for (const auto& p : list) {
    if (p != path && static_cast<int>(next.size()) < max_) next.push_back(p);
  }
  for (int i = 0; i < max_; ++i) {
    std::string key = "File" + std::to_string(i + 1);
    if (static_cast<size_t>(i) < next.size()) {
      profile_.WriteString(key, PathToFile(next[static_cast<size_t>(i)]));
    } else if (profile_.HasKey(key)) {
      profile_.DeleteKey(key);
    }
  }
}

AppConfig::AppConfig(std::string start_folder, const Registry& reg, Prompter& p)
    : folders_{.start = Cut(std::move(start_folder), kMaxFolder), .output = "", .working = ""},
      // The installer writes the file as "kqde.ini": found in any letter case.
      settings_path_(ExistingCaseOf(JoinPath(folders_.start, "KqDe.ini"))),
      recent_(settings_path_, kRecentFiles),
      settings_(settings_path_, "Opsat"),
      data_folders_(BundledDataFolders()) {
  const uint32_t open_flags =
      dlgflag::kExplorer | dlgflag::kPathMustExist | dlgflag::kOverwritePrompt;
  record(FileKind::kTemplate) = {"Maschen (*.skb)|*.skb|Alle Dateien (*.*)|*.*|", "skb", "", "",
                                 dlgflag::kExplorer | dlgflag::kOverwritePrompt};
  record(FileKind::kParameters) = {"Parameter (*.par)|*.par|Alle Dateien (*.*)|*.*|", "par", "", "",
                                   open_flags};
  record(FileKind::kWalk) = {"Weg-liste (*.vej)|*.vej|Alle Dateien (*.*)|*.*|", "vej", "", "",
                             open_flags};
  record(FileKind::kDictionary) = {
      "Wörterbücher (*.dic)|*.dic|Wörterliste (*.txt)|*.txt|Alle (*.*)|*.*|", "dic", "", "",
      open_flags};

  // The working files are named in the start folder.
  folders_.working = folders_.start;
  const std::string& start = folders_.start;
  std::string output = PathFromFile(
      settings_.GetString("Gemmested", DisplayKeyData(reg, regkey::kGemmested, p), kMaxPath));
  std::string dict = PathFromFile(
      settings_.GetString("Dictionary", DisplayKeyData(reg, regkey::kDictionary, p), kMaxFolder));
  std::string walk = PathFromFile(
      settings_.GetString("ModelOgVej", DisplayKeyData(reg, regkey::kModelOgVej, p), kMaxFolder));
  std::string par = PathFromFile(
      settings_.GetString("Parametre", DisplayKeyData(reg, regkey::kModelOgVej, p), kMaxFolder));
  record(FileKind::kTemplate).initial_folder = start;
  record(FileKind::kParameters).initial_folder = Cut(MakeAbsolute(par, start), kMaxFolder);
  record(FileKind::kWalk).initial_folder = Cut(MakeAbsolute(walk, start), kMaxFolder);
  record(FileKind::kDictionary).initial_folder = Cut(MakeAbsolute(dict, start), kMaxFolder);
  folders_.output = Cut(MakeAbsolute(output, start), kMaxPath);
  forced_.typed_words_file = folders_.Working("tvang.txt");
}

bool AppConfig::SetOutputFolder(const std::string& folder) {
  folders_.output = Cut(folder, kMaxPath);
  return settings_.WriteString("Gemmested", PathToFile(folders_.output));
}

void ModelDocument::Loaded(std::string path) {
  file_name_ = std::move(path);
  modified_ = false;
  unnamed_ = false;
  NotifyChanged();
}

void ModelDocument::MarkModifiedUnnamed() {
  modified_ = true;
  unnamed_ = true;
  NotifyChanged();
}

void ModelDocument::SetFileName(std::string path) {
  file_name_ = std::move(path);
  unnamed_ = file_name_.empty();
  NotifyChanged();
}

void ModelDocument::SetModified(bool modified) {
  modified_ = modified;
  NotifyChanged();
}

int ModelDocument::AddObserver(Observer observer) {
  observers_.emplace_back(next_observer_, std::move(observer));
  return next_observer_++;
}

void ModelDocument::RemoveObserver(int id) {
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void ModelDocument::NotifyChanged() {
  for (const auto& [id, observer] : observers_) observer(*this);
}

LoadedWork::LoadedWork(uint32_t seed)
    : editable_(std::make_shared<BogPoint>(kStartTotal)), dictionary_(editable_), random_(seed) {}

void LoadedWork::ReplaceDictionary(std::shared_ptr<BogPoint> store) {
  // The index of the old store holds it; let it go with it.
  propagate_index_->Forget();
  editable_ = std::move(store);
  dictionary_ = editable_;
  scores_.reset();
  floored_.reset();
}

void LoadedWork::SetScores(std::shared_ptr<const WordScores> scores) {
  propagate_index_->Forget();
  scores_ = std::move(scores);
  floored_.reset();
}

void LoadedWork::LoadScoresOf(const std::string& list_path, Prompter& p,
                              const std::string& caption) {
  auto scores = std::make_shared<WordScores>();
  ScoreSummary summary;
  if (!LoadWordScores(list_path, alphabet_, scores.get(), &summary)) return;
  const std::string bad = ScoreSummaryText(summary);
  if (!bad.empty()) p.Show(bad, caption);
  SetScores(std::move(scores));
}

void LoadedWork::set_min_score(int n) {
  min_score_ = std::clamp(n, 0, kMaxScore);
}

std::shared_ptr<const BogPoint> LoadedWork::FillDictionary() {
  if (min_score_ <= 0 || !dictionary_) return dictionary_;
  const uint64_t from = dictionary_->ContentsFingerprint();
  if (!floored_ || floored_at_ != min_score_ || floored_from_ != from) {
    static const WordScores kNone;
    floored_ = StoreWithMinScore(*dictionary_, scores_ ? *scores_ : kNone, min_score_);
    floored_at_ = min_score_;
    floored_from_ = from;
  }
  return floored_;
}

AppState::AppState(const AppServices& services, uint32_t seed)
    : services_(services),
      config_(services.start_folder, services.registry, services.prompter),
      work_(seed) {}

std::string AppState::ResolveTemplateName(const std::string& name) const {
  // The user's own file wins: a name with a folder is taken as it is, and a bare name that
  // names a file in the start folder is that file. The bundled templates are only the
  // fall-back for a bare name found nowhere else.
  // Installed files may carry other letter cases than the names asked for ("Model1.skb" for
  // "model1.skb"): they are found where no file of the exact name is.
  if (!name.empty() && IsBareName(name) && !CanOpenForReading(config_.InStartFolder(name))) {
    for (const auto& folder : config_.data_folders()) {
      std::string candidate = JoinPath(folder, name);
      if (CanOpenForReading(candidate)) return candidate;
    }
    if (std::string local = ExistingCaseOf(config_.InStartFolder(name)); CanOpenForReading(local)) {
      return local;
    }
    for (const auto& folder : config_.data_folders()) {
      std::string candidate = ExistingCaseOf(JoinPath(folder, name));
      if (CanOpenForReading(candidate)) return candidate;
    }
  }
  return NativePath(name);
}

bool AppState::ResolveTemplateFile(const Profile& tpl, const char* key, const char* fallback,
                                   std::string_view reg_key, const char* settings_key,
                                   const std::string& base, std::string* path) {
  *path = PathFromFile(tpl.GetString(key, fallback, kMaxPath));
  if (CanOpenForReading(Against(base, *path))) return true;
  // A file installed under another letter case ("Model1.ktd" for "model1.ktd").
  if (std::string found = ExistingCaseOf(Against(base, *path));
      !found.empty() && found[0] == '/' && CanOpenForReading(found)) {
    *path = found;
    return true;
  }
  Prompter& p = services_.prompter;
  std::string reg_folder = DisplayKeyData(services_.registry, reg_key, p);
  if (reg_folder.empty()) {
    // No folder configured for the kind: the files shipped with the program, where its own
    // installation keeps them.
    const size_t slash = path->find_last_of("/:");
    const std::string name = slash == std::string::npos ? *path : path->substr(slash + 1);
    if (std::string found = FindFileIn(config_.data_folders(), name); !found.empty()) {
      *path = found;
      return true;
    }
    // The message says which file of which template is missing, and why.
    const std::string full = Against(base, *path);
    p.Show(
        "Fehlen der installation\nKan die Bibliotek nich finden\nSpeichen und re-instalieren"
        "\n\n" +
            TextForMessage(config_.InStartFolder(config_.record(FileKind::kTemplate).file_name)) +
            ", " + key + "=" + TextForMessage(*path) + ":\n" + TextForMessage(full) + ": " +
            WhyNotReadable(full),
        "Error", MsgIcon::kError);
    return false;
  }
  std::string folder =
      Against(base, PathFromFile(config_.settings().GetString(settings_key, reg_folder, kMaxPath)));
  FindInFolder(*path, folder, services_.registry, p);
  return true;
}

bool AppState::LoadTemplate(const std::string& name, const std::string& relative_to) {
  Prompter& p = services_.prompter;
  const std::string base = relative_to.empty() ? config_.start_folder() : relative_to;
  names_base_ = base;
  template_complete_ = false;
  FileDialogRecord& tpl_record = config_.record(FileKind::kTemplate);
  if (!name.empty()) tpl_record.file_name = Cut(ResolveTemplateName(name), kMaxPath);
  const Profile tpl(config_.InStartFolder(tpl_record.file_name), "Skabelon");

  std::string path;
  if (!ResolveTemplateFile(tpl, "Model", "PuslFlad.ktd", regkey::kSkabelon, "Skabelon", base,
                           &path)) {
    return false;
  }
  const bool model_read =
      ReadModelFile(Against(base, path), document_.model(), work_.alphabet(), p);
  document_.Loaded(path);

  work_.SetLanguage(tpl.GetInt("Sprog", lang::kGerman), p);

  if (!ResolveTemplateFile(tpl, "Trie", "dksort.dic", regkey::kDictionary, "Dictionary", base,
                           &path)) {
    return false;
  }
  FileDialogRecord& dict_record = config_.record(FileKind::kDictionary);
  if (path != dict_record.file_name) {
    if (busy_notice_) busy_notice_("Wörter laden - bitte warten Sie");
    // The old store goes before the new one is made, unless a fill still holds it.
    work_.ReplaceDictionary(nullptr);
    auto store = std::make_shared<BogPoint>(kTemplateTotal);
    dictionary_read_ = LoadDictionary(*store, Against(base, path), work_.alphabet(), p, nullptr,
                                      services_.store_cache);
    work_.ReplaceDictionary(std::move(store));
    if (dictionary_read_) work_.LoadScoresOf(Against(base, path), p, path);
    if (busy_notice_) busy_notice_("");
    dict_record.file_name = path;
  }

  // The fill strategy: the walk search unless the template names another one it knows.
  FillStrategy strategy = FillStrategy::kWalk;
  if (!ParseFillStrategy(tpl.GetString(kStrategyKey, "", kMaxStrategyName), &strategy)) {
    strategy = FillStrategy::kWalk;
  }
  // A strategy that fills without a walk does without a walk file the template lacks.
  bool walk_read = false;
  const std::string walk_name = PathFromFile(tpl.GetString("Vej", "Puslflad.vej", kMaxPath));
  if (strategy == FillStrategy::kWalk || CanOpenForReading(Against(base, walk_name))) {
    if (!ResolveTemplateFile(tpl, "Vej", "Puslflad.vej", regkey::kModelOgVej, "ModelOgVej", base,
                             &path)) {
      return false;
    }
    walk_read = ReadWalkFile(Against(base, path), work_.walk());
    config_.record(FileKind::kWalk).file_name = path;
  }

  if (!ResolveTemplateFile(tpl, "Parametre", "Default.par", regkey::kModelOgVej, "Parametre", base,
                           &path)) {
    return false;
  }
  ReadParameterFile(Against(base, path), work_.parameters(), p);
  config_.record(FileKind::kParameters).file_name = path;

  work_.set_strategy(strategy);
  work_.set_min_score(static_cast<int>(tpl.GetInt(kMinScoreKey, 0)));

  std::string saved = config_.settings().GetString(
      "Gemmested", DisplayKeyData(services_.registry, regkey::kGemmested, p), kMaxPath);
  config_.set_output_folder(PathFromFile(tpl.GetString("DestDir", saved, kMaxDestDir)));

  // The propagate strategy fills without a walk.
  template_complete_ =
      model_read && dictionary_read_ && (walk_read || work_.strategy() != FillStrategy::kWalk);
  if (template_loads_ != 0) config_.recent_files().AddToTop(tpl_record.file_name);
  ++template_loads_;
  return true;
}

bool AppState::SaveTemplate(const AskFileName& ask_name) {
  const FileDialogRecord& tpl_record = config_.record(FileKind::kTemplate);
  if (tpl_record.file_name.size() <= 1) return SaveTemplateAs(ask_name);
  const std::string tpl_path = config_.InStartFolder(tpl_record.file_name);
  Profile tpl(tpl_path, "Skabelon");
  // The names read back from where this template lies (front ends take a template's names
  // relative to its own folder): relative when below it, else full.
  const std::string folder = tpl_path.substr(0, tpl_path.rfind('/') + 1);
  const std::string base = names_base_.empty() ? config_.start_folder() : names_base_;
  auto name = [&](const std::string& n) { return PathToFile(NameSeenFrom(n, base, folder)); };
  bool ok = tpl.WriteString("Model", name(document_.file_name()));
  ok = tpl.WriteString("Trie", name(config_.record(FileKind::kDictionary).file_name)) && ok;
  ok = tpl.WriteString("Vej", name(config_.record(FileKind::kWalk).file_name)) && ok;
  ok = tpl.WriteString("Parametre", name(config_.record(FileKind::kParameters).file_name)) && ok;
  ok = tpl.WriteString("DestDir", PathToFile(config_.output_folder())) && ok;
  ok = tpl.WriteInt("Sprog", work_.language()) && ok;
  // Written when it says something: templates that never named a strategy stay as they were.
  if (work_.strategy() != FillStrategy::kWalk || tpl.HasKey(kStrategyKey)) {
    ok = tpl.WriteString(kStrategyKey, FillStrategyName(work_.strategy())) && ok;
  }
  if (work_.min_score() != 0 || tpl.HasKey(kMinScoreKey)) {
    ok = tpl.WriteInt(kMinScoreKey, work_.min_score()) && ok;
  }
  return ok;
}

bool AppState::SaveTemplateAs(const AskFileName& ask_name) {
  std::optional<std::string> name =
      ask_name ? ask_name(config_.record(FileKind::kTemplate)) : std::nullopt;
  // A name of one character or none cannot name a template; asking again would not end.
  if (!name || name->size() <= 1) return false;
  config_.record(FileKind::kTemplate).file_name = Cut(*name, kMaxPath);
  return SaveTemplate(ask_name);
}

std::unique_ptr<Filler> AppState::MakeFiller(FillProgress* progress, const StopFlag* stop,
                                             Prompter* prompter) {
  const FillContext context{.dictionary = work_.FillDictionary(),
                            .alphabet = work_.alphabet(),
                            .walk = work_.walk(),
                            .parameters = work_.parameters(),
                            .rotation = work_.rotation(),
                            .random = work_.random(),
                            .clock = services_.clock,
                            .keys = services_.keys,
                            .prompter = prompter ? *prompter : services_.prompter,
                            .progress = progress,
                            .stop = stop,
                            .propagate_index = &work_.propagate_index(),
                            .scores = work_.scores()};
  return kq::MakeFiller(work_.strategy(), context, work_.fill_state());
}

RunContext AppState::MakeRunContext(Filler& filler, RunHost& host, const StopFlag* stop,
                                    Prompter* prompter) {
  return RunContext{.filler = filler,
                    .walk = work_.walk(),
                    .fill_state = work_.fill_state(),
                    .run = work_.run(),
                    .model = document_.model(),
                    .random = work_.random(),
                    .clock = services_.clock,
                    .keys = services_.keys,
                    .prompter = prompter ? *prompter : services_.prompter,
                    .host = host,
                    .output_folder = config_.folders().OutputAbsolute(),
                    .stop_at_target = modes_.simple_menu,
                    .stop = stop};
}

}  // namespace kq
