// The six national alphabets: which bytes are letters, their letter codes and display characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "builder/model/letter_test.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq {

// Language numbers as SetLanguage takes and answers them.
namespace lang {
constexpr int kDanish = 0;
constexpr int kGerman = 2;
constexpr int kSwedish = 3;
constexpr int kNorwegian = 4;
constexpr int kIcelandic = 5;
constexpr int kFrench = 6;  // not yet available: "Noch nicht"
constexpr int kDutch = 7;   // not yet available: "Noch nicht"
constexpr int kSpanish = 9;
constexpr int kEnglish = 10;
}  // namespace lang

// A letter code is a byte 0x40..0x5F; its low five bits are the letter number (0..31).
inline int LetterNumber(uint8_t code) {
  return code & 31;
}

// The alphabet in force: display, input and upper-case tables switched together, plus the
// recorded language number. All characters are cp1252 bytes. Cheap to copy; read-only
// while a fill runs.
class Alphabet final : public LetterTest {
 public:
  // The Danish and Norwegian alphabet, language number 0.
  Alphabet();

  // Puts the alphabet of language n in force and answers the language number recorded
  // (10 for any unknown n). 6 and 7 show "Noch nicht" and keep the alphabet in force.
  int SetLanguage(int n, Prompter& prompter);
  int language() const { return language_; }

  // Converts a word of display characters to letter codes. Writes at most word.size() codes
  // and a terminating 0 into out (room for word.size() + 1 bytes) and answers the length.
  // A space ends the word there. A character outside the alphabet shows the alphabet message
  // (text: the rest of the word from that character; caption "Sprache und Alphabet passen
  // nicht zusammen.") and answers 0.
  int ToCodes(std::string_view word, uint8_t* out, Prompter& prompter) const;
  std::string ToCodes(std::string_view word, Prompter& prompter) const;

  // As ToCodes, but '?', '.' and ' ' become the space (open position) and nothing is shown.
  // A character that is no letter becomes 0. Answers pattern.size().
  int PatternToCodes(std::string_view pattern, uint8_t* out) const;
  std::string PatternToCodes(std::string_view pattern) const;

  // Display characters of letter codes (up to the first 0 byte).
  std::string ToDisplay(std::string_view codes) const;
  char Display(uint8_t code) const { return display_[code & 31]; }
  // Letter code of one byte, 0 when it is no letter of this alphabet.
  uint8_t Code(char c) const { return input_[static_cast<uint8_t>(c)]; }

  // Whether the upper-case table has an entry for c, and that entry.
  bool IsLetter(char c) const override { return upper_[static_cast<uint8_t>(c)] != 0; }
  char ToUpper(char c) const { return upper_[static_cast<uint8_t>(c)]; }

  // Display character of letter number 1 + (Rand() mod 26).
  char RandomLetter(Random& random) const;

  // The tables in force (display: 32 entries; input and upper: 256 entries).
  const char* display_table() const { return display_; }
  const uint8_t* input_table() const { return input_; }
  const char* upper_table() const { return upper_; }

 private:
  const char* display_;
  const uint8_t* input_;
  const char* upper_;
  int language_;
};

}  // namespace kq
