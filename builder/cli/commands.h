// The kq commands, each given the words after its name; each answers the exit code
// (0 done, 1 failed, 2 usage error).
#pragma once

#include <string>

#include "builder/cli/args.h"

namespace kq::cli {

// The usage text of each command, shown by --help and after a usage error.
extern const char kModelUsage[];
extern const char kGrepUsage[];
extern const char kDictUsage[];
extern const char kWalkUsage[];
extern const char kFillUsage[];
extern const char kGenerateUsage[];
extern const char kAnagramUsage[];
extern const char kFinishUsage[];

int RunModelCommand(const Argv& argv);
int RunGrepCommand(const Argv& argv);
int RunDictCommand(const Argv& argv);
int RunWalkCommand(const Argv& argv);
int RunFillCommand(const Argv& argv);
int RunGenerateCommand(const Argv& argv);
int RunAnagramCommand(const Argv& argv);
int RunFinishCommand(const Argv& argv);

// Text typed on the terminal (UTF-8) in the builder's code page; bytes that are no UTF-8
// are taken as they are.
std::string FromTerminal(const std::string& text);
// Code-page text for the terminal (UTF-8).
std::string ForTerminal(const std::string& text);

}  // namespace kq::cli
