// libFuzzer harness for raw crosswords and what finishing makes of them: any bytes must read
// without fault or refuse with a reason; a grid read must lay out soundly (every placed clue
// in a clue cell next to its word's first letter, at most two a cell, in different halves),
// take a solution word from its own letters, and come back equal through ipuz.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "builder/clues/ipuz.h"
#include "builder/clues/layout.h"
#include "builder/clues/raw_reader.h"
#include "builder/clues/solution_word.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kq::clues;
  Puzzle puzzle;
  std::string error;
  if (!PuzzleFromRawText(kq::fuzz::AsText(data, size), &puzzle, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (puzzle.cells.size() != static_cast<size_t>(puzzle.width) * puzzle.height) std::abort();

  const LayoutResult layout = LayOutClues(puzzle);
  std::map<CellPos, std::vector<Half>> halves;
  size_t placed = 0;
  for (const PuzzleWord& w : puzzle.words) {
    if (w.length < 2) std::abort();
    if (!w.placement) continue;
    ++placed;
    const CellPos c = w.placement->clue_cell;
    if (!puzzle.IsClueCell(c)) std::abort();
    const int dx = c.x - w.start.x;
    const int dy = c.y - w.start.y;
    if (dx * dx + dy * dy != 1) std::abort();
    halves[c].push_back(w.placement->half);
  }
  for (const auto& [cell, hs] : halves) {
    if (hs.size() > 2) std::abort();
    if (hs.size() == 2 && (hs[0] == hs[1] || hs[0] == Half::kFull || hs[1] == Half::kFull)) {
      std::abort();
    }
  }
  if (placed + layout.problems.size() != puzzle.words.size()) std::abort();

  // A solution word spelled from the first letters of across words (distinct cells) fits.
  std::string word;
  int letters = 0;
  for (const PuzzleWord& w : puzzle.words) {
    if (w.direction != Direction::kAcross || letters == 6) continue;
    size_t n = 1;
    while (n < w.answer.size() && (static_cast<unsigned char>(w.answer[n]) & 0xC0) == 0x80) ++n;
    word += w.answer.substr(0, n);
    ++letters;
  }
  if (!PlaceSolutionWord(puzzle, word, size)) std::abort();

  Puzzle back;
  if (!ReadIpuz(WriteIpuz(puzzle), &back, &error) || !(back == puzzle)) std::abort();
  return 0;
}
