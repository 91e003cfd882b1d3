// Line and number reading as the walk and parameter files use it.
#pragma once

#include <cstddef>
#include <string_view>

namespace kq {

// Reads text in pieces as a fixed-buffer line read does: each piece ends after a line feed or
// after max_chars characters, whichever comes first, so a longer line arrives in pieces.
class PieceReader {
 public:
  PieceReader(std::string_view text, size_t max_chars) : text_(text), max_(max_chars) {}
  // False at the end of the text.
  bool Next(std::string_view* piece);
  // Moves past the rest of the current line (through its line feed).
  void SkipLine();

 private:
  std::string_view text_;
  size_t max_;
  size_t pos_ = 0;
};

// Scans up to max whitespace-separated decimal integers from the start of text, as a
// "%d %d ..." scan does: stops at the first token that is no integer. Values beyond the int
// range saturate. Answers the number scanned.
int ScanInts(std::string_view text, int max, int* out);

}  // namespace kq
