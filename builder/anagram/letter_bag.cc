// Letter bags of texts and words, and their subtraction.
#include "builder/anagram/letter_bag.h"

namespace kq {

LetterBag MakeBag(std::string_view text, const Alphabet& alphabet, int words_left) {
  LetterBag bag;
  for (char c : text) {
    if (c == ' ') continue;
    const int n = LetterNumber(alphabet.Code(c));
    ++bag.counts[n];
    ++bag.total;
    bag.letters |= LetterSet{1} << n;
  }
  bag.words_left = words_left;
  return bag;
}

LetterBag BagOfCodes(const uint8_t* codes, int len, int words_left) {
  LetterBag bag;
  for (int i = 0; i < len; ++i) {
    const int n = LetterNumber(codes[i]);
    ++bag.counts[n];
    bag.letters |= LetterSet{1} << n;
  }
  bag.total = len;
  bag.words_left = words_left;
  return bag;
}

bool Subtract(const LetterBag& a, const LetterBag& b, LetterBag* out) {
  LetterSet letters = 0;
  for (int k = 0; k < kLetterCount; ++k) {
    const int32_t n = a.counts[k] - b.counts[k];
    if (n < 0) return false;
    out->counts[k] = n;
    if (n > 0) letters |= LetterSet{1} << k;
  }
  out->total = a.total - b.total;
  out->letters = letters;
  out->words_left = a.words_left - 1;
  return true;
}

}  // namespace kq
