// Range checks of the anagram search settings.
#include "builder/anagram/anagram_settings.h"

namespace kq {
namespace {

// Answers value when it lies within low..high inclusive, and fallback otherwise; for example,
// InRangeOr(7, 1, 5, 1) gives 1.
int InRangeOr(int value, int low, int high, int fallback) {
  return value >= low && value <= high ? value : fallback;
}

}  // namespace

AnagramSettings AnagramSettings::Accept(int min_word_length, int max_word_length, int max_answers,
                                        int max_words) {
  AnagramSettings s;
  s.min_word_length = InRangeOr(min_word_length, 1, 5, 1);
  s.max_word_length = InRangeOr(max_word_length, 4, 25, 25);
  s.max_answers = InRangeOr(max_answers, 1000, 10000, 2000);
  // The fallback of 6 is not the struct's own default of 3, so an out-of-range word count becomes
  // 6.
  s.max_words = InRangeOr(max_words, 1, 15, 6);
  return s;
}

}  // namespace kq
