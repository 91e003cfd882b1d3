// Program start with posix_spawn.
#include "platform/detached_command.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kq {
namespace {
int Spawn(const std::vector<std::string>& argv, bool new_session, pid_t* pid) {
  if (argv.empty()) return EINVAL;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
#ifdef POSIX_SPAWN_SETSID
  if (new_session) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
#endif
  const int rc = argv[0].find('/') == std::string::npos
                     ? ::posix_spawnp(pid, args[0], nullptr, &attr, args.data(), environ)
                     : ::posix_spawn(pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  return rc;
}
}  // namespace

int RunAndWait(const std::vector<std::string>& argv) {
  pid_t pid;
  if (Spawn(argv, false, &pid) != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return code == 127 ? -1 : code;  // 127: the child could not exec
  }
  return -1;
}

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty() ||
      (argv[0].find('/') != std::string::npos && ::access(argv[0].c_str(), X_OK) != 0)) {
    return false;
  }
  pid_t pid;
  return Spawn(argv, true, &pid) == 0;
}

}  // namespace kq
