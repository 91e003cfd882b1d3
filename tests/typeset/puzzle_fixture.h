// A small finished puzzle for the typesetting tests: 4 by 3, a clue cell shared by two clues
// (one with a bent arrow), a clue cell without clues, and a solution word of three letters.
//
//   # # # #
//   # R O T
//   # A X E
#pragma once

#include <string>

#include "builder/clues/puzzle.h"

namespace kq::typeset::testing {

inline clues::Puzzle SmallPuzzle() {
  using namespace clues;
  Puzzle p;
  p.width = 4;
  p.height = 3;
  p.title = "Probe";
  const std::u32string rows =
      U"####"
      U"#ROT"
      U"#AXE";
  p.cells.assign(rows.begin(), rows.end());
  auto word = [](Direction d, CellPos start, const char* answer, const char* clue,
                 Placement placement) {
    PuzzleWord w;
    w.direction = d;
    w.start = start;
    w.answer = answer;
    w.length = static_cast<int>(w.answer.size());
    w.clue = {clue, ClueOrigin::kThesaurus};
    w.placement = placement;
    return w;
  };
  p.words = {
      word(Direction::kAcross, {1, 1}, "ROT", "Farbe der Liebe",
           {{1, 0}, Arrow::kDownThenRight, Half::kTop}),
      word(Direction::kAcross, {1, 2}, "AXE", "Beil (englisch)",
           {{0, 2}, Arrow::kRight, Half::kFull}),
      word(Direction::kDown, {1, 1}, "RA", "Sonnengott", {{1, 0}, Arrow::kDown, Half::kBottom}),
      word(Direction::kDown, {2, 1}, "OX", "englisches Rind", {{2, 0}, Arrow::kDown, Half::kFull}),
      word(Direction::kDown, {3, 1}, "TE", "Tellur (Zeichen)", {{3, 0}, Arrow::kDown, Half::kFull}),
  };
  p.solution.word = "TAX";
  p.solution.cells = {{3, 1}, {1, 2}, {2, 2}};
  return p;
}

}  // namespace kq::typeset::testing
