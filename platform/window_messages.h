// Registered window messages, finding a window by class and title, and blocking sends
// between programs: each findable window listens on a local socket named after its class and
// title in the user's runtime folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Message numbers handed out by name, as the system registers window messages: the same name
// (compared without regard to ASCII case) always gets the same number, from 0xC000 upward.
// One per program; not thread-safe (register at start-up, look up afterwards).
class MessageRegistry {
 public:
  static constexpr int kFirst = 0xC000;
  int Register(std::string_view name);
  // The registered name of a number, or "" when it was never handed out.
  std::string NameOf(int number) const;

 private:
  std::map<std::string, int> numbers_;  // keyed by the lower-case name
  std::map<int, std::string> names_;
};

// The socket path of the window of class cls and title title, in the user's runtime folder.
std::string WindowSocketPath(std::string_view cls, std::string_view title);

// One message as it travels: the registered name (UTF-8, no tab or newline) and two
// parameters; the receiver answers one integer.
struct WindowMessage {
  std::string name;
  uint64_t p1 = 0;
  uint64_t p2 = 0;
};

// A window that others can find and send to. The owner watches fd() for readability (the
// GUI with a socket notifier) and then calls ServeOne on its own thread.
class WindowEndpoint {
 public:
  using Handler = std::function<int64_t(const WindowMessage&)>;
  ~WindowEndpoint();
  WindowEndpoint(const WindowEndpoint&) = delete;
  WindowEndpoint& operator=(const WindowEndpoint&) = delete;

  // Listens as the window cls/title. A socket left behind by a window that is gone is
  // replaced; when another live window has the name, the new one takes it over (the look-up
  // then finds the newest). nullptr when the socket cannot be made.
  static std::unique_ptr<WindowEndpoint> Open(std::string_view cls, std::string_view title);

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Accepts one waiting sender, reads its message, calls handler and sends back its answer;
  // the sender is blocked meanwhile. A look-up (a connection without a message) is accepted
  // and closed. False when nothing was waiting or the sender went away.
  bool ServeOne(const Handler& handler);

 private:
  WindowEndpoint(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
  uint64_t inode_ = 0;  // the socket file this endpoint made
};

// Whether a window of class cls and title title is listening now.
bool FindWindow(std::string_view cls, std::string_view title);
// Sends the message and waits until the receiver has handled it; the receiver's answer, or
// nullopt when there is no such window or it went away before answering.
std::optional<int64_t> SendWindowMessage(std::string_view cls, std::string_view title,
                                         const WindowMessage& message);

}  // namespace kq
