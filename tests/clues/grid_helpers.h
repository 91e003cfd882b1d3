// Small puzzles drawn as rows of text for the clue tests: '#' a clue cell, ' ' an empty cell,
// any other character (ASCII) a letter.
#pragma once

#include <string>
#include <vector>

#include "builder/clues/grid_words.h"
#include "builder/clues/puzzle.h"

namespace kq::clues::test {

inline Puzzle GridFromRows(const std::vector<std::string>& rows) {
  Puzzle p;
  p.height = static_cast<int>(rows.size());
  p.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& row : rows) {
    for (char c : row) p.cells.push_back(static_cast<char32_t>(static_cast<unsigned char>(c)));
  }
  p.words = FindWords(p);
  return p;
}

}  // namespace kq::clues::test
