// The clue-cell layout: every word gets a clue cell next to its first letter, with an arrow,
// at most two clues per cell. Called on any thread; works on the value it is given.
#pragma once

#include <string>
#include <vector>

#include "builder/clues/puzzle.h"

namespace kq::clues {

struct LayoutProblem {
  enum class Kind { kNoClueCell, kCellOverfull } kind = Kind::kNoClueCell;
  int word = -1;     // index into Puzzle::words of the word left without a clue cell
  CellPos where;     // the word's first letter, or the overfull clue cell
  std::string text;  // German, names the position (columns and rows counted from 1)
};

struct LayoutResult {
  std::vector<LayoutProblem> problems;
  int bent_arrows = 0;
  int shared_cells = 0;      // clue cells holding two clues
  int empty_clue_cells = 0;  // clue cells holding none
  bool ok() const { return problems.empty(); }
};

// Gives every word of puzzle.words a clue cell next to its first letter and sets its
// placement. The candidates of an across word are the clue cell left of it (kRight), above its
// first letter (kDownThenRight) and below it (kUpThenRight); of a down word the cell above it
// (kDown), left of its first letter (kRightThenDown) and right of it (kLeftThenDown). A cell
// takes at most two clues. The assignment is one optimal choice (a min-cost flow from the
// words to the cells): as many words placed as possible, then as few bent arrows as possible,
// then as few shared cells as possible, then each word's earlier candidate in the order above.
// Remaining ties are broken by the fixed order of the search, so the same grid always gives
// the same layout.
//
// Halves: a cell with one clue gives it the whole cell (kFull). In a shared cell the clue
// whose word starts higher up takes the top half (the word beside or below the cell keeps its
// arrow leaving from the side nearer to it); when both start in the same row, the across
// clue takes the top half, and of two clues of one direction the earlier word.
//
// Words that cannot be placed keep no placement and are each named in the result's problems,
// German texts with positions as (column,row) counted from 1: a word with no clue cell around
// its first letter (kNoClueCell, where = its first letter), or a word whose clue cells are all
// taken twice, as the cell that would need a third clue (kCellOverfull, where = that cell:
// its straight cell when it has one). A puzzle whose cells do not match its size gets no
// layout and no figures.
LayoutResult LayOutClues(Puzzle& puzzle);

}  // namespace kq::clues
