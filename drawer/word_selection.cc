// Selecting words by cell and by direction.
#include "drawer/word_selection.h"

#include <algorithm>

namespace kq {
namespace {

// The word of direction dir that contains cell, or -1.
int WordThrough(const clues::Puzzle& puzzle, clues::CellPos cell, clues::Direction dir) {
  for (size_t i = 0; i < puzzle.words.size(); ++i) {
    const clues::PuzzleWord& w = puzzle.words[i];
    if (w.direction != dir) continue;
    const bool across = dir == clues::Direction::kAcross;
    const int along = across ? cell.x - w.start.x : cell.y - w.start.y;
    const bool same_line = across ? cell.y == w.start.y : cell.x == w.start.x;
    if (same_line && along >= 0 && along < w.length) return static_cast<int>(i);
  }
  return -1;
}

clues::Direction Other(clues::Direction d) {
  return d == clues::Direction::kAcross ? clues::Direction::kDown : clues::Direction::kAcross;
}

}  // namespace

std::vector<int> WordsAtCell(const clues::Puzzle& puzzle, clues::CellPos cell) {
  std::vector<int> found;
  if (puzzle.IsLetter(cell)) {
    for (clues::Direction d : {clues::Direction::kAcross, clues::Direction::kDown}) {
      const int w = WordThrough(puzzle, cell, d);
      if (w >= 0) found.push_back(w);
    }
    return found;
  }
  for (size_t i = 0; i < puzzle.words.size(); ++i) {
    const auto& placement = puzzle.words[i].placement;
    if (placement && placement->clue_cell == cell) found.push_back(static_cast<int>(i));
  }
  std::stable_sort(found.begin(), found.end(), [&](int a, int b) {
    return puzzle.words[a].placement->half < puzzle.words[b].placement->half;
  });
  return found;
}

int NextCandidate(const std::vector<int>& candidates, int current) {
  if (candidates.empty()) return -1;
  const auto at = std::find(candidates.begin(), candidates.end(), current);
  if (at == candidates.end() || at + 1 == candidates.end()) return candidates.front();
  return *(at + 1);
}

int WordInDirection(const clues::Puzzle& puzzle, int current, int dx, int dy) {
  if (puzzle.words.empty()) return -1;
  if (current < 0 || current >= static_cast<int>(puzzle.words.size())) return 0;
  const clues::PuzzleWord& from = puzzle.words[static_cast<size_t>(current)];
  clues::CellPos cell = from.start;
  while (true) {
    cell = {cell.x + dx, cell.y + dy};
    if (!puzzle.Inside(cell)) return current;
    if (!puzzle.IsLetter(cell)) continue;
    int w = WordThrough(puzzle, cell, from.direction);
    if (w == current) continue;
    if (w < 0) w = WordThrough(puzzle, cell, Other(from.direction));
    if (w >= 0 && w != current) return w;
  }
}

}  // namespace kq
