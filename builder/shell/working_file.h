// Where the builder's working files ("bygtmp.dic", "anagram.txt", "verbs.txt") are named.
// Threads: the GUI thread (they read the configuration).
#pragma once

#include <string>
#include <string_view>

#include "builder/shell/app_state.h"

namespace kq {

// The path of the working file name, in the working folder (the folder the program started
// in).
std::string WorkingFile(const AppState& app, std::string_view name);

// The anagram search's verb list: the working file "verbs.txt" when it can be read, else the
// one shipped with the program (else the working file's name, which the search reports).
std::string VerbListFile(const AppState& app);

}  // namespace kq
