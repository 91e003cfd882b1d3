// Measures the clue library on raw crosswords: how many words get an automatic clue of their own
// form, how many only a marked proposal, and whether any chosen clue equals its word, shares its
// stem or repeats in its puzzle.
//
//   clue_coverage [--list] DATA_FOLDER LANGUAGE RAW_FILE...
//
// --list prints every word with its chosen clue and where it came from.
// Prints one line per file and a total; exits 1 when a chosen clue breaks a rule.
#include <cstdio>
#include <set>
#include <string>

#include "builder/clues/clue_library.h"
#include "builder/clues/clue_text.h"
#include "builder/clues/raw_reader.h"

int main(int argc, char** argv) {
  using namespace kq::clues;
  const bool list = argc > 1 && std::string(argv[1]) == "--list";
  if (list) ++argv, --argc;
  if (argc < 4) {
    std::fprintf(stderr, "usage: clue_coverage [--list] DATA_FOLDER LANGUAGE RAW_FILE...\n");
    return 2;
  }
  ClueLibraryPlaces places;
  places.data_folder = argv[1];
  const int language = std::atoi(argv[2]);
  std::string error;
  auto library = ClueLibrary::Open(places, language, &error);
  if (!library) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  int words = 0, automatic = 0, proposals = 0, broken = 0;
  for (int a = 3; a < argc; ++a) {
    Puzzle puzzle;
    if (!ReadRawCrossword(argv[a], &puzzle, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    puzzle.language = language;
    ChooseClues(puzzle, *library, 1);
    int file_auto = 0, file_proposals = 0;
    std::set<std::string> seen;
    for (const PuzzleWord& w : puzzle.words) {
      const Clue& c = w.clue;
      if (c.origin == ClueOrigin::kThesaurus || c.origin == ClueOrigin::kUserFile) ++file_auto;
      if (c.origin == ClueOrigin::kProposal) ++file_proposals;
      if (list) {
        static const char* const kOrigins[] = {"open", "typed", "user", "thesaurus", "proposal"};
        std::printf("  %-12s %-10s %s\n", w.answer.c_str(), kOrigins[static_cast<int>(c.origin)],
                    c.text.c_str());
      }
      if (c.text.empty()) continue;
      const auto tokens = ClueTokens(language, c.text);
      std::string folded;
      for (const auto& t : tokens) folded += t + " ";
      if (SharesStem({w.answer}, tokens) || !seen.insert(folded).second) {
        std::printf("  RULE BROKEN: %s -> %s\n", w.answer.c_str(), c.text.c_str());
        ++broken;
      }
    }
    const int n = static_cast<int>(puzzle.words.size());
    std::printf("%s\t%d words\t%d automatic\t%d marked proposals\t%d open\n", argv[a], n, file_auto,
                file_proposals, n - file_auto - file_proposals);
    words += n;
    automatic += file_auto;
    proposals += file_proposals;
  }
  std::printf("TOTAL\t%d words\tautomatic %.1f%%\tautomatic or proposal %.1f%%\t%d broken\n", words,
              words ? 100.0 * automatic / words : 0.0,
              words ? 100.0 * (automatic + proposals) / words : 0.0, broken);
  return broken ? 1 : 0;
}
