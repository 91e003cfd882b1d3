// The puzzle being finished: a raw crossword's grid with its words, their clues, the clue-cell
// layout and the solution word. One value from the raw crossword to the printed page; the ipuz
// reader and writer map it both ways. Texts are UTF-8; grid cells are Unicode code points.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq::clues {

struct CellPos {
  int x = 0;  // column, 0 at the left
  int y = 0;  // row, 0 at the top
  auto operator<=>(const CellPos&) const = default;
};

enum class Direction : std::uint8_t { kAcross, kDown };

// The arrow from a clue cell to the first letter of its word. Straight arrows: the clue cell
// lies before the word (left of an across word, above a down word). Bent arrows: the clue cell
// lies beside the first letter and the arrow turns into the word's direction.
enum class Arrow : std::uint8_t {
  kRight,          // across word, clue cell to its left
  kDown,           // down word, clue cell above it
  kDownThenRight,  // across word, clue cell above its first letter
  kUpThenRight,    // across word, clue cell below its first letter
  kRightThenDown,  // down word, clue cell left of its first letter
  kLeftThenDown,   // down word, clue cell right of its first letter
};

// Which part of its clue cell a clue takes: the whole cell, or one half of a shared cell.
enum class Half : std::uint8_t { kFull, kTop, kBottom };

struct Placement {
  CellPos clue_cell;
  Arrow arrow = Arrow::kRight;
  Half half = Half::kFull;
  auto operator<=>(const Placement&) const = default;
};

// Where a word's clue came from; decides how the finishing table shows it.
enum class ClueOrigin : std::uint8_t {
  kNone,       // no clue yet (printed blank)
  kTyped,      // typed by the person in the finishing table
  kUserFile,   // from the person's own clue file
  kThesaurus,  // chosen automatically from the clue database, fits the word's form
  kProposal,   // offered through a base form of an inflected word: to be checked (marked)
};

struct Clue {
  std::string text;  // empty when there is none
  ClueOrigin origin = ClueOrigin::kNone;
  bool operator==(const Clue&) const = default;
  // A proposal the person has not confirmed yet: shown marked, never printed unmarked.
  bool marked() const { return origin == ClueOrigin::kProposal; }
};

// A word: a run of two or more letter cells in one row or column.
struct PuzzleWord {
  Direction direction = Direction::kAcross;
  CellPos start;                       // its first letter
  int length = 0;                      // letters, at least 2
  std::string answer;                  // the letters, UTF-8, upper case
  Clue clue;                           // the chosen clue
  std::optional<Placement> placement;  // its clue cell, once laid out
  bool operator==(const PuzzleWord&) const = default;

  // The cell of letter i (0-based).
  CellPos Cell(int i) const {
    return direction == Direction::kAcross ? CellPos{start.x + i, start.y}
                                           : CellPos{start.x, start.y + i};
  }
};

// The solution word ("Lösungswort"): letter i of word stands in cells[i]; the cells are marked
// and numbered 1.. in the grid and boxes below the grid take the word.
struct SolutionWord {
  std::string word;  // UTF-8, upper case; empty when the puzzle has none
  std::vector<CellPos> cells;
  bool operator==(const SolutionWord&) const = default;
};

inline constexpr char32_t kClueCell = U'#';
inline constexpr char32_t kEmptyCell = U' ';

struct Puzzle {
  int width = 0;
  int height = 0;
  std::vector<char32_t> cells;    // row-major: a letter, kClueCell, or kEmptyCell
  int language = 2;               // the builder's language number
  std::vector<PuzzleWord> words;  // across words in reading order, then down words in reading order
  SolutionWord solution;
  std::string title;
  bool operator==(const Puzzle&) const = default;

  char32_t At(CellPos p) const { return cells[static_cast<std::size_t>(p.y) * width + p.x]; }
  bool Inside(CellPos p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
  bool IsLetter(CellPos p) const { return Inside(p) && At(p) != kClueCell && At(p) != kEmptyCell; }
  bool IsClueCell(CellPos p) const { return Inside(p) && At(p) == kClueCell; }
};

}  // namespace kq::clues
