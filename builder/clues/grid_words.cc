// The words of a puzzle's grid.
#include "builder/clues/grid_words.h"

#include <algorithm>
#include <cstddef>

namespace kq::clues {
namespace {

// Appends the UTF-8 form of one code point.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Scans lines (rows for across, columns for down) and appends every run of two or more
// letters, in reading order of their first letters.
void AddRuns(const Puzzle& puzzle, Direction direction, std::vector<PuzzleWord>& words) {
  const bool across = direction == Direction::kAcross;
  const int lines = across ? puzzle.height : puzzle.width;
  const int along = across ? puzzle.width : puzzle.height;
  std::vector<PuzzleWord> found;
  for (int line = 0; line < lines; ++line) {
    int i = 0;
    while (i < along) {
      auto pos = [&](int k) { return across ? CellPos{k, line} : CellPos{line, k}; };
      if (!puzzle.IsLetter(pos(i))) {
        ++i;
        continue;
      }
      int end = i;
      while (end < along && puzzle.IsLetter(pos(end))) ++end;
      if (end - i >= 2) {
        PuzzleWord word;
        word.direction = direction;
        word.start = pos(i);
        word.length = end - i;
        for (int k = i; k < end; ++k) AppendUtf8(puzzle.At(pos(k)), word.answer);
        found.push_back(std::move(word));
      }
      i = end;
    }
  }
  // Down words were found column by column; reading order is row by row.
  if (!across) {
    std::stable_sort(found.begin(), found.end(), [](const PuzzleWord& a, const PuzzleWord& b) {
      return a.start.y != b.start.y ? a.start.y < b.start.y : a.start.x < b.start.x;
    });
  }
  for (auto& w : found) words.push_back(std::move(w));
}

}  // namespace

std::vector<PuzzleWord> FindWords(const Puzzle& puzzle) {
  std::vector<PuzzleWord> words;
  if (puzzle.width <= 0 || puzzle.height <= 0 ||
      puzzle.cells.size() != static_cast<std::size_t>(puzzle.width) * puzzle.height) {
    return words;
  }
  AddRuns(puzzle, Direction::kAcross, words);
  AddRuns(puzzle, Direction::kDown, words);
  return words;
}

}  // namespace kq::clues
