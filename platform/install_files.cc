// Installer file operations on POSIX.
#include "platform/install_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace kq {

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
bool WriteAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}
}  // namespace

bool CopyFileWritable(const std::string& source, const std::string& target, bool keep_existing,
                      std::string* error) {
  if (keep_existing && PathExists(target)) return true;
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (in < 0 || ::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    *error = in < 0 ? std::strerror(errno) : "not a file";
    if (in >= 0) ::close(in);
    return false;
  }
  const std::string tmp = target + ".kq-partial";
  const mode_t mode = (st.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID)) | S_IWUSR;
  const int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) {
    *error = std::strerror(errno);
    ::close(in);
    return false;
  }
  char buf[1 << 16];
  bool ok = true;
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;
    if (r <= 0) break;
    if (!WriteAll(out, buf, static_cast<size_t>(r))) {
      ok = false;
      break;
    }
  }
  if (!ok) *error = std::strerror(errno);
  ::close(in);
  if (::fchmod(out, mode) != 0) {
    // The mode is a courtesy; a file system without permissions still holds the copy.
  }
  if (::close(out) != 0 && ok) {
    ok = false;
    *error = std::strerror(errno);
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    *error = std::strerror(errno);
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool ListFolderFiles(const std::string& folder, std::vector<std::string>* names) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return false;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (IsFolder(folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name)) continue;
    names->push_back(name);
  }
  ::closedir(d);
  return true;
}

bool ListSubfolders(const std::string& folder, std::vector<std::string>* names) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return false;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names->push_back(name);
  }
  ::closedir(d);
  return true;
}

bool FileSize(const std::string& path, uint64_t* size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  const bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  if (ok) *size = static_cast<uint64_t>(st.st_size);
  ::close(fd);
  return ok;
}

bool RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || !PathExists(path);
}

bool RemoveEmptyFolder(const std::string& path) {
  return ::rmdir(path.c_str()) == 0;
}

bool AppendToExistingFile(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, text.data(), text.size());
  return ::close(fd) == 0 && ok;
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".kq-partial";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text.data(), text.size());
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool ReadWholeFile(const std::string& path, std::string* text, size_t max_bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  text->clear();
  char buf[1 << 16];
  bool ok = true;
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;
    if (r <= 0) break;
    text->append(buf, static_cast<size_t>(r));
    if (text->size() > max_bytes) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
}

std::string ProgramFolder() {
  const std::string self = ProgramPath();
  if (self.empty()) return "./";
  return self.substr(0, self.rfind('/') + 1);
}

}  // namespace kq
