// File-system status, listings and folders on POSIX.
#include "platform/file_info.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace kq {
std::string InFolder(const std::string& folder, std::string_view name) {
  if (folder.empty() || folder == ".") return std::string(name);
  std::string path = folder;
  if (path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

FileStatus StatusOf(const std::string& path) {
  FileStatus status;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return status;
  if (S_ISREG(st.st_mode)) {
    status.kind = PathKind::kRegular;
    status.size = static_cast<uint64_t>(st.st_size);
  } else if (S_ISDIR(st.st_mode)) {
    status.kind = PathKind::kFolder;
  } else {
    status.kind = PathKind::kOther;
  }
  return status;
}

bool IdentityOf(const std::string& path, FileIdentity* identity) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  identity->device = static_cast<uint64_t>(st.st_dev);
  identity->inode = static_cast<uint64_t>(st.st_ino);
  identity->size = static_cast<uint64_t>(st.st_size);
  identity->modified_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  identity->changed_ns = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return true;
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsExecutableFile(const std::string& path) {
  return StatusOf(path).kind == PathKind::kRegular && ::access(path.c_str(), X_OK) == 0;
}

bool CanOpenForReading(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return ok;
}

namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The entry of folder whose name equals name without regard to ASCII case; "" when none.
std::string EntryIgnoringCase(const std::string& folder, std::string_view name) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (SameIgnoringAsciiCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string ExistingCaseOf(const std::string& path) {
  if (path.empty() || PathExists(path)) return path;
  std::string built = path[0] == '/' ? "/" : "";
  size_t start = path[0] == '/' ? 1 : 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    if (!part.empty()) {
      std::string next = built + std::string(part);
      if (part != "." && part != ".." && !PathExists(next)) {
        const std::string entry = EntryIgnoringCase(built.empty() ? "." : built, part);
        if (entry.empty()) return path;
        next = built + entry;
      }
      built = end < path.size() ? next + "/" : next;
    }
    start = end + 1;
  }
  return built;
}

int CountOrdinaryFiles(const std::string& folder, int limit) {
  const std::string dir = folder.empty() ? "." : folder;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int n = 0;
  while (n < limit) {
    dirent* e = ::readdir(d);
    if (!e) break;
    if (e->d_name[0] == '.') continue;
    // The entry's type usually comes with it; only a file system that does not say costs a
    // stat (a link counts as what it points to).
    if (e->d_type == DT_REG) {
      ++n;
      continue;
    }
    if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK) continue;
    if (StatusOf(InFolder(dir, e->d_name)).kind == PathKind::kRegular) ++n;
  }
  ::closedir(d);
  return n;
}

bool MakeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      std::string part = folder.substr(0, i);
      if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  return StatusOf(folder).kind == PathKind::kFolder;
}

std::optional<std::string> EnterableFolder(const std::string& folder, const std::string& base) {
  if (folder.empty()) return std::nullopt;
  const std::string path = folder[0] == '/' || base.empty() ? folder : InFolder(base, folder);
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  if (StatusOf(resolved).kind != PathKind::kFolder || ::access(resolved, X_OK) != 0) {
    return std::nullopt;
  }
  return std::string(resolved);
}

std::string WorkingFolder() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return "";
  return buf;
}

std::string ProgramPath() {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  return std::string(exe, static_cast<size_t>(n));
}

}  // namespace kq
