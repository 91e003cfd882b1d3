// The uninstaller's work.
#include "setup/uninstall.h"

#include "platform/install_files.h"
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

UninstallReport Uninstall(const std::string& log_path, Registry& registry) {
  UninstallReport report;
  const std::string suite_info = std::string(kSuiteKey) + "\\Lexomat\\UnInstallInfo";
  std::string install = ReadText(registry, RegRoot::kLocalMachine, suite_info, "InstalledTo");
  const std::string log_folder = log_path.substr(0, log_path.rfind('/') + 1);
  if (install.empty()) install = log_folder;

  std::string text;
  if (ReadWholeFile(log_path, &text)) {
    size_t i = 0;
    while (i < text.size()) {
      size_t end = text.find('\n', i);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(i, end - i);
      i = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || !PathExists(line)) continue;  // listed twice, or already gone
      if (RemoveFile(line)) {
        report.removed.push_back(line);
      } else {
        report.failed.push_back(line);
      }
    }
  }

  // Shortcuts: the desktop entries in the group folder that name this install folder.
  const std::string group =
      ReadText(registry, RegRoot::kLocalMachine, suite_info, "FolderLocation");
  if (!group.empty()) {
    std::vector<std::string> names;
    ListFolderFiles(group, &names);
    const std::string mark = "\nX-KQ-Installed-To=" + install + "\n";
    for (const auto& n : names) {
      if (n.size() < 8 || n.compare(n.size() - 8, 8, ".desktop") != 0) continue;
      std::string entry;
      if (ReadWholeFile(group + n, &entry, 1 << 20) && entry.find(mark) != std::string::npos &&
          RemoveFile(group + n)) {
        report.removed.push_back(group + n);
      }
    }
    const std::string programs = ProgramsFolder(registry);
    if (group != programs && Below(group, programs)) {
      std::string name = group.substr(programs.size());
      if (!name.empty() && name.back() == '/') name.pop_back();
      for (const std::string& f : {GroupMenuFile(name), GroupDirectoryFile(name)}) {
        if (PathExists(f) && RemoveFile(f)) report.removed.push_back(f);
      }
      if (RemoveEmptyFolder(group)) report.removed.push_back(group);
    }
  }

  // The log goes last of the files, then the folders the installation left empty.
  if (RemoveFile(log_path) && !text.empty()) report.removed.push_back(log_path);
  if (!install.empty() && install != "/") RemoveEmptyFolders(install, report);

  // Registry: the folder defaults that point into this installation, the suite's key and the
  // uninstall entry.
  const std::string dictionary =
      ReadText(registry, RegRoot::kClassesRoot, "Kq.Application\\Dictionary", "");
  if (Below(dictionary, install)) {
    for (const char* sub : {"Dictionary", "Skabelon", "ModelOgVej", "Gemmested", "CDRom"}) {
      const std::string key = std::string("Kq.Application\\") + sub;
      if (registry.DeleteTree(RegRoot::kClassesRoot, key) == reg::kOk) {
        report.removed.push_back("HKEY_CLASSES_ROOT\\" + key);
      }
    }
  }
  const std::string drawings =
      ReadText(registry, RegRoot::kClassesRoot, "Didivo.Application\\Tegninger", "");
  if (Below(drawings, install) &&
      registry.DeleteTree(RegRoot::kClassesRoot, "Didivo.Application\\Tegninger") == reg::kOk) {
    report.removed.push_back("HKEY_CLASSES_ROOT\\Didivo.Application\\Tegninger");
  }
  for (const char* key : {kSuiteKey, kUninstallKey}) {
    if (registry.DeleteTree(RegRoot::kLocalMachine, key) == reg::kOk) {
      report.removed.push_back(std::string("HKEY_LOCAL_MACHINE\\") + key);
    }
  }
  return report;
}

}  // namespace kq::setup
