// The clue library of a language: its clue database, the person's own clue file, stems of
// inflected forms, and the ranking that turns them into clue proposals for a word.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "builder/clues/puzzle.h"

namespace kq {
class FileSystem;
}

namespace kq::clues {

// Where the library finds its files.
struct ClueLibraryPlaces {
  std::string data_folder;  // holds the clue databases (the bundled data's clues/ folder)
  std::string
      user_clue_file;  // the person's own clues, UTF-8 "WORT<TAB>Hinweis" lines; may not exist yet
  std::string hunspell_folder;  // e.g. /usr/share/hunspell; may be empty (no stemming beyond the
                                // stem table)
};

struct ClueProposal {
  std::string text;   // UTF-8
  ClueOrigin origin;  // kUserFile, kThesaurus (fits the word's form) or kProposal (via a base form:
                      // marked)
  bool operator==(const ClueProposal&) const = default;
};

// Threads: Open may run on any thread. The const operations may be called from several threads
// at once; AddUserClue must not run alongside any other call on the same library.
class ClueLibrary {
 public:
  // Opens the clue database of a language number (0, 2, 3, 4, 5, 9, 10) in places.data_folder
  // (ClueDatabaseName; it holds the stem table) and the user's clue file (when it exists). The
  // Hunspell dictionary of places.hunspell_folder is loaded only when a word the database does
  // not know is asked for, and its absence is no error.
  // nullptr and *error (naming the file and the reason) when the database is missing or damaged,
  // or the user's clue file exists but cannot be read. Damaged lines of the user's clue file are
  // skipped (see user_clue_warnings()).
  static std::unique_ptr<ClueLibrary> Open(const ClueLibraryPlaces& places, int language,
                                           std::string* error);
  ~ClueLibrary();
  ClueLibrary(const ClueLibrary&) = delete;
  ClueLibrary& operator=(const ClueLibrary&) = delete;

  int language() const;

  // Ranked proposals for an answer (UTF-8, upper case, crossword spelling), best first: the
  // user's clues, then clues that fit the word's form (plain synonyms, then usage-marked ones,
  // then broader terms; one-word before several words; shorter first), then marked proposals
  // found through base forms, ranked the same way.
  // Never the word itself, a clue sharing its stem (SharesStem, or a clue word whose base forms
  // in the stem table are among the word's stems), or the same text twice.
  std::vector<ClueProposal> Proposals(std::string_view answer) const;

  // Words of the clue database that may serve as solution words (5 to 12 letters), in a fixed
  // order.
  std::vector<std::string> SolutionWordCandidates() const;

  // Appends a typed clue to the user's clue file (made, with its folder, when missing) and to
  // the proposals. The file is replaced safely: on a failed write it stays as it was, and the
  // answer is false with *error naming the file and the reason. An empty answer or text, or one
  // holding a tab or line break, is refused.
  bool AddUserClue(std::string_view answer, std::string_view text, std::string* error);
  // The same through a given file system (tests inject faults through it).
  bool AddUserClue(std::string_view answer, std::string_view text, FileSystem& fs,
                   std::string* error);

  // One line per damaged line of the user's clue file that Open skipped (file, line, reason).
  const std::vector<std::string>& user_clue_warnings() const;

  struct Impl;

 private:
  // A proposal with what ranks it (user clues rank -1) and its words in crossword spelling.
  struct Ranked {
    ClueProposal proposal;
    int rank = 0;
    std::string folded;
  };
  std::vector<Ranked> RankedProposals(std::string_view answer) const;
  friend void ChooseClues(Puzzle& puzzle, const ClueLibrary& library, std::uint64_t seed);

  explicit ClueLibrary(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Gives every word without a clue its best proposal that fits its form (kUserFile or
// kThesaurus), never repeating a clue in the puzzle; words whose only proposals are kProposal
// get the best of those (marked); words with none keep no clue. Words that already have a clue
// keep it, and their texts are not used again. Among equally good proposals the seed decides;
// the same puzzle, library and seed give the same clues.
void ChooseClues(Puzzle& puzzle, const ClueLibrary& library, std::uint64_t seed);

// The default place of the person's clue file: $XDG_DATA_HOME/kq/hinweise.txt, else
// ~/.local/share/kq/hinweise.txt.
std::string DefaultUserClueFile();

// The file name of a language's clue database in the data folder ("de.kqclues" for 2); empty
// for a language number without one.
std::string ClueDatabaseName(int language);

}  // namespace kq::clues
