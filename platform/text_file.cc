// Text-stream conversions, whole-file reading and the safe whole-file write.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/safe_write.h"

namespace kq {

std::string FromTextStream(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == 0x1A) break;
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out.push_back(c);
  }
  return out;
}

std::string ToTextStream(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

bool ReadFileBytes(const std::string& path, std::string* out, size_t max_bytes) {
  out->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (st.st_size > 0) {
    if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
      ::close(fd);
      return false;
    }
    out->reserve(static_cast<size_t>(st.st_size));
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      out->clear();
      return false;
    }
    if (n == 0) break;
    if (out->size() + static_cast<size_t>(n) > max_bytes) {
      ::close(fd);
      out->clear();
      return false;
    }
    out->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string ReadObstacle(const std::string& path, size_t max_bytes) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return path + " does not exist";
    return path + " cannot be read: " + std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return path + " is a folder, not a file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return path + " cannot be read: " + std::strerror(errno);
  ::close(fd);
  if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > max_bytes) {
    return path + " is too large (" + std::to_string(st.st_size) + " bytes)";
  }
  if (!S_ISREG(st.st_mode)) return "";  // a pipe or device: reading it could wait for ever
  std::string bytes;
  if (!ReadFileBytes(path, &bytes, max_bytes)) return path + " cannot be read";
  return "";
}

bool ReadTextStream(const std::string& path, std::string* out, size_t max_bytes) {
  std::string raw;
  if (!ReadFileBytes(path, &raw, max_bytes)) {
    out->clear();
    return false;
  }
  *out = FromTextStream(raw);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* reason) {
  return WriteFileSafely(FileSystem::Real(), path, bytes, reason);
}

bool WriteTextStreamAtomic(const std::string& path, std::string_view text, std::string* reason) {
  return WriteFileAtomic(path, ToTextStream(text), reason);
}

bool NextLine(std::string_view text, size_t* pos, std::string_view* line) {
  if (*pos >= text.size()) return false;
  const size_t end = text.find('\n', *pos);
  if (end == std::string_view::npos) {
    *line = text.substr(*pos);
    *pos = text.size();
  } else {
    *line = text.substr(*pos, end - *pos);
    *pos = end + 1;
  }
  return true;
}

bool LineReader::Next(std::string_view* line) {
  return NextLine(text_, &pos_, line);
}

}  // namespace kq
