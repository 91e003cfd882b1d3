// Path text helpers.
#include "builder/shell/paths.h"

#include "platform/cp1252.h"

namespace kq {

std::string NativePath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string PathFromFile(std::string_view stored) {
  if (LooksLikeUtf8(stored)) return NativePath(stored);
  return NativePath(Cp1252ToUtf8(stored));
}

std::string PathToFile(std::string_view native) {
  std::string out;
  Utf8ToCp1252(native, &out);
  return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out = NativePath(folder);
  if (!out.empty() && out.back() != '/') out.push_back('/');
  out += NativePath(name);
  return out;
}

bool IsBareName(std::string_view path) {
  for (char c : path) {
    if (IsPathSeparator(c) || c == ':') return false;
  }
  return true;
}

std::vector<std::string> BundledDataFolders() {
  std::vector<std::string> folders;
  const std::string self = ProgramPath();
  if (!self.empty()) {
    const std::string dir = self.substr(0, self.rfind('/'));
    folders.push_back(dir);
    folders.push_back(dir + "/../share/kq");
  }
#ifdef KQ_SOURCE_DATA_DIR
  folders.push_back(KQ_SOURCE_DATA_DIR);
#endif
  return folders;
}

std::string FindBundledFile(std::string_view name) {
  for (const std::string& folder : BundledDataFolders()) {
    std::string candidate = JoinPath(folder, name);
    if (CanOpenForReading(candidate)) return candidate;
  }
  return "";
}

}  // namespace kq
