// Path text helpers.
#include "builder/shell/paths.h"

#include "platform/cp1252.h"
#include "platform/file_info.h"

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

namespace {

// path with "." and "name/.." parts taken out as text (an absolute path stays absolute).
std::string Tidy(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (path[0] != '/') {
        parts.push_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string out = path[0] == '/' ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) out += (k ? "/" : "") + parts[k];
  return out.empty() ? "." : out;
}

}  // namespace

std::vector<std::string> BundledDataFoldersOf(const std::string& program_folder) {
  std::vector<std::string> out;
  if (program_folder.empty()) return out;
  auto add = [&out](const std::string& folder) {
    const std::string found = ExistingCaseOf(Tidy(folder));
    if (StatusOf(found).kind != PathKind::kFolder) return;
    for (const auto& f : out) {
      if (f == found) return;
    }
    out.push_back(found);
  };
  const std::string dir = program_folder;
  for (const char* sub : {"", "Skabelon", "Walk", "help", "../Dic"}) {
    add(*sub ? JoinPath(dir, sub) : dir);
  }
  add(JoinPath(dir, "../share/kq"));
  add(JoinPath(dir, "../share/kq/help"));
  std::string up = dir;
  for (int level = 0; level <= 3; ++level) {
    const std::string tree = JoinPath(up, kBuildTreeFolder);
    if (StatusOf(tree).kind == PathKind::kFolder) {
      add(JoinPath(tree, "data"));
      add(JoinPath(tree, "help"));
      break;
    }
    up = JoinPath(up, "..");
  }
  return out;
}

std::vector<std::string> BundledDataFolders() {
  const std::string self = ProgramPath();
  if (self.empty()) return {};
  return BundledDataFoldersOf(self.substr(0, self.rfind('/') + 1));
}

std::string FindFileIn(const std::vector<std::string>& folders, std::string_view name) {
  if (name.empty()) return "";
  for (const std::string& folder : folders) {
    std::string candidate = JoinPath(folder, name);
    if (CanOpenForReading(candidate)) return candidate;
  }
  for (const std::string& folder : folders) {
    std::string candidate = ExistingCaseOf(JoinPath(folder, name));
    if (CanOpenForReading(candidate)) return candidate;
  }
  return "";
}

std::string FindBundledFile(std::string_view name) {
  return FindFileIn(BundledDataFolders(), name);
}

}  // namespace kq
