// System folders from the registry stand-in or the freedesktop defaults; system checks.
#include "setup/system_paths.h"

#include <cctype>

#include "platform/install_files.h"
#include "platform/user_folders.h"

namespace kq::setup {
namespace {

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder.push_back('/');
  return folder;
}

std::string ReadText(const Registry& r, RegRoot root, const char* key, const char* name) {
  RegValue v;
  if (r.GetValue(root, key, name, &v) != reg::kOk) return "";
  if (v.type != RegType::kString && v.type != RegType::kExpandString) return "";
  std::string s = v.data;
  if (auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
  return s;
}

}  // namespace

std::string ProgramFilesFolder(const Registry& registry) {
  std::string v = ReadText(registry, RegRoot::kLocalMachine, kCurrentVersionKey, "ProgramFilesDir");
  return WithSlash(v.empty() ? HomeFolder() + "/.local/opt" : v);
}

std::string ProgramsFolder(const Registry& registry) {
  std::string v = ReadText(registry, RegRoot::kCurrentUser, kShellFoldersKey, "Programs");
  return WithSlash(v.empty() ? UserDataFolder() + "/applications" : v);
}

std::string FontsFolder(const Registry& registry) {
  std::string v = ReadText(registry, RegRoot::kCurrentUser, kShellFoldersKey, "Fonts");
  return WithSlash(v.empty() ? UserDataFolder() + "/fonts" : v);
}

Answer RegistryOpenCommand(const Registry& registry, const char* extension) {
  if (!registry.KeyExists(RegRoot::kClassesRoot, extension)) return Answer::kUnknown;
  const std::string cls = ReadText(registry, RegRoot::kClassesRoot, extension, "");
  if (cls.empty()) return Answer::kNo;
  const std::string command =
      ReadText(registry, RegRoot::kClassesRoot, (cls + "\\SHELL\\OPEN\\COMMAND").c_str(), "");
  return command.empty() ? Answer::kNo : Answer::kYes;
}

Answer RegistryDcom(const Registry& registry) {
  RegValue v;
  if (registry.GetValue(RegRoot::kLocalMachine, "SOFTWARE\\MICROSOFT\\OLE", "EnableDCOM", &v) !=
      reg::kOk) {
    return Answer::kUnknown;
  }
  for (char c : v.data) {
    if (c == ' ' || c == '\t') continue;
    return std::toupper(static_cast<unsigned char>(c)) == 'Y' ? Answer::kYes : Answer::kNo;
  }
  return Answer::kNo;
}

bool DesktopHandlesMimeType(const char* mime_type) {
  const std::string wanted = mime_type;
  for (const std::string& data : DataFolders()) {
    const std::string apps = data + "/applications/";
    std::vector<std::string> names;
    if (!ListFolderFiles(apps, &names)) continue;
    for (const auto& name : names) {
      if (name.size() < 8 || name.compare(name.size() - 8, 8, ".desktop") != 0) continue;
      std::string text;
      if (!ReadWholeFile(apps + name, &text, 1 << 20)) continue;
      size_t at = text.find("\nMimeType=");
      if (at == std::string::npos) continue;
      const size_t end = text.find('\n', at + 1);
      const std::string list = ";" + text.substr(at + 10, end - at - 10) + ";";
      if (list.find(";" + wanted + ";") != std::string::npos) return true;
    }
  }
  return false;
}

SystemFacts ReadSystemFacts(const Registry& registry) {
  SystemFacts f;
  f.windows95 = false;
  const Answer htm = RegistryOpenCommand(registry, ".htm");
  f.html_open_command =
      htm == Answer::kUnknown ? DesktopHandlesMimeType("text/html") : htm == Answer::kYes;
  const Answer chm = RegistryOpenCommand(registry, ".chm");
  f.chm_handler = chm == Answer::kUnknown
                      ? DesktopHandlesMimeType("application/vnd.ms-htmlhelp") ||
                            DesktopHandlesMimeType("application/x-chm") || f.html_open_command
                      : chm == Answer::kYes;
  const Answer dcom = RegistryDcom(registry);
  f.dcom_enabled = dcom == Answer::kUnknown || dcom == Answer::kYes;
  return f;
}

std::string MediumFolder() {
  return ProgramFolder();
}

std::string MediumDrive(const std::string& medium_folder) {
  const size_t colon = medium_folder.find(':');
  return colon == std::string::npos ? medium_folder : medium_folder.substr(0, colon + 1);
}

}  // namespace kq::setup
