// The finder against a plain walk of the store's chains, step by step as the search is
// defined, on a bundled dictionary: same lines in the same order.
#include <algorithm>
#include <string>
#include <vector>

#include "builder/dictionary/dictionary_file.h"
#include "tests/anagram/anagram_fixture.h"

namespace kq::testing {
namespace {

// The recursive step without any index: position-0 chains in ascending letter number, newest
// first, every check on the word itself.
class ReferenceSearch {
 public:
  ReferenceSearch(const BogPoint& store, const Alphabet& alphabet, AnagramSettings settings)
      : store_(store), alphabet_(alphabet), settings_(settings) {}

  std::vector<std::string> Run(std::string_view text) {
    const LetterBag bag = MakeBag(text, alphabet_, settings_.max_words);
    for (int len = std::min(bag.total, settings_.max_word_length); len >= settings_.min_word_length;
         --len) {
      if (!Extend(len, bag, 0, nullptr)) break;
    }
    return lines_;
  }

 private:
  bool Write(int end) {
    std::string line;
    for (int i = 0; i < end; ++i) line += line_[i] == ' ' ? ' ' : alphabet_.Display(line_[i]);
    lines_.push_back(line);
    return static_cast<int>(lines_.size()) <= settings_.max_answers;
  }

  bool Extend(int len, const LetterBag& bag, int pos, const std::string* bound) {
    if (len < 2 || bag.words_left == 0) return true;
    bool stop = false;
    for (int c = bound ? LetterNumber((*bound)[0]) : 1; c < 32 && !stop; ++c) {
      if (bag.counts[c] < 1) continue;
      store_.ForEachInChain(len, 0, c, [&](const uint8_t* codes, int n) {
        const std::string w(reinterpret_cast<const char*>(codes), n);
        bool compare = bound != nullptr;
        for (int i = 0; i < n; ++i) {
          if (bag.counts[LetterNumber(w[i])] == 0) return Receive::kContinue;
          if (compare && w[i] != (*bound)[i]) {
            if (w[i] < (*bound)[i]) return Receive::kContinue;
            compare = false;
          }
        }
        LetterBag rest;
        if (!Subtract(bag, BagOfCodes(codes, n, 0), &rest)) return Receive::kContinue;
        std::copy(w.begin(), w.end(), line_ + pos);
        if (rest.total == 0) {
          stop = !Write(pos + n);
        } else if (rest.total == 1) {
          int last = 0;
          while (rest.counts[last] == 0) ++last;
          if (settings_.min_word_length == 1 && rest.words_left >= 1 &&
              (last == 9 || last == 28 || last == 29)) {
            line_[pos + n] = ' ';
            line_[pos + n + 1] = static_cast<char>(0x40 | last);
            stop = !Write(pos + n + 2);
          }
        } else {
          line_[pos + n] = ' ';
          int k = std::min(rest.total, n);
          bool first = true;
          while (!stop && k >= settings_.min_word_length && k * rest.words_left >= rest.total) {
            stop = !Extend(k, rest, pos + n + 1, first ? &w : nullptr);
            first = false;
            if (--k < 2) break;
          }
        }
        return stop ? Receive::kStop : Receive::kContinue;
      });
    }
    return !stop;
  }

  const BogPoint& store_;
  const Alphabet& alphabet_;
  AnagramSettings settings_;
  char line_[512] = {};
  std::vector<std::string> lines_;
};

TEST_F(AnagramTest, SameLinesAsAPlainWalkOfTheChains) {
  ASSERT_TRUE(
      LoadDictionary(store_, std::string(KQ_SOURCE_DATA_DIR) + "/Mini.dic", alphabet_, prompter_));
  const AnagramSettings settings[] = {
      {3, 25, 2000, 3}, {1, 25, 1000, 4}, {2, 6, 1000, 5}, {3, 25, 1000, 7}};
  const char* texts[] = {"Otto Lilienthal", "Angela Merkel", "Regenbogen", "Bier",
                         "Johann Wolfgang von Goethe"};
  for (const auto& s : settings) {
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(text) + " min " + std::to_string(s.min_word_length) + " words " +
                   std::to_string(s.max_words));
      finder_.set_settings(s);
      ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, text));
      const std::vector<std::string> expected = ReferenceSearch(store_, alphabet_, s).Run(text);
      EXPECT_EQ(ResultLines(), expected);
      ExpectAnagramsOf(text, expected);
    }
  }
}

}  // namespace
}  // namespace kq::testing
