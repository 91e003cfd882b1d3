// The standard search and the search with given words: ordering, pruning, limits, result file.
#include <string>
#include <vector>

#include "tests/anagram/anagram_fixture.h"

namespace kq::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(AnagramTest, OneWordIsWrittenAsCp1252LineWithCrLf) {
  Words({"REGAL", "T\xDCR", "HAUS"});
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, "lager"));
  EXPECT_EQ(Result(), "REGAL\r\n");
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, "r\xFCt"));  // "rüt"
  EXPECT_EQ(Result(), "T\xDCR\r\n");
  EXPECT_EQ(finder_.line_count(), 1);
}

struct OrderCase {
  const char* name;
  std::vector<std::string> words;  // in insertion order
  int max_words;
  std::string text;
  Lines expected;
};

class OrderTest : public AnagramTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTest, LinesComeInSearchOrder) {
  const OrderCase& c = GetParam();
  for (const auto& w : c.words) store_.InsertWord(w, alphabet_, prompter_);
  Settings(3, 25, 2000, c.max_words);
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, c.text));
  const Lines lines = ResultLines();
  EXPECT_EQ(lines, c.expected);
  ExpectAnagramsOf(c.text, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Search, OrderTest,
    ::testing::Values(
        // Equally long words appear in one order only, the one that does not descend.
        OrderCase{"EqualLength", {"ZUG", "ABE"}, 3, "zugabe", {"ABE ZUG"}},
        // A longer word never stands right of a shorter one.
        OrderCase{"LongerFirst", {"TOR", "HAUS"}, 3, "torhaus", {"HAUS TOR"}},
        // First letters in ascending order; within one first letter, newest word first.
        OrderCase{
            "ChainOrder", {"TOR", "ROT", "ORT", "RTO"}, 3, "tor", {"ORT", "RTO", "ROT", "TOR"}},
        // The first word right of w must not sort before w, also when it is shorter (it is
        // compared over its own length and its chains start at w's first letter) ...
        OrderCase{"ShorterNeighbourBound", {"ZUGEN", "AAA"}, 3, "zugenaaa", {}},
        OrderCase{"ShorterNeighbourAfter", {"ABEND", "ZUG"}, 3, "abendzug", {"ABEND ZUG"}},
        // ... while the rounds with shorter lengths are free; equal words may follow.
        OrderCase{"LaterRoundsUnbound", {"ZUGEN", "ABBA"}, 3, "zugenabbaabba", {"ZUGEN ABBA ABBA"}},
        // Words left times the length must hold the letters left: with two words of at
        // most four letters, nine letters find nothing.
        OrderCase{"TooFewWordsLeft", {"HAUS", "TOR", "BAUM"}, 2, "haustorbaum", {}},
        OrderCase{"EnoughWordsLeft", {"HAUS", "TOR", "BAUM"}, 3, "haustorbaum", {"BAUM HAUS TOR"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(AnagramTest, NoResultTextsHaveNoLineEnd) {
  Words({"REGAL"});
  // A hyphen is no letter: it counts as letter number 0, which no German word holds.
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, "re-gal"));
  EXPECT_EQ(Result(), kNoResult);
  EXPECT_EQ(finder_.line_count(), 0);
  // Given words that use all letters leave nothing to search.
  ASSERT_TRUE(finder_.FindAnagramsWith(store_, alphabet_, "regal", "regal"));
  EXPECT_EQ(Result(), kNoResultWith);
  EXPECT_TRUE(prompter_.messages().empty());
}

struct OneLetterCase {
  std::string text;
  int min_len;
  int max_words;
  Lines expected;
};

TEST_F(AnagramTest, OnlyIAndLetters28And29EndALineAlone) {
  Language(lang::kDanish);
  Words({"HUS", "E"});  // a one-letter entry is no word of the store
  const OneLetterCase cases[] = {
      {"hus\xE5", 1, 3, {"HUS \xC5"}},  // Å is letter number 29
      {"hus\xF8", 1, 3, {"HUS \xD8"}},  // Ø is letter number 28
      {"husi", 1, 3, {"HUS I"}},
      {"hus\xE5", 2, 3, {}},  // minimum 2
      {"hus\xE5", 1, 1, {}},  // no word left for the letter
      {"huse", 1, 3, {}},
      {"hus\xE6", 1, 3, {}},  // Æ is letter number 27
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " min " + std::to_string(c.min_len));
    Settings(c.min_len, 25, 2000, c.max_words);
    ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, c.text));
    const Lines lines = ResultLines();
    EXPECT_EQ(lines, c.expected);
    ExpectAnagramsOf(c.text, lines);
  }
}

