// Test helper: runs a check without root's rights, so that folder permissions apply.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kq::testing_support {

// Runs check as user and group 65534 in a child process when the test runs as root, else
// directly; answers whether check returned true.
inline bool AsOrdinaryUser(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kq::testing_support
