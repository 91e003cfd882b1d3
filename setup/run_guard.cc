// The target check and the undoing of a stopped run.
#include "setup/run_guard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/install_files.h"
#include "setup/choices.h"

namespace kq::setup {
namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

std::string Parent(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  const size_t slash = f.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : f.substr(0, slash);
}

std::string Reason(int error, const std::string& level) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "keine Schreibberechtigung für " + level;
    case EROFS:
      return "das Dateisystem von " + level + " ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT:
      return "kein Platz mehr auf dem Datenträger von " + level;
    case ENOTDIR:
    case EEXIST:
      return level + " ist kein Ordner";
    case ENAMETOOLONG:
      return "der Pfad ist zu lang";
    default:
      return std::strerror(error);
  }
}

// Every file and folder below folder (folders with '/' at the end).
void ListTree(const std::string& folder, bool deep, std::set<std::string>* files,
              std::set<std::string>* folders) {
  std::vector<std::string> names;
  if (ListFolderFiles(folder, &names)) {
    for (const auto& n : names) files->insert(folder + n);
  }
  if (!deep) return;
  std::vector<std::string> subs;
  ListSubfolders(folder, &subs);
  for (const auto& s : subs) {
    folders->insert(folder + s + "/");
    ListTree(folder + s + "/", true, files, folders);
  }
}

}  // namespace

std::string WriteObstacle(const std::string& folder) {
  if (folder.empty()) return "kein Ordner angegeben";
  // The nearest level that exists: where the first folder would be made.
  std::string level = folder;
  while (level.size() > 1 && level.back() == '/') level.pop_back();
  struct stat st;
  while (::stat(level.c_str(), &st) != 0) {
    // A missing level, or a file where a folder should be: go up to what exists.
    if (errno != ENOENT && errno != ENOTDIR) return Reason(errno, level);
    const std::string up = Parent(level);
    if (up == level) return Reason(ENOENT, level);
    level = up;
  }
  if (!S_ISDIR(st.st_mode)) return Reason(ENOTDIR, level);
  std::string probe = WithSlash(level) + ".kq-setup-probe-XXXXXX";
  if (::mkdtemp(probe.data()) == nullptr) return Reason(errno, level);
  ::rmdir(probe.c_str());
  return "";
}

TargetRefusal TargetRefusalMessage(int code, const std::string& folder, const std::string& reason) {
  return {ByLanguage(code, "Warnung", "Advarsel", "Alerta", "Warning"),
          ByLanguage(code, "In den Ordner ", "I mappen ", "En el directorio ", "Into the folder ") +
              folder +
              ByLanguage(code, " kann nicht installiert werden: ", " kan der ikke installeres: ",
                         " no se puede instalar: ", " nothing can be installed: ") +
              reason + ".\n\n" +
              ByLanguage(code, "Bitte wählen Sie einen anderen Ordner.", "Vælg en anden mappe.",
                         "Elija otro directorio.", "Please choose another folder.")};
}

RunSnapshot::RunSnapshot(std::vector<Watch> watched, const Registry& registry)
    : watched_(std::move(watched)) {
  for (auto& w : watched_) {
    w.folder = WithSlash(w.folder);
    // The missing levels, outermost first.
    std::vector<std::string> levels;
    for (std::string f = w.folder; !IsFolder(f);) {
      levels.push_back(WithSlash(f));
      const std::string up = Parent(f);
      if (up == f || up == ".") break;
      f = up;
    }
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
      if (std::find(missing_.begin(), missing_.end(), *it) == missing_.end()) {
        missing_.push_back(*it);
      }
    }
    ListTree(w.folder, w.deep, &files_, &folders_);
  }
  for (const auto& f : files_) {
    uint64_t size = 0;
    if (FileSize(f, &size)) sizes_.emplace_back(f, size);
  }
  had_registry_ = ReadWholeFile(registry.path(), &registry_text_);
}

void RunSnapshot::Undo(Registry& registry) const {
  for (const auto& w : watched_) {
    std::set<std::string> files, folders;
    ListTree(w.folder, w.deep, &files, &folders);
    for (const auto& f : files) {
      if (!files_.count(f)) RemoveFile(f);
    }
    // Deepest first: a longer path lies below a shorter one.
    std::vector<std::string> made;
    for (const auto& f : folders) {
      if (!folders_.count(f)) made.push_back(f);
    }
    std::sort(made.begin(), made.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const auto& f : made) RemoveEmptyFolder(f);
  }
  for (const auto& [path, size] : sizes_) {
    uint64_t now = 0;
    if (FileSize(path, &now) && now > size &&
        ::truncate(path.c_str(), static_cast<off_t>(size)) != 0) {
      continue;  // a failed cut leaves the longer file; nothing more can be done here
    }
  }
  for (auto it = missing_.rbegin(); it != missing_.rend(); ++it) RemoveEmptyFolder(*it);
  if (had_registry_) {
    WriteWholeFile(registry.path(), registry_text_);
  } else {
    RemoveFile(registry.path());
  }
}

std::vector<std::string> RunSnapshot::MadeFolders() const {
  std::vector<std::string> out;
  for (const auto& f : missing_) {
    if (IsFolder(f)) out.push_back(f);
  }
  return out;
}

}  // namespace kq::setup
