// The uninstaller's work.
#include "setup/uninstall.h"

#include <algorithm>

#include "platform/install_files.h"
#include "setup/file_plan.h"
#include "setup/run_guard.h"
#include "setup/system_entries.h"
#include "setup/system_paths.h"

namespace kq::setup {
namespace {

std::string ReadText(const Registry& r, RegRoot root, const std::string& key, const char* name) {
  RegValue v;
  if (r.GetValue(root, key, name, &v) != reg::kOk) return "";
  return v.data;
}

bool Below(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.size() > folder.size() &&
         path.compare(0, folder.size(), folder) == 0;
}

// Removes the empty folders below folder, deepest first, and folder itself when it is left
// empty. Folders holding anything the log did not name stay.
void RemoveEmptyFolders(const std::string& folder, UninstallReport& report) {
  std::vector<std::string> subfolders;
  ListSubfolders(folder, &subfolders);
  for (const auto& sub : subfolders) RemoveEmptyFolders(folder + sub + "/", report);
  if (RemoveEmptyFolder(folder)) report.removed.push_back(folder);
}

}  // namespace

namespace {

bool EndsWith(const std::string& s, const char* end) {
  const std::string e(end);
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// Lines of a text file (CR LF or LF), empty ones left out.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find('\n', i);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(i, end - i);
    i = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// Whether folder still holds an entry of any installation of the suite.
bool HasSuiteEntries(const std::string& folder) {
  std::vector<std::string> names;
  ListFolderFiles(folder, &names);
  for (const auto& n : names) {
    std::string entry;
    if (EndsWith(n, ".desktop") && ReadWholeFile(folder + n, &entry, 1 << 20) &&
        entry.find("\nX-KQ-Installed-To=") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Removes the entries of folder that this installation made; true when it removed any.
bool RemoveOwnEntries(const std::string& folder, const std::string& install,
                      UninstallReport& report) {
  std::vector<std::string> names;
  ListFolderFiles(folder, &names);
  const std::string mark = "\nX-KQ-Installed-To=" + install + "\n";
  bool any = false;
  for (const auto& n : names) {
    if (!EndsWith(n, ".desktop")) continue;
    std::string entry;
    if (ReadWholeFile(folder + n, &entry, 1 << 20) && entry.find(mark) != std::string::npos &&
        RemoveFile(folder + n)) {
      report.removed.push_back(folder + n);
      any = true;
    }
  }
  return any;
}

void DeleteKey(Registry& registry, RegRoot root, const std::string& key, UninstallReport& report) {
  if (registry.DeleteTree(root, key) == reg::kOk) {
    report.removed.push_back(std::string(RegRootName(root)) + "\\" + key);
  }
}

}  // namespace

UninstallReport Uninstall(const std::string& log_path, Registry& registry) {
  UninstallReport report;
  const std::string install = log_path.substr(0, log_path.rfind('/') + 1);

  std::string text;
  if (ReadWholeFile(log_path, &text)) {
    for (const auto& line : Lines(text)) {
      if (!PathExists(line)) continue;  // listed twice, or already gone
      if (RemoveFile(line)) {
        report.removed.push_back(line);
      } else {
        report.failed.push_back(line);
      }
    }
  }

  // Shortcuts: the entries naming this install folder, in the Programs folder, its program
  // groups and the group this installation recorded.
  const std::string suite_info = std::string(kSuiteKey) + "\\Lexomat\\UnInstallInfo";
  const bool suite_is_ours =
      ReadText(registry, RegRoot::kLocalMachine, suite_info, "InstalledTo") == install;
  const std::string programs = ProgramsFolder(registry);
  std::vector<std::string> groups{programs};
  std::vector<std::string> subs;
  ListSubfolders(programs, &subs);
  for (const auto& s : subs) groups.push_back(programs + s + "/");
  if (suite_is_ours) {
    std::string recorded = ReadText(registry, RegRoot::kLocalMachine, suite_info, "FolderLocation");
    if (!recorded.empty() && recorded.back() != '/') recorded.push_back('/');
    if (!recorded.empty() && std::find(groups.begin(), groups.end(), recorded) == groups.end()) {
      groups.push_back(recorded);
    }
  }
  for (const auto& group : groups) {
    if (!RemoveOwnEntries(group, install, report) || HasSuiteEntries(group)) continue;
    // No installation has entries in the group now: its menu files go, and the folder when
    // nothing else is in it.
    if (group != programs && Below(group, programs)) {
      std::string name = group.substr(programs.size());
      if (!name.empty() && name.back() == '/') name.pop_back();
      for (const std::string& f : {GroupMenuFile(name), GroupDirectoryFile(name)}) {
        if (PathExists(f) && RemoveFile(f)) report.removed.push_back(f);
      }
      if (RemoveEmptyFolder(group)) report.removed.push_back(group);
    }
  }

  // The log goes last of the files, then the folders the installation made and left empty:
  // those below the install folder, itself, and those it made outside it.
  if (RemoveFile(log_path) && !text.empty()) report.removed.push_back(log_path);
  std::string made;
  std::vector<std::string> still_used;
  const bool has_made = ReadWholeFile(install + kMadeFoldersFile, &made);
  RemoveFile(install + kMadeFoldersFile);
  if (!install.empty() && install != "/") RemoveEmptyFolders(install, report);
  if (has_made) {
    std::vector<std::string> folders = Lines(made);
    // Inner folders first: a folder's path is longer than its parent's.
    std::stable_sort(
        folders.begin(), folders.end(),
        [](const std::string& x, const std::string& y) { return x.size() > y.size(); });
    for (const auto& f : folders) {
      if (RemoveEmptyFolder(f)) {
        report.removed.push_back(f);
      } else if (IsFolder(f)) {
        still_used.push_back(f);
      }
    }
  }

  // Registry: only what belongs to this installation.
  const std::string dictionary =
      ReadText(registry, RegRoot::kClassesRoot, "Kq.Application\\Dictionary", "");
  if (Below(dictionary, install)) {
    for (const char* sub : {"Dictionary", "Skabelon", "ModelOgVej", "Gemmested", "CDRom"}) {
      DeleteKey(registry, RegRoot::kClassesRoot, std::string("Kq.Application\\") + sub, report);
    }
  }
  // The file types the builder registers at each start, when the builder named is this one.
  const std::string builder =
      ReadText(registry, RegRoot::kClassesRoot, "Kq.Application\\DefaultIcon", "");
  if (Below(builder, install)) {
    DeleteKey(registry, RegRoot::kClassesRoot, "Kq.Application\\DefaultIcon", report);
    const std::string document =
        ReadText(registry, RegRoot::kClassesRoot, "Kq.Document.1\\DefaultIcon", "");
    if (Below(document, install)) {
      DeleteKey(registry, RegRoot::kClassesRoot, "Kq.Document.1", report);
      if (ReadText(registry, RegRoot::kClassesRoot, ".skb", "") == "Kq.Document.1") {
        DeleteKey(registry, RegRoot::kClassesRoot, ".skb", report);
      }
    }
  }
  // The application key goes when nothing of any installation is left in it.
  RegKeyInfo info;
  if (registry.ReadKey(RegRoot::kClassesRoot, "Kq.Application", &info) == reg::kOk &&
      info.values.empty() && info.subkeys.empty()) {
    DeleteKey(registry, RegRoot::kClassesRoot, "Kq.Application", report);
  }
  const std::string drawings =
      ReadText(registry, RegRoot::kClassesRoot, "Didivo.Application\\Tegninger", "");
  if (Below(drawings, install)) {
    DeleteKey(registry, RegRoot::kClassesRoot, "Didivo.Application\\Tegninger", report);
    if (registry.ReadKey(RegRoot::kClassesRoot, "Didivo.Application", &info) == reg::kOk &&
        info.values.empty() && info.subkeys.empty()) {
      DeleteKey(registry, RegRoot::kClassesRoot, "Didivo.Application", report);
    }
  }
  if (suite_is_ours) DeleteKey(registry, RegRoot::kLocalMachine, kSuiteKey, report);
  // Folders this installation made that another one still uses (the menu folders, the parent
  // of both install folders) go to the latest installation's list, so that its uninstaller
  // removes them once they are empty.
  const std::string latest = ReadText(registry, RegRoot::kLocalMachine, suite_info, "InstalledTo");
  if (!still_used.empty() && !latest.empty() && latest != install &&
      PathExists(latest + kUninstallLog)) {
    std::string lines;
    for (const auto& f : still_used) lines += f + "\n";
    if (!AppendToExistingFile(latest + kMadeFoldersFile, lines)) {
      WriteWholeFile(latest + kMadeFoldersFile, lines);
    }
  }
  if (ReadText(registry, RegRoot::kLocalMachine, kUninstallKey, "UninstallString") ==
      install + kUninstaller) {
    DeleteKey(registry, RegRoot::kLocalMachine, kUninstallKey, report);
  }
  return report;
}

}  // namespace kq::setup
