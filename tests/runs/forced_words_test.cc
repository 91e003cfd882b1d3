// Tests of forced words: reading and drawing the list, placing it, and whole forced-word runs.
#include "builder/generator/forced_words.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text_file.h"
#include "tests/runs/raw_check.h"
#include "tests/runs/run_fixture.h"

namespace kq {
namespace {

using testing::CheckRawCrossword;

class ForcedWordsTest : public testing::RunFixture {
 protected:
  // Three separate three-cell rows between clue rows.
  void ThreeRows() { SetModel({"...", "###", "...", "###", "..."}); }

  std::vector<std::string> Rows(const std::string& file) {
    std::string text;
    ReadTextStream(file, &text);
    std::vector<std::string> rows;
    LineReader lines(text);
    std::string_view line;
    lines.Next(&line);
    while (lines.Next(&line)) rows.emplace_back(line);
    return rows;
  }
};

TEST_F(ForcedWordsTest, LinesBecomeUpperCaseWordsWithoutTrailingBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc  \t", "ABC"},
      {"Xyz\r", "XYZ"},
      {"\xE6"
       "ble\x01",
       "\xC6"
       "BLE"},                       // cp1252 æ
      {"\xC3\xA4pfel", "\xC4PFEL"},  // UTF-8 ä read as UTF-8
      {"stra\xDF"
       "e",
       "STRA\xDF"
       "E"},  // ß has no upper case
      {" \t ", ""},
      {"  ab", "  AB"},  // leading blanks stay
  };
  for (const auto& [line, word] : cases) EXPECT_EQ(ForcedWordFromLine(line), word) << line;
}

TEST_F(ForcedWordsTest, ListRefusesWhatDoesNotFit) {
  std::ofstream f("tvang.txt", std::ios::binary);
  f << "abc\r\n\r\n" << std::string(39, 'l') << "\r\n" << std::string(40, 'm') << "\n";
  for (int i = 0; i < 120; ++i) f << "w" << i << "\n";
  f.close();
  Tvang list;
  ASSERT_TRUE(ReadForcedWords(list, "tvang.txt", prompter_));
  ASSERT_EQ(list.count(), Tvang::kMaxWords);
  EXPECT_EQ(list[0].view(), "ABC");
  EXPECT_EQ(list[1].view(), std::string(39, 'L'));
  EXPECT_EQ(list[2].view(), "W0");  // the 40-character word was refused, not cut
  EXPECT_EQ(list[99].view(), "W97");

  EXPECT_FALSE(ReadForcedWords(list, "nix.txt", prompter_));
  EXPECT_EQ(list.count(), 0);
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].text, "Kunne ikke finde/åbne filen");
  EXPECT_EQ(prompter_.messages()[0].caption, "nix.txt");
}

TEST_F(ForcedWordsTest, DialogStoresWordsAndSettings) {
  ForcedWordSettings settings;
  ForcedWordSettings chosen{false, 9, "liste.txt", "ignored"};
  ASSERT_TRUE(StoreForcedWordsDialog("abc\r\n xyz ", chosen, settings, prompter_));
  EXPECT_FALSE(settings.use_word_file);
  EXPECT_EQ(settings.draw_count, 9);
  EXPECT_EQ(settings.typed_words_file, "tvang.txt");
  EXPECT_EQ(ForcedWordsEditText(settings), "ABC\r\n XYZ");

  settings.typed_words_file = "no/such/tvang.txt";
  ForcedWordSettings before = settings;
  EXPECT_FALSE(StoreForcedWordsDialog("q", ForcedWordSettings{}, settings, prompter_));
  EXPECT_EQ(settings.draw_count, before.draw_count);
  EXPECT_FALSE(settings.use_word_file);
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].caption, "FEJL");
  EXPECT_EQ(prompter_.messages()[0].text,
            "Kunne ikke finde/åbne filen Tvang.txt\nDin opsætning er IKKE ændret");
}

