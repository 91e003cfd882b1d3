// The words of a puzzle's grid: every run of two or more letter cells in a row or a column.
// Called on any thread; works on the value it is given.
#pragma once

#include <vector>

#include "builder/clues/puzzle.h"

namespace kq::clues {

// The words of a grid: every run of two or more letter cells; across words in reading order,
// then down words in reading order. A clue cell, an empty cell or the grid's edge ends a run;
// a single letter between two of them is no word. Answers are the letters in UTF-8; clue and
// placement are left empty.
std::vector<PuzzleWord> FindWords(const Puzzle& puzzle);

}  // namespace kq::clues
