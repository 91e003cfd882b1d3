// Scored lists: WORT;SCORE lines in every list reader, the scores of a coded dictionary from
// the list beside it, the score floor and a grid's scores.
#include "builder/dictionary/word_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "builder/dictionary/dictionary_file.h"
#include "platform/random.h"
#include "tests/dictionary/dict_test_util.h"

namespace kq {
namespace {

using testing::B;
using testing::German;

class WordScoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kq_word_scores_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  int ScoreOf(const WordScores& scores, std::string_view word) {
    RecordingPrompter quiet;
    return scores.Score(alphabet_.ToCodes(B(word), quiet));
  }

  std::filesystem::path dir_;
  Alphabet alphabet_ = German();
};

TEST(ScoreFieldTest, ReadsTheScoreAfterTheSemicolon) {
  struct Case {
    const char* rest;
    ScoreField field;
    int score;
  } cases[] = {
      {"", ScoreField::kNone, kDefaultScore},
      {";0", ScoreField::kScore, 0},
      {";100", ScoreField::kScore, 100},
      {"; 73 ", ScoreField::kScore, 73},
      {";101", ScoreField::kOutOfRange, 50},
      {";-1", ScoreField::kOutOfRange, 50},
      {";99999999999999999999", ScoreField::kOutOfRange, 50},
      {";", ScoreField::kBad, 50},
      {";7x", ScoreField::kBad, 50},
      {";gut", ScoreField::kBad, 50},
      {";5;6", ScoreField::kBad, 50},
  };
  for (const Case& c : cases) {
    int score = -1;
    EXPECT_EQ(ParseScoreField(c.rest, &score), c.field) << c.rest;
    EXPECT_EQ(score, c.score) << c.rest;
  }
}

TEST_F(WordScoresTest, ScoredListLoadsItsWordsAndScores) {
  // LF and CRLF lines, a UTF-8 umlaut, a word without a score, bad and out-of-range scores.
  const std::string path = Write("liste.txt",
                                 "GARTEN;90\r\nSPIELT;10\nADEBAR\r\nÄRGER;77\r\n"
                                 "HAUS;abc\r\nMAUS;101\r\n");
  BogPoint store(1000);
  RecordingPrompter prompter;
  LoadSummary load;
  ASSERT_TRUE(LoadDictionary(store, path, alphabet_, prompter, &load));
  EXPECT_EQ(load.total(), 0);
  EXPECT_TRUE(prompter.messages().empty());
  for (const char* w : {"GARTEN", "SPIELT", "ADEBAR", "ÄRGER", "HAUS", "MAUS"}) {
    EXPECT_TRUE(store.ContainsWord(B(w), alphabet_, prompter)) << w;
  }
  EXPECT_EQ(store.TotalWords(), 6);

  WordScores scores;
  ScoreSummary summary;
  ASSERT_TRUE(LoadWordScores(path, alphabet_, &scores, &summary));
  EXPECT_EQ(ScoreOf(scores, "GARTEN"), 90);
  EXPECT_EQ(ScoreOf(scores, "SPIELT"), 10);
  EXPECT_EQ(ScoreOf(scores, "ADEBAR"), kDefaultScore);
  EXPECT_EQ(ScoreOf(scores, "ÄRGER"), 77);
  EXPECT_EQ(ScoreOf(scores, "HAUS"), kDefaultScore);
  EXPECT_EQ(ScoreOf(scores, "MAUS"), kDefaultScore);
  EXPECT_EQ(ScoreOf(scores, "NIRGENDS"), kDefaultScore);
  EXPECT_EQ(summary.scored, 3);
  EXPECT_EQ(summary.unscored, 1);
  EXPECT_EQ(summary.bad, 2);
  EXPECT_EQ(summary.first_bad, "HAUS;abc");
  EXPECT_NE(ScoreSummaryText(summary).find("HAUS;abc"), std::string::npos);

  // The maintenance reader takes the same words.
  std::set<std::string> read;
  ASSERT_TRUE(ReadDictionaryWords(path, alphabet_, prompter,
                                  [&](std::string_view w) { read.insert(std::string(w)); }));
  EXPECT_EQ(read,
            (std::set<std::string>{"GARTEN", "SPIELT", "ADEBAR", B("ÄRGER"), "HAUS", "MAUS"}));
}

TEST_F(WordScoresTest, CodedDictionaryTakesTheScoredListBesideIt) {
  BogPoint store(1000);
  RecordingPrompter prompter;
  for (const char* w : {"GARTEN", "SPIELT", "HAUS"}) store.InsertWord(w, alphabet_, prompter);
  Random random(1);
  const std::string dic = (dir_ / "klein.dic").string();
  ASSERT_TRUE(SaveDictionary(store, dic, alphabet_, random, prompter));

  WordScores none;
  ASSERT_TRUE(LoadWordScores(dic, alphabet_, &none));
  EXPECT_TRUE(none.empty());

  EXPECT_EQ(ScoredListBeside(dic), (dir_ / "klein.scores.txt").string());
  Write("klein.scores.txt", "GARTEN;95\r\nSPIELT;5\r\n");
  WordScores scores;
  std::string from;
  ASSERT_TRUE(LoadWordScores(dic, alphabet_, &scores, nullptr, &from));
  EXPECT_EQ(from, (dir_ / "klein.scores.txt").string());
  EXPECT_EQ(ScoreOf(scores, "GARTEN"), 95);
  EXPECT_EQ(ScoreOf(scores, "SPIELT"), 5);
  EXPECT_EQ(ScoreOf(scores, "HAUS"), kDefaultScore);

  // The floor: words below it go, the rest (default scores too) stay.
  const auto floored = StoreWithMinScore(store, scores, 50);
  EXPECT_EQ(floored->TotalWords(), 2);
  EXPECT_TRUE(floored->ContainsWord("GARTEN", alphabet_, prompter));
  EXPECT_TRUE(floored->ContainsWord("HAUS", alphabet_, prompter));
  EXPECT_FALSE(floored->ContainsWord("SPIELT", alphabet_, prompter));
}

TEST_F(WordScoresTest, GridWordsAndTheirFigures) {
  WordScores scores;
  RecordingPrompter quiet;
  scores.Set(alphabet_.ToCodes("AB", quiet), 80);
  scores.Set(alphabet_.ToCodes("AC", quiet), 20);
  Simpelarr grid(3, 3);
  // AB# / C## / ### : the runs AB and, down, AC.
  const char* rows[] = {"AB#", "C##", "###"};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) grid.At(x, y) = rows[y][x];
  }
  const auto words = GridWordScores(grid, alphabet_, scores);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].word, "AB");
  EXPECT_EQ(words[0].score, 80);
  EXPECT_EQ(words[1].word, "AC");
  EXPECT_EQ(words[1].score, 20);
  const ScoreFigures f = SummarizeScores(words);
  EXPECT_EQ(f.words, 2);
  EXPECT_DOUBLE_EQ(f.mean, 50.0);
  EXPECT_EQ(f.lowest, 20);
  EXPECT_EQ(SummarizeScores({}).words, 0);
}

