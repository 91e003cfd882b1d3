// Path text helpers.
#include "builder/shell/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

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

std::string CurrentFolder() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return "";
  return buf;
}

bool CanOpenForReading(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return ok;
}

}  // namespace kq
