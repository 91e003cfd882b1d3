// Starting other programs from the installer: helpers it waits for, packages it does not.
#pragma once

#include <string>
#include <vector>

namespace kq {

// Runs argv[0] (looked up in PATH when it has no '/') with the given arguments and waits for
// it. The exit status, or -1 when it could not be started.
int RunAndWait(const std::vector<std::string>& argv);

// Starts argv[0] in its own session and does not wait for it. False when it could not be
// started (missing, not executable).
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace kq