// Every language's bundled dictionary loads whole under its language, with at least 20,000
// words, and the scored list beside it names only words of the dictionary.
TEST(ShippedDictionariesTest, EveryLanguageLoadsWholeWithItsScores) {
  const struct {
    const char* name;
    int language;
  } dictionaries[] = {{"dksort", lang::kDanish},
                      {"mid_143", lang::kGerman},
                      {"svensk", 3},
                      {"norsk", 4},
                      {"islensk", 5},
                      {"espanol", 9},
                      {"english", 10}};
  for (const auto& d : dictionaries) {
    SCOPED_TRACE(d.name);
    Alphabet alphabet;
    RecordingPrompter prompter;
    alphabet.SetLanguage(d.language, prompter);
    const std::string path = std::string(KQ_SOURCE_DATA_DIR) + "/" + d.name + ".dic";
    BogPoint store(110000);
    LoadSummary summary;
    ASSERT_TRUE(LoadDictionary(store, path, alphabet, prompter, &summary));
    EXPECT_EQ(summary.total(), 0);
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_GE(store.TotalWords(), 20000);

    WordScores scores;
    ScoreSummary read;
    std::string from;
    ASSERT_TRUE(LoadWordScores(path, alphabet, &scores, &read, &from));
    EXPECT_EQ(from, std::string(KQ_SOURCE_DATA_DIR) + "/" + d.name + ".scores.txt");
    EXPECT_EQ(read.bad, 0);
    EXPECT_EQ(read.unscored, 0);
    EXPECT_GT(read.scored, 0);
    BogPoint scored(110000);
    ASSERT_TRUE(LoadDictionary(scored, from, alphabet, prompter));
    int missing = 0;
    for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
      for (int k = 0; k < kLetterCount; ++k) {
        scored.ForEachInChain(len, 0, k, [&](const uint8_t* codes, int n) {
          if (!store.ContainsCodes(codes, n)) ++missing;
          return Receive::kContinue;
        });
      }
    }
    EXPECT_EQ(missing, 0);
  }
}

}  // namespace
}  // namespace kq
