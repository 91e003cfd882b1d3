// posix_spawn behind StartProgram and OpenWithDesktop.
#include "platform/program_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace kq {

int StartProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::string& folder) {
  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  const bool search = program.find('/') == std::string::npos;
  const int rc = search
                     ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                     : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? static_cast<int>(pid) : -1;
}

bool ProgramEnded(int pid) {
  int status = 0;
  const pid_t r = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
  return r == pid || r < 0;
}

void ReapWhenEnded(int pid) {
  if (pid <= 0) return;
  std::thread([pid] {
    int status = 0;
    while (::waitpid(static_cast<pid_t>(pid), &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::string DesktopOpener() {
  const char* own = std::getenv("KQ_OPEN_COMMAND");
  return own && *own ? own : "xdg-open";
}

bool OpenWithDesktop(const std::string& path) {
  const int pid = StartProgram(DesktopOpener(), {path});
  if (pid <= 0) return false;
  ReapWhenEnded(pid);
  return true;
}

}  // namespace kq
