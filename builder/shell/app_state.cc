// Application start-up, settings, recent files and templates.
#include "builder/shell/app_state.h"

#include <unistd.h>

#include <climits>

#include "builder/dictionary/dictionary_file.h"
#include "builder/model/model_file.h"
#include "builder/shell/paths.h"
#include "builder/shell/registry_defaults.h"

namespace kq {
namespace {

constexpr size_t kMaxFolder = 255;

std::string Cut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

// The folder as the system sees it after changing into it, or the start folder when it
// cannot be entered; the current folder is the start folder again afterwards.
std::string MakeAbsolute(const std::string& folder, const std::string& start) {
  std::string out = start;
  if (!folder.empty() && ::chdir(folder.c_str()) == 0) out = CurrentFolder();
  if (::chdir(start.c_str()) != 0) {
    // The start folder vanished; nothing sensible to return to.
  }
  return out;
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

AppState::AppState(const AppServices& services, uint32_t seed)
    : services_(services),
      start_folder_(Cut(CurrentFolder(), kMaxFolder)),
      settings_path_(JoinPath(start_folder_, "KqDe.ini")),
      recent_(settings_path_, kRecentFiles),
      settings_(settings_path_, "Opsat"),
      data_folders_(BundledDataFolders()),
      dictionary_(std::make_unique<BogPoint>(kStartTotal)),
      random_(seed) {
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

  Prompter& p = services_.prompter;
  const Registry& reg = services_.registry;
  output_folder_ = PathFromFile(
      settings_.GetString("Gemmested", DisplayKeyData(reg, regkey::kGemmested, p), kMaxPath));
  std::string dict = PathFromFile(
      settings_.GetString("Dictionary", DisplayKeyData(reg, regkey::kDictionary, p), kMaxFolder));
  std::string walk = PathFromFile(
      settings_.GetString("ModelOgVej", DisplayKeyData(reg, regkey::kModelOgVej, p), kMaxFolder));
  std::string par = PathFromFile(
      settings_.GetString("Parametre", DisplayKeyData(reg, regkey::kModelOgVej, p), kMaxFolder));
  record(FileKind::kTemplate).initial_folder = start_folder_;
  record(FileKind::kParameters).initial_folder = Cut(MakeAbsolute(par, start_folder_), kMaxFolder);
  record(FileKind::kWalk).initial_folder = Cut(MakeAbsolute(walk, start_folder_), kMaxFolder);
  record(FileKind::kDictionary).initial_folder = Cut(MakeAbsolute(dict, start_folder_), kMaxFolder);
  output_folder_ = Cut(MakeAbsolute(output_folder_, start_folder_), kMaxPath);
}

bool AppState::SetOutputFolder(const std::string& folder) {
  output_folder_ = Cut(folder, kMaxPath);
  return settings_.WriteString("Gemmested", PathToFile(output_folder_));
}

int AppState::SetLanguage(int n) {
  language_ = alphabet_.SetLanguage(n, services_.prompter);
  return language_;
}

std::string AppState::ResolveTemplateName(const std::string& name) const {
  // The user's own file wins: a name with a folder is taken as it is, and a bare name that
  // names a file in the current folder is that file. The bundled templates are only the
  // fall-back for a bare name found nowhere else.
  if (!name.empty() && IsBareName(name) && !CanOpenForReading(name)) {
    for (const auto& folder : data_folders_) {
      std::string candidate = JoinPath(folder, name);
      if (CanOpenForReading(candidate)) return candidate;
    }
  }
  return NativePath(name);
}

bool AppState::ResolveTemplateFile(const Profile& tpl, const char* key, const char* fallback,
                                   std::string_view reg_key, const char* settings_key,
                                   std::string* path) {
  *path = PathFromFile(tpl.GetString(key, fallback, kMaxPath));
  if (CanOpenForReading(*path)) return true;
  Prompter& p = services_.prompter;
  std::string reg_folder = DisplayKeyData(services_.registry, reg_key, p);
  if (reg_folder.empty()) {
    p.Show("Fehlen der installation\nKan die Bibliotek nich finden\nSpeichen und re-instalieren",
           "Error", MsgIcon::kError);
    return false;
  }
  std::string folder = PathFromFile(settings_.GetString(settings_key, reg_folder, kMaxPath));
  FindInFolder(*path, folder, services_.registry, p);
  return true;
}

bool AppState::LoadTemplate(const std::string& name) {
  Prompter& p = services_.prompter;
  FileDialogRecord& tpl_record = record(FileKind::kTemplate);
  if (!name.empty()) tpl_record.file_name = Cut(ResolveTemplateName(name), kMaxPath);
  const Profile tpl(tpl_record.file_name, "Skabelon");

  std::string path;
  if (!ResolveTemplateFile(tpl, "Model", "PuslFlad.ktd", regkey::kSkabelon, "Skabelon", &path)) {
    return false;
  }
  ReadModelFile(path, document_.model, alphabet_, p);
  document_.file_name = path;
  document_.modified = false;
  document_.unnamed = false;

  SetLanguage(tpl.GetInt("Sprog", lang::kGerman));

  if (!ResolveTemplateFile(tpl, "Trie", "dksort.dic", regkey::kDictionary, "Dictionary", &path)) {
    return false;
  }
  FileDialogRecord& dict_record = record(FileKind::kDictionary);
  if (path != dict_record.file_name) {
    if (busy_notice_) busy_notice_("Wörter laden - bitte warten Sie");
    dictionary_.reset();  // the old store goes before the new one is made
    dictionary_ = std::make_unique<BogPoint>(kTemplateTotal);
    LoadDictionary(*dictionary_, path, alphabet_, p);
    if (busy_notice_) busy_notice_("");
    dict_record.file_name = path;
  }

  if (!ResolveTemplateFile(tpl, "Vej", "Puslflad.vej", regkey::kModelOgVej, "ModelOgVej", &path)) {
    return false;
  }
  ReadWalkFile(path, walk_);
  record(FileKind::kWalk).file_name = path;

  if (!ResolveTemplateFile(tpl, "Parametre", "Default.par", regkey::kModelOgVej, "Parametre",
                           &path)) {
    return false;
  }
  ReadParameterFile(path, parameters_, p);
  record(FileKind::kParameters).file_name = path;

  std::string saved = settings_.GetString(
      "Gemmested", DisplayKeyData(services_.registry, regkey::kGemmested, p), kMaxPath);
  output_folder_ = PathFromFile(tpl.GetString("DestDir", saved, kMaxDestDir));

  if (template_loads_ != 0) recent_.AddToTop(tpl_record.file_name);
  ++template_loads_;
  return true;
}

bool AppState::SaveTemplate(const AskFileName& ask_name) {
  if (record(FileKind::kTemplate).file_name.size() <= 1) return SaveTemplateAs(ask_name);
  Profile tpl(record(FileKind::kTemplate).file_name, "Skabelon");
  bool ok = tpl.WriteString("Model", PathToFile(document_.file_name));
  ok = tpl.WriteString("Trie", PathToFile(record(FileKind::kDictionary).file_name)) && ok;
  ok = tpl.WriteString("Vej", PathToFile(record(FileKind::kWalk).file_name)) && ok;
  ok = tpl.WriteString("Parametre", PathToFile(record(FileKind::kParameters).file_name)) && ok;
  ok = tpl.WriteString("DestDir", PathToFile(output_folder_)) && ok;
  ok = tpl.WriteInt("Sprog", language_) && ok;
  return ok;
}

bool AppState::SaveTemplateAs(const AskFileName& ask_name) {
  std::optional<std::string> name = ask_name ? ask_name(record(FileKind::kTemplate)) : std::nullopt;
  // A name of one character or none cannot name a template; asking again would not end.
  if (!name || name->size() <= 1) return false;
  record(FileKind::kTemplate).file_name = Cut(*name, kMaxPath);
  return SaveTemplate(ask_name);
}

std::unique_ptr<FillEngine> AppState::MakeEngine(FillProgress* progress) {
  FillContext context{*dictionary_, alphabet_,       walk_,          parameters_,        rotation_,
                      random_,      services_.clock, services_.keys, services_.prompter, progress};
  return std::make_unique<FillEngine>(context, fill_state_);
}

RunContext AppState::MakeRunContext(FillEngine& engine, RunHost& host) {
  return RunContext{
      engine,          walk_,          fill_state_,        run_, document_.model, random_,
      services_.clock, services_.keys, services_.prompter, host, output_folder_,  simple_menu_};
}

}  // namespace kq