TEST_F(AnagramTest, IcelandicSeparatesWordsWithSpaces) {
  Language(lang::kIcelandic);
  Words({"H\xDAS", "B\xC1T"});  // HÚS, BÁT
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, "h\xFAs b\xE1t"));
  const Lines lines = ResultLines();
  EXPECT_EQ(lines, Lines({"B\xC1T H\xDAS"}));
  ExpectAnagramsOf("H\xDAS B\xC1T", lines);
}

// Eight letters and every two-letter word of two of them: 105 pairings x 16 orientations,
// each set of four words in one order only.
class ManyAnswersTest : public AnagramTest {
 protected:
  void SetUp() override {
    AnagramTest::SetUp();
    for (char a = 'A'; a <= 'H'; ++a) {
      for (char b = 'A'; b <= 'H'; ++b) {
        if (a != b) store_.InsertWord(std::string{a, b}, alphabet_, prompter_);
      }
    }
  }
};

TEST_F(ManyAnswersTest, WritesEveryLineBelowTheLimit) {
  Settings(2, 25, 2000, 4);
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, "ABCDEFGH"));
  const Lines lines = ResultLines();
  EXPECT_EQ(lines.size(), 1680u);
  ExpectAnagramsOf("ABCDEFGH", lines);
}

TEST_F(ManyAnswersTest, WritesMaximumAnswersPlusOneLines) {
  Settings(2, 25, 1000, 4);
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, "ABCDEFGH"));
  const Lines lines = ResultLines();
  EXPECT_EQ(lines.size(), 1001u);
  EXPECT_EQ(finder_.line_count(), 1001);
  ExpectAnagramsOf("ABCDEFGH", lines);
}

TEST_F(AnagramTest, LinesLongerThanTheLineBufferAreNotWritten) {
  const std::string word25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const std::string word24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
  Words({word25, word24});
  Settings(5, 25, 2000, 15);
  const struct {
    std::string word;
    int times;
    size_t lines;
  } cases[] = {
      {word25, 9, 1},   // 225 letters and 8 spaces: 233 of the 240 characters
      {word24, 10, 0},  // 240 letters, but with 9 spaces 249
      {word25, 10, 0},  // 250 letters
  };
  for (const auto& c : cases) {
    std::string text;
    for (int i = 0; i < c.times; ++i) text += c.word;
    SCOPED_TRACE(text.size());
    ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, text));
    const Lines lines = ResultLines();
    ASSERT_EQ(lines.size(), c.lines);
    ExpectAnagramsOf(text, lines);
    if (!lines.empty()) {
      EXPECT_EQ(lines[0].size(), 233u);
    }
  }
}