TEST_F(ForcedWordsTest, PlacementUsesMatchingSlotsAndFailsWithoutOne) {
  SetModel({"...", "###", "...", "###", "...", "###", "#.."});
  Tvang list;
  list.Add("ABC");
  list.Add("XYZ");
  for (int round = 0; round < 20; ++round) {
    Simpelarr grid = ProjectWithoutLetters(model_);
    ASSERT_TRUE(PlaceForcedWords(grid, list, 0, random_, prompter_));
    std::vector<std::string> rows;
    for (int y = 0; y < grid.height(); y += 2) rows.emplace_back(grid.Row(y));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "ABC"), 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "XYZ"), 1);
    EXPECT_EQ(std::string(grid.Row(6)), "#  ");
  }
  // Two words for the one three-cell slot of a smaller model: no placement.
  SetModel({"...", "###", "#.."});
  Simpelarr grid = ProjectWithoutLetters(model_);
  EXPECT_FALSE(PlaceForcedWords(grid, list, 0, random_, prompter_));
  // Letters already standing must agree.
  SetModel({"..."});
  grid = ProjectWithoutLetters(model_);
  grid.At(1, 0) = 'Q';
  Tvang one;
  one.Add("ABC");
  EXPECT_FALSE(PlaceForcedWords(grid, one, 0, random_, prompter_));
  grid.At(1, 0) = 'B';
  EXPECT_TRUE(PlaceForcedWords(grid, one, 0, random_, prompter_));
  EXPECT_EQ(grid.Row(0), "ABC");
}

TEST_F(ForcedWordsTest, DrawTakesOnlyFittingWordsAndLowersTheCount) {
  ThreeRows();
  std::ofstream("words.txt") << "abc\nxyz \nlonger\nzu\nfoo\t\nbar\nabcd\n";
  ForcedWordSettings settings;
  settings.word_file = "words.txt";
  settings.draw_count = 6;
  Tvang list;
  ASSERT_TRUE(DrawForcedWords(list, settings, model_, random_, clock_));
  EXPECT_EQ(settings.draw_count, 4);
  // Four words fit, but the model has only three slots of their length: three are drawn, each
  // once, and every draw (the random source goes on) can bring other ones.
  std::set<std::string> seen;
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(DrawForcedWords(list, settings, model_, random_, clock_, nullptr, nullptr, false));
    std::set<std::string> drawn;
    for (int i = 0; i < list.count(); ++i) drawn.insert(std::string(list[i].view()));
    EXPECT_EQ(drawn.size(), 3u);
    seen.insert(drawn.begin(), drawn.end());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"ABC", "XYZ", "FOO", "BAR"}));

  std::ofstream("none.txt") << "longer\nzu\n";
  settings.word_file = "none.txt";
  EXPECT_FALSE(DrawForcedWords(list, settings, model_, random_, clock_));
  settings.word_file = "missing.txt";
  EXPECT_FALSE(DrawForcedWords(list, settings, model_, random_, clock_));
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(ForcedWordsTest, TypedWordsStandInEveryCrossword) {
  ThreeRows();
  SetWords(TripleWords());
  words_.insert("ABC");  // forced words need not be in the dictionary
  words_.insert("XYZ");
  std::ofstream("tvang.txt") << "abc\nxyz\n";
  RunContext& ctx = Context();
  run_.target = 4;
  ForcedWordSettings settings;
  settings.use_word_file = false;
  Tvang list;
  ASSERT_TRUE(RunForcedWords(ctx, settings, list));
  ASSERT_EQ(OutFiles().size(), 4u);
  for (const auto& f : OutFiles()) {
    std::string path = (root_ / "out" / f).string();
    EXPECT_EQ(CheckRawCrossword(path, words_, mask_), "") << f;
    auto rows = Rows(path);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "ABC"), 1) << f;
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "XYZ"), 1) << f;
  }
}

