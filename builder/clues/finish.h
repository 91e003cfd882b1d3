// Finishing a puzzle without a person: its words, clues from the clue library, a clue cell
// and arrow for every word, and a solution word. The pipeline behind kq finish; the
// finishing table runs the same steps one by one.
#pragma once

#include <cstdint>
#include <string>

#include "builder/clues/clue_library.h"
#include "builder/clues/layout.h"
#include "builder/clues/puzzle.h"

namespace kq::clues {

struct FinishOptions {
  int language = 2;            // the builder's language number (clue database, hyphenation)
  std::uint64_t seed = 1;      // decides among equally good clues and solution words
  std::string solution_word;   // UTF-8; empty: keep the puzzle's, else choose one
  std::string user_clue_file;  // the person's clue file; empty: DefaultUserClueFile()
};

struct FinishSummary {
  int words = 0;
  int clued_automatically = 0;  // given a clue that fits the word's form by this run
  int left_open = 0;            // words without such a clue (blank in print)...
  int marked = 0;               // ...of them carrying a marked proposal to be checked
  int bent_arrows = 0;
  int shared_cells = 0;       // clue cells holding two clues
  std::string solution_word;  // empty when the grid took none
};

// Finishes puzzle in place: the words (found from the cells when it has none), clues for the
// words without one (library may be null: then they stay open), the clue-cell layout (kept
// when every word has its clue cell already, as a puzzle read from ipuz has), and the solution
// word (options.solution_word, else the puzzle's own, else one chosen from the library's
// candidates; none when the grid takes none). Words left open are no failure: they are
// counted. Answers false with *error (German, naming the words and their positions) when a
// word gets no clue cell or a clue cell would need three clues, or when the given solution
// word does not fit into the grid; *layout then holds the problems.
// Runs on any thread; touches nothing but its arguments.
bool FinishPuzzle(Puzzle& puzzle, const ClueLibrary* library, const FinishOptions& options,
                  FinishSummary* summary, LayoutResult* layout, std::string* error);

// The letters of a word typed by a person, in upper case (UTF-8; the letters of Latin-1).
std::string UpperCaseWord(std::string_view word);

}  // namespace kq::clues
