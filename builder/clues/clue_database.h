// A language's clue database: a sorted text file, mapped once and searched in place.
//
// The file (UTF-8, LF) has two header lines and then one line per word, sorted by the bytes of
// the word:
//
//   KQCLUES<TAB>1<TAB><language><TAB><word lines><TAB><bytes of the word lines>
//   <solution-word candidates, separated by tabs>
//   WORT[<TAB>>BASE]...[<TAB><rank><clue>]...
//
// WORT is in crossword spelling. A field ">nREST" names a base form of WORT (from the stem table)
// that has clues of its own: the first n letters of WORT followed by REST (HAEUSER >2US: HAUS); a
// field "<rank><clue>" is a clue of WORT's own form, rank a digit 0 to 5 (2 * class + 1 when the
// clue has more than one word; classes: 0 plain synonym, 1 usage-marked, 2 broader or related
// term), best first. A word line with no fields is a word of the language's lists that has neither:
// no stemming is needed for it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {
class MappedFile;
}

namespace kq::clues {

struct DatabaseClue {
  int rank = 0;           // 0 (best) to 5
  std::string_view text;  // UTF-8, points into the mapped file
};

struct DatabaseEntry {
  bool found = false;               // the word has a line
  std::vector<std::string> bases;   // base forms with clues of their own
  std::vector<DatabaseClue> clues;  // clues of the word's own form, best first
};

// Threads: Open on any thread; Find and solution_words from any number of threads at once.
class ClueDatabase {
 public:
  // Maps the file and checks its header, the language and the size of its word lines (and that
  // the last ends), without reading the lines: opening takes well under a millisecond, and only
  // the pages a search touches are read. nullptr with *error (naming the file and the reason)
  // when it cannot be read or is damaged. A damaged line found later reads as a word without
  // clues; searches never leave the file's bytes.
  static std::unique_ptr<ClueDatabase> Open(const std::string& path, int language,
                                            std::string* error);
  ~ClueDatabase();
  ClueDatabase(const ClueDatabase&) = delete;
  ClueDatabase& operator=(const ClueDatabase&) = delete;

  // The line of a word (crossword spelling). A damaged field is skipped.
  DatabaseEntry Find(std::string_view word) const;
  // The solution-word candidates of the header, in file order.
  std::vector<std::string> solution_words() const;

 private:
  ClueDatabase() = default;
  std::unique_ptr<MappedFile> file_;
  std::string_view solution_line_;
  std::string_view body_;
};

}  // namespace kq::clues
