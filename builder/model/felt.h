// One grid cell of a crossword model and its clue-text layout values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// Per-cell text layout: ten lines of clue text with four values each, plus one spare value.
// The builder keeps and stores these values but never uses them.
struct RelaFont {
  double height[10];
  bool weight_set[10];
  double weight[10];
  double raise[10];
  double spare;

  RelaFont();  // 45.0, false, 0.36, raise 0.0 for line 0 and -0.1 for lines 1..9, spare 0.0
};

constexpr int kMaxClueText = 1999;

// One cell: a letter cell (kind 0) or a clue cell (kind 1).
struct Felt {
  static constexpr uint8_t kLetterCell = 0;
  static constexpr uint8_t kClueCell = 1;

  RelaFont font;
  uint8_t kind = kLetterCell;
  // Letter cell: text[0] is the letter byte (0 never set, ' ' empty, else a letter) and the
  // text has length 1. Clue cell: the clue text, at most kMaxClueText bytes (cp1252).
  std::string text = std::string(1, '\0');
  bool right_line = true;
  bool bottom_line = true;

  bool is_clue() const { return kind == kClueCell; }
  char letter() const { return text.empty() ? '\0' : text[0]; }
  // Kind 0 with letter c; layout values and line flags untouched.
  void SetLetter(char c);
  // Kind 1 with clue text s (cut to kMaxClueText); layout values and line flags untouched.
  void SetClue(std::string_view s);
};

}  // namespace kq
