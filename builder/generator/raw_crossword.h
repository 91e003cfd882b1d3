// Raw crossword files: their names in the output folder and their text layout.
#pragma once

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

}  // namespace kq
