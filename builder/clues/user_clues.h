// The person's own clue file: UTF-8 lines "WORT<TAB>Hinweis", any number per word.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kq {
class FileSystem;
}

namespace kq::clues {

// The clues of one file, by word in crossword spelling, each word's clues in file order.
// Threads: one thread at a time per object.
class UserClues {
 public:
  UserClues(std::string path, int language) : path_(std::move(path)), language_(language) {}

  // Reads the file. A missing file (or an empty path) is an empty collection. Blank lines and
  // lines starting with '#' are skipped; damaged lines (no tab, an empty word or clue, a word
  // with characters that are no letters of the language, no valid UTF-8) are skipped with one
  // warning each ("FILE:LINE: reason"). False with *error naming the file when it exists but
  // cannot be read.
  bool Load(std::string* error);

  // The clues of a word (crossword spelling); empty when it has none.
  const std::vector<std::string>& Find(std::string_view word) const;

  // Appends "WORT<TAB>text" to the file through fs (made, with its folder, when missing) and
  // adds it here. The file is replaced as a whole, safely: on a failed write it keeps its old
  // contents. A clue the word already has is not added again (true). False with *error (naming
  // the file and the reason) when the path is empty, the word or text is not fit for the file,
  // or the write fails.
  bool Add(std::string_view word, std::string_view text, FileSystem& fs, std::string* error);

  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::string path_;
  int language_;
  std::map<std::string, std::vector<std::string>, std::less<>> clues_;
  std::vector<std::string> warnings_;
};

}  // namespace kq::clues
