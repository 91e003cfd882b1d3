// Names matched as the Windows file dialogs and DIR match them, and the files of a folder that
// such a pattern takes.
#pragma once

#include <string>
#include <vector>

namespace kq {

// Whether name matches pattern by the Windows rules: the parts before and after the last '.'
// are matched on their own (a pattern without '.' takes the whole name), '*' stands for any
// run of characters, '?' for one character or, at the end of a part, for none; letters in
// any case. "*" and "*.*" take every name.
bool WindowsNameMatch(const std::string& pattern, const std::string& name);

// The ordinary files of folder ("" is the working folder; links count as what they point
// to; hidden ones, whose names begin with '.', left out) whose names pattern matches by
// WindowsNameMatch. Sorted by name; empty when the folder cannot be read.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& pattern);

}  // namespace kq
