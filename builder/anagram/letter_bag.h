// The letter bag: how many letters of each letter number a text, a word or a remainder holds.
#pragma once

#include <cstdint>
#include <string_view>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"

namespace kq {

struct LetterBag {
  int32_t total = 0;                  // letters counted
  int32_t counts[kLetterCount] = {};  // per letter number
  int32_t unused[2] = {};
  LetterSet letters = 0;   // bit k set while counts[k] > 0
  int32_t words_left = 0;  // how many more words a line may still take
};

// The bag of a text: every character but the space counts, as the letter number of its code
// in the alphabet's input table. A character that is no letter has code 0 and so counts as
// letter number 0 (Icelandic Á; in the other alphabets such a text finds nothing).
LetterBag MakeBag(std::string_view text, const Alphabet& alphabet, int words_left);

// The bag of a word in letter codes (len codes).
LetterBag BagOfCodes(const uint8_t* codes, int len, int words_left);

// a minus b into *out: per letter number a's count less b's; false (out unspecified) when any
// count would go negative. out's total is a's less b's, its words left a's less 1.
bool Subtract(const LetterBag& a, const LetterBag& b, LetterBag* out);

}  // namespace kq
