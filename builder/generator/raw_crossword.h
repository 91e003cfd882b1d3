// Raw crossword files: their names in the output folder and their text layout.
#pragma once

#include <optional>
#include <string>

#include "builder/model/simpelarr.h"
#include "platform/prompter.h"

namespace kq {

// The text of a raw crossword: "%d\t%d\n" with width and height, then every row's width
// characters and "\n" ('#' clue cells, letters, a space where nothing was filled).
std::string RawCrosswordText(const Simpelarr& grid);

// The name "x%d_%3.3d.%3.3d" (width, counter, height) for one counter value.
std::string RawName(int width, int counter, int height);

// The first name, counting up from name_counter, under which folder holds neither a file nor
// a folder; name_counter ends one past the counter of that name (it is never reset).
std::string NextRawName(const Simpelarr& grid, int& name_counter, const std::string& folder = ".");

// Writes the raw crossword (CR LF line ends) as folder/name. When it cannot be created, shows
// the name as text with caption "Ungültiger Dateiname" and answers false.
bool WriteRawCrossword(const Simpelarr& grid, const std::string& name, Prompter& prompter,
                       const std::string& folder = ".");

// Writes the raw crossword under the next free name, counting up from name_counter as
// NextRawName does, and answers that name. The name is claimed atomically: a name another run
// (another process) takes at the same moment is never overwritten, the next one is tried
// instead; the file appears whole. When the file cannot be made, shows the name with caption
// "Ungültiger Dateiname" (unless *reason is given: then the reason, naming the file, goes
// there for the caller to report) and answers nothing.
std::optional<std::string> WriteNextRawCrossword(const Simpelarr& grid, int& name_counter,
                                                 Prompter& prompter, const std::string& folder,
                                                 std::string* reason = nullptr);

}  // namespace kq
