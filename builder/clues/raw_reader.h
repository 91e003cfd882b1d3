// Reads a raw crossword, the builder's output ("%d\t%d" then the grid rows), into a puzzle.
// Called on any thread; touches no state but the file it reads.
#pragma once

#include <string>
#include <string_view>

#include "builder/clues/puzzle.h"

namespace kq::clues {

// Largest raw crossword accepted, in bytes and in cells along a side.
inline constexpr std::size_t kMaxRawCrosswordBytes = std::size_t{1} << 20;
inline constexpr int kMaxRawSide = 50;

// A raw crossword's text as the builder writes it: a first line "width<TAB>height", then
// height rows of width characters in cp1252 ('#' a clue cell, the space an empty cell, any
// other byte a letter), LF or CR LF line ends. Fills *out with the cells (letters upper case)
// and its words (FindWords). Answers false with a German reason in *error on bad input (a
// missing or impossible size, too few rows, a row of the wrong length, a control byte); *out
// is then unchanged.
bool PuzzleFromRawText(std::string_view bytes, Puzzle* out, std::string* error);

// Reads the raw crossword file at path as above; *error names the file and the reason.
bool ReadRawCrossword(const std::string& path, Puzzle* out, std::string* error);

}  // namespace kq::clues
