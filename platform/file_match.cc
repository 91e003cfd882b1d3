// Windows name patterns over a folder's listing.
#include "platform/file_match.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/file_info.h"
#include "platform/install_files.h"

namespace kq {
namespace {

// '?' matches one character, or nothing once the name part is used up.
bool PartMatch(const char* p, const char* n) {
  for (;;) {
    if (*p == '\0') return *n == '\0';
    if (*p == '*') {
      for (const char* k = n;; ++k) {
        if (PartMatch(p + 1, k)) return true;
        if (*k == '\0') return false;
      }
    }
    if (*n == '\0') {
      // Only trailing '?' may stand for nothing.
      while (*p == '?') ++p;
      return *p == '\0';
    }
    if (*p == '?' || std::tolower(static_cast<unsigned char>(*p)) ==
                         std::tolower(static_cast<unsigned char>(*n))) {
      ++p;
      ++n;
      continue;
    }
    return false;
  }
}

}  // namespace

bool WindowsNameMatch(const std::string& pattern, const std::string& name) {
  auto split = [](const std::string& s) {
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos) return std::make_pair(s, std::string());
    return std::make_pair(s.substr(0, dot), s.substr(dot + 1));
  };
  if (pattern == "*" || pattern == "*.*") return true;
  auto [pn, pe] = split(pattern);
  auto [nn, ne] = split(name);
  if (pattern.find('.') == std::string::npos) return PartMatch(pattern.c_str(), name.c_str());
  return PartMatch(pn.c_str(), nn.c_str()) && PartMatch(pe.c_str(), ne.c_str());
}

std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::vector<std::string> out;
  if (!ListFolderFiles(folder.empty() ? "." : folder, &names)) return out;
  for (const std::string& name : names) {
    if (name.empty() || name[0] == '.') continue;
    if (StatusOf(InFolder(folder, name)).kind != PathKind::kRegular) continue;
    if (WindowsNameMatch(pattern, name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace kq
