// Local sockets behind the window look-up and the blocking sends.
#include "platform/window_messages.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/user_folders.h"

namespace kq {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A file-name-safe form of any text: letters and digits stay, every other byte is %XX.
std::string Escape(std::string_view s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool FillAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  if (path.size() >= sizeof addr->sun_path) return false;
  std::memcpy(addr->sun_path, path.data(), path.size());
  return true;
}

int Connect(const std::string& path) {
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = ::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads up to and without the first newline; false at end of stream before one.
bool ReadLine(int fd, std::string* line) {
  line->clear();
  char c;
  for (;;) {
    ssize_t n = ::recv(fd, &c, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    if (line->size() > 4096) return false;
    *line += c;
  }
}

}  // namespace

int MessageRegistry::Register(std::string_view name) {
  const std::string key = Lower(name);
  auto it = numbers_.find(key);
  if (it != numbers_.end()) return it->second;
  const int number = kFirst + static_cast<int>(numbers_.size());
  numbers_[key] = number;
  names_[number] = std::string(name);
  return number;
}

std::string MessageRegistry::NameOf(int number) const {
  auto it = names_.find(number);
  return it == names_.end() ? std::string() : it->second;
}

std::string WindowSocketPath(std::string_view cls, std::string_view title) {
  return UserRuntimeFolder() + "/" + Escape(cls) + "." + Escape(title);
}

WindowEndpoint::~WindowEndpoint() {
  ::close(fd_);
  // Only the socket this endpoint made goes; a newer window of the same name keeps its own.
  struct stat st;
  if (::stat(path_.c_str(), &st) == 0 && st.st_ino == inode_) ::unlink(path_.c_str());
}

std::unique_ptr<WindowEndpoint> WindowEndpoint::Open(std::string_view cls, std::string_view title) {
  const std::string path = WindowSocketPath(cls, title);
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return nullptr;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return nullptr;
  }
  auto endpoint = std::unique_ptr<WindowEndpoint>(new WindowEndpoint(fd, path));
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) endpoint->inode_ = st.st_ino;
  return endpoint;
}

bool WindowEndpoint::ServeOne(const Handler& handler) {
  int conn = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (conn < 0) return false;
  // The sender writes its whole message at once; read it blocking, but never wait long for a
  // sender that connected and said nothing.
  timeval tv{5, 0};
  ::setsockopt(conn, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  int fl = ::fcntl(conn, F_GETFL);
  ::fcntl(conn, F_SETFL, fl & ~O_NONBLOCK);
  std::string line;
  bool ok = ReadLine(conn, &line);
  if (ok) {
    WindowMessage m;
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) {
      ok = false;
    } else {
      m.name = line.substr(0, t1);
      m.p1 = std::strtoull(line.c_str() + t1 + 1, nullptr, 10);
      m.p2 = std::strtoull(line.c_str() + t2 + 1, nullptr, 10);
      const int64_t answer = handler(m);
      ok = WriteAll(conn, std::to_string(answer) + "\n");
    }
  }
  ::close(conn);
  return ok;
}

bool FindWindow(std::string_view cls, std::string_view title) {
  int fd = Connect(WindowSocketPath(cls, title));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<int64_t> SendWindowMessage(std::string_view cls, std::string_view title,
                                         const WindowMessage& message) {
  int fd = Connect(WindowSocketPath(cls, title));
  if (fd < 0) return std::nullopt;
  std::string line =
      message.name + "\t" + std::to_string(message.p1) + "\t" + std::to_string(message.p2) + "\n";
  std::optional<int64_t> answer;
  std::string reply;
  if (WriteAll(fd, line) && ReadLine(fd, &reply)) answer = std::strtoll(reply.c_str(), nullptr, 10);
  ::close(fd);
  return answer;
}

}  // namespace kq
