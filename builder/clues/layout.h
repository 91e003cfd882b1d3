// The clue-cell layout: every word gets a clue cell next to its first letter, with an arrow,
// at most two clues per cell. Called on any thread; works on the value it is given.
#pragma once

#include <string>
#include <vector>

#include "builder/clues/puzzle.h"

namespace kq::clues {

struct LayoutProblem {
  enum class Kind { kNoClueCell, kCellOverfull } kind = Kind::kNoClueCell;
  int word = -1;     // index into Puzzle::words (kNoClueCell), else -1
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
// takes at most two clues. The assignment is one optimal choice: as many words placed as
// possible, then as few bent arrows as possible, then as few shared cells as possible; ties
// go to the earlier word and the earlier candidate in the order above, so the result is the
// same for the same grid.
//
// Halves: a cell with one clue gives it the whole cell (kFull). In a shared cell the clue
// whose word starts higher up takes the top half (the word beside or below the cell keeps its
// arrow leaving from the side nearer to it); when both start in the same row, the across
// clue takes the top half, and of two clues of one direction the earlier word.
//
// Words that cannot be placed keep no placement and are named in the result's problems: a
// word with no clue cell around its first letter (kNoClueCell), and for each clue cell whose
// neighbours would need it three times or more, the cell (kCellOverfull) together with the
// words that were left out there.
LayoutResult LayOutClues(Puzzle& puzzle);

}  // namespace kq::clues