TEST_F(ForcedWordsTest, WordFileRunDrawsAllFourWordsEveryTime) {
  SetModel({"...", "###", "...", "###", "...", "###", "...", "###", "..."});
  SetWords(TripleWords());
  std::ofstream("words.txt") << "abc\nxyz\nfoo\nbar\nzu\nlonger\n";
  for (auto w : {"ABC", "XYZ", "FOO", "BAR"}) words_.insert(w);
  RunContext& ctx = Context();
  run_.target = 3;
  ForcedWordSettings settings;
  // The run draws inside the output folder: the word file is named by its full path, as the
  // file dialog gives it.
  settings.word_file = (root_ / "home" / "words.txt").string();
  Tvang list;
  ASSERT_TRUE(RunForcedWords(ctx, settings, list));
  EXPECT_EQ(settings.draw_count, 4);
  ASSERT_EQ(OutFiles().size(), 3u);
  for (const auto& f : OutFiles()) {
    std::string path = (root_ / "out" / f).string();
    EXPECT_EQ(CheckRawCrossword(path, words_, mask_), "") << f;
    auto rows = Rows(path);
    for (auto w : {"ABC", "XYZ", "FOO", "BAR"})
      EXPECT_EQ(std::count(rows.begin(), rows.end(), w), 1);
  }
  // A word file without a fitting word ends the run at once, without a message.
  std::ofstream("bad.txt") << "zu\n";
  settings.word_file = (root_ / "home" / "bad.txt").string();
  prompter_.Clear();
  int tries = run_.tries;
  ASSERT_TRUE(RunForcedWords(ctx, settings, list));
  EXPECT_EQ(run_.tries, tries);
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(ForcedWordsTest, WordsThatCanNeverBePlacedEndTheRunWithAMessage) {
  SetModel({"...", "###", "#.."});
  SetWords(TripleWords());
  Tvang list;
  list.Add("ABC");
  list.Add("XYZ");
  RunContext& ctx = Context();
  EXPECT_EQ(AttemptWithForcedWords(ctx, list).outcome, AttemptOutcome::kNotPlaced);
  EXPECT_EQ(run_.tries, 1);
  EXPECT_TRUE(OutFiles().empty());

  // A run of them gives up after a bounded number of attempts instead of looping; a word
  // whose length no slot has ends the run before its first attempt.
  const struct {
    const char* typed;
    int tries;
  } cases[] = {{"abc\nxyz\n", kMaxUnplacedAttempts}, {"abcd\n", 0}};
  for (const auto& c : cases) {
    std::ofstream("tvang.txt") << c.typed;
    ForcedWordSettings settings;
    settings.use_word_file = false;
    run_.tries = 0;
    run_.target = 1;
    prompter_.Clear();
    const bool ran = RunForcedWords(ctx, settings, list);
    EXPECT_EQ(ran, c.tries > 0) << c.typed;
    EXPECT_EQ(run_.tries, c.tries) << c.typed;
    ASSERT_EQ(prompter_.messages().size(), 1u) << c.typed;
    EXPECT_EQ(prompter_.messages()[0].caption, "Generieren");
    EXPECT_TRUE(OutFiles().empty());
  }
}

TEST_F(ForcedWordsTest, TypedWordsAreCheckedReadPastAByteOrderMarkAndTakenOnce) {
  SetWords({"HAUS", "MAUS", "HAEUSER"});
  std::ofstream("typed.txt") << "\xEF\xBB\xBFhaus\nMAUS\nHAUS\n";
  Tvang list;
  ASSERT_TRUE(ReadForcedWords(list, "typed.txt", prompter_));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list[0].view(), "HAUS");
  EXPECT_EQ(list[1].view(), "MAUS");
  EXPECT_TRUE(CheckForcedWords(list, alphabet_, dictionary_.get(), prompter_));

  const uint32_t in_use = LettersInUse(*dictionary_);
  const struct {
    const char* word;
    const char* says;  // "" when the word is accepted
  } cases[] = {
      {"HAUS", ""},
      {"HA#S", "enthält \"#\", das kein Buchstabe der Sprache ist"},
      {"H?US", "enthält \"?\", das kein Buchstabe der Sprache ist"},
      {"HA US", "enthält \"Leerzeichen\""},
      {"12345", "enthält \"1\""},
      // Ä is a letter of the language, but this dictionary writes it AE.
      {"H\xC4US", "das in keinem Wort des Wörterbuchs vorkommt"},
      {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ", "ist länger als 39 Buchstaben"},
  };
  for (const auto& c : cases) {
    const std::string problem = ForcedWordProblem(c.word, alphabet_, in_use);
    if (*c.says == '\0') {
      EXPECT_EQ(problem, "") << c.word;
    } else {
      EXPECT_NE(problem.find(c.says), std::string::npos) << c.word << ": " << problem;
    }
  }
}

}  // namespace
}  // namespace kq