TEST_F(AnagramTest, GivenWordsStartEveryLineAndCountAsTwoWords) {
  Words({"CDEFG", "CDE", "FG", "EFG"});
  const struct {
    std::string given;
    int max_words;
    Lines expected;
  } cases[] = {
      {"ab cd", 3, {"AB CD EFG"}},
      // The given words take two of the three words: one more word only.
      {"ab", 3, {"AB CDEFG"}},
      {"ab", 4, {"AB CDEFG", "AB CDE FG"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given + " / " + std::to_string(c.max_words));
    Settings(2, 25, 2000, c.max_words);
    ASSERT_TRUE(finder_.FindAnagramsWith(store_, alphabet_, "abcdefg", c.given));
    const Lines lines = ResultLines();
    EXPECT_EQ(lines, c.expected);
    ExpectAnagramsOf("ABCDEFG", lines);
  }
}

TEST_F(AnagramTest, GivenWordsThatDoNotFitLeaveTheFileAlone) {
  Words({"REGAL"});
  WriteBytes(Path("anagram.txt"), "earlier\r\n");
  EXPECT_FALSE(finder_.FindAnagramsWith(store_, alphabet_, "regal", "rege"));
  EXPECT_EQ(Result(), "earlier\r\n");
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].caption, "Anagramm-Fehler");
  EXPECT_EQ(prompter_.messages()[0].text,
            "Das oder die gew\xC3\xBCnschten W\xC3\xB6rter k\xC3\xB6nnen nicht aus den "
            "Buchstaben/W\xC3\xB6rtern konstruiert werden, aus denen das Anagramm bestehen soll");
  EXPECT_EQ(prompter_.messages()[0].icon, MsgIcon::kError);
}

TEST_F(AnagramTest, UnwritableResultFileIsSkippedSilently) {
  Words({"REGAL"});
  finder_.set_result_path(Path("missing-folder/anagram.txt"));
  EXPECT_FALSE(finder_.FindAnagrams(store_, alphabet_, "lager"));
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(AnagramTest, LongSearchReportsProgressAndStopsOnEsc) {
  // 60 letters and words that combine in countless ways: the search would run for ages.
  Words({"AB", "BA", "ABA", "BAB", "ABBA", "BAAB", "ABAB", "BABA", "AABB", "BBAA"});
  Settings(2, 25, 10000, 15);
  std::string text;
  for (int i = 0; i < 30; ++i) text += "ab";
  ScriptedKeys keys;
  keys.Push('5');  // ignored
  keys.Push(keys::kEscape);
  std::vector<AnagramFinder::Progress> seen;
  finder_.set_stop_keys(&keys);
  finder_.set_progress([&](const AnagramFinder::Progress& p) { seen.push_back(p); });
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, text));
  EXPECT_TRUE(finder_.stopped());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].steps, AnagramFinder::kPollSteps);
  EXPECT_EQ(seen[0].lines, finder_.line_count());
  EXPECT_EQ(ResultLines().size(), static_cast<size_t>(finder_.line_count()));

  // The next search starts afresh: no Esc waiting, a short text runs to its end.
  seen.clear();
  ASSERT_TRUE(finder_.FindAnagrams(store_, alphabet_, "abab"));
  EXPECT_FALSE(finder_.stopped());
  EXPECT_GT(finder_.line_count(), 0);
}

TEST(AnagramSettingsTest, ValuesOutsideTheirRangeFallBack) {
  struct {
    AnagramSettings given, accepted;
  } cases[] = {
      {{3, 25, 2000, 3}, {3, 25, 2000, 3}},     {{1, 4, 1000, 1}, {1, 4, 1000, 1}},
      {{5, 25, 10000, 15}, {5, 25, 10000, 15}}, {{0, 3, 999, 0}, {1, 25, 2000, 6}},
      {{6, 26, 10001, 16}, {1, 25, 2000, 6}},
  };
  for (const auto& c : cases) {
    const AnagramSettings s = c.given.Accepted();
    EXPECT_EQ(s.min_word_length, c.accepted.min_word_length);
    EXPECT_EQ(s.max_word_length, c.accepted.max_word_length);
    EXPECT_EQ(s.max_answers, c.accepted.max_answers);
    EXPECT_EQ(s.max_words, c.accepted.max_words);
  }
}

}  // namespace
}  // namespace kq::testing
