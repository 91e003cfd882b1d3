// The anagram search settings: word lengths, answer limit and word count, with their ranges.
#pragma once

namespace kq {

struct AnagramSettings {
  // What the dialog shows first.
  int min_word_length = 3;
  int max_word_length = 25;
  int max_answers = 2000;
  int max_words = 3;

  // The settings as a search takes them: a value outside its accepted range falls back
  // (minimum length 1..5 else 1, maximum length 4..25 else 25, answers 1000..10000 else
  // 2000, words 1..15 else 6).
  static AnagramSettings Accept(int min_word_length, int max_word_length, int max_answers,
                                int max_words);
  AnagramSettings Accepted() const {
    return Accept(min_word_length, max_word_length, max_answers, max_words);
  }
};

}  // namespace kq
