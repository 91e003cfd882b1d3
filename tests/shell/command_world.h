// A small world for the shell's command tests: a temporary folder the program starts in, an
// application state and a scripted port.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "builder/shell/app_state.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/registry.h"
#include "scripted_port.h"

namespace kq::test {

// Gives each command test its own temporary folder, file-backed registry and AppState, whose start
// folder is that folder and whose messages go to the ScriptedPort. A static counter joined with
// the process id names each world apart from the others. The helpers read and write files by name
// inside the folder and format shown messages for comparison. The destructor drops the AppState
// before removing the folder, ignoring removal errors, and copying is deleted.
class CommandWorld {
 public:
  CommandWorld() {
    static int made = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("kq_shell_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    registry_ = std::make_unique<Registry>(Path("registry"));
    app_ = std::make_unique<AppState>(
        AppServices{port.messages, clock_, keys_, *registry_, root_.string()}, 1);
  }
  ~CommandWorld() {
    // The AppState is destroyed before its folder is deleted.
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  CommandWorld(const CommandWorld&) = delete;
  CommandWorld& operator=(const CommandWorld&) = delete;

  AppState& app() { return *app_; }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // The messages shown so far as "caption: text".
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : port.messages.messages()) out.push_back(m.caption + ": " + m.text);
    return out;
  }

  // Declared before the private members, so it is built before the AppState that sends messages to
  // it and destroyed after it.
  ScriptedPort port;

 private:
  std::filesystem::path root_;
  FakeClock clock_;
  NoKeys keys_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<AppState> app_;
};

}  // namespace kq::test
