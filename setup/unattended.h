// The installer without pages: the same choices and run with the pages' default answers.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kq::setup {

// setup --unattended [--target DIR] [--group NAME] [--type N] [--medium DIR]
// Without --type the choices are those of the pages' forward path (welcome, destination,
// program group, ready: the builder alone); --type N takes setup type N (0 Typical,
// 1 Custom with every box checked, 2 Compact) with the setup-type page's space check.
// --target is the install folder (its parent the base folder, its last level the name);
// --medium the medium folder (default: the installer's own folder). Questions are answered
// with their default button (a changed dictionary is replaced) and printed to err with every
// message; progress lines go to out. Answers the exit code: 0 installed, 1 stopped by a copy
// error or the space check, 2 usage.
int RunUnattended(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// Whether args ask for the unattended mode.
bool WantsUnattended(const std::vector<std::string>& args);

}  // namespace kq::setup
