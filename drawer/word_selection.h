// Which word a click or a key selects on the finishing table. Threads: any; pure functions of
// the puzzle value.
#pragma once

#include <vector>

#include "builder/clues/puzzle.h"

namespace kq {

// The words a click on cell selects, in the order successive clicks go through them: on a
// letter its across word, then its down word; on a clue cell the words whose clue it holds,
// top half first.
std::vector<int> WordsAtCell(const clues::Puzzle& puzzle, clues::CellPos cell);

// The word a click selects among candidates: the one after current when current is among them
// (a second click switches), else the first; -1 when there are none.
int NextCandidate(const std::vector<int>& candidates, int current);

// The word an arrow key selects from current: going from its first letter by (dx, dy) cell by
// cell to the nearest letter whose word in current's direction (else in the other) is another
// word. current itself when there is none that way; with no current word, the first word.
int WordInDirection(const clues::Puzzle& puzzle, int current, int dx, int dy);

}  // namespace kq
