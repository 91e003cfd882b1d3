// The finishing pipeline without a person, on small grids: what it keeps, counts and refuses.
#include "builder/clues/finish.h"

#include <gtest/gtest.h>

#include "builder/clues/raw_reader.h"

namespace kq::clues {
namespace {

Puzzle FromRaw(const char* text) {
  Puzzle p;
  std::string error;
  EXPECT_TRUE(PuzzleFromRawText(text, &p, &error)) << error;
  return p;
}

constexpr char kSmall[] = "4\t3\n####\n#ROT\n#AXE\n";

TEST(FinishPuzzle, WithoutLibraryEveryWordIsLaidOutAndLeftOpen) {
  Puzzle p = FromRaw(kSmall);
  FinishSummary summary;
  LayoutResult layout;
  std::string error;
  ASSERT_TRUE(FinishPuzzle(p, nullptr, {}, &summary, &layout, &error)) << error;
  EXPECT_EQ(summary.words, 5);
  EXPECT_EQ(summary.left_open, 5);
  EXPECT_EQ(summary.clued_automatically, 0);
  EXPECT_EQ(summary.bent_arrows, 0);
  EXPECT_TRUE(summary.solution_word.empty());  // no library: nothing to choose from
  for (const PuzzleWord& w : p.words) EXPECT_TRUE(w.placement.has_value()) << w.answer;
}

TEST(FinishPuzzle, KeepsACompleteLayoutAndCountsIt) {
  Puzzle p = FromRaw(kSmall);
  ASSERT_TRUE(FinishPuzzle(p, nullptr, {}, nullptr, nullptr, nullptr));
  // A layout as a person or another program saved it: ROT from above, bent, sharing with RA.
  for (PuzzleWord& w : p.words) {
    if (w.answer == "ROT") w.placement = Placement{{1, 0}, Arrow::kDownThenRight, Half::kTop};
    if (w.answer == "RA") w.placement = Placement{{1, 0}, Arrow::kDown, Half::kBottom};
    if (w.answer == "AXE") w.clue = {"Beil", ClueOrigin::kTyped};
  }
  const Puzzle before = p;
  FinishSummary summary;
  LayoutResult layout;
  ASSERT_TRUE(FinishPuzzle(p, nullptr, {}, &summary, &layout, nullptr));
  EXPECT_EQ(p.words, before.words);
  EXPECT_EQ(summary.bent_arrows, 1);
  EXPECT_EQ(summary.shared_cells, 1);
  EXPECT_EQ(summary.left_open, 4);
  EXPECT_EQ(layout.empty_clue_cells, 2);  // (0,0) and (0,1)
}

TEST(FinishPuzzle, RefusesAKeptLayoutWithThreeCluesInACell) {
  Puzzle p = FromRaw(kSmall);
  ASSERT_TRUE(FinishPuzzle(p, nullptr, {}, nullptr, nullptr, nullptr));
  for (PuzzleWord& w : p.words) {
    if (w.answer == "ROT") w.placement = Placement{{1, 0}, Arrow::kDownThenRight, Half::kTop};
    if (w.answer == "RA") w.placement = Placement{{1, 0}, Arrow::kDown, Half::kBottom};
    if (w.answer == "OX") w.placement = Placement{{1, 0}, Arrow::kDown, Half::kBottom};
  }
  std::string error;
  LayoutResult layout;
  EXPECT_FALSE(FinishPuzzle(p, nullptr, {}, nullptr, &layout, &error));
  EXPECT_NE(error.find("(2,1)"), std::string::npos) << error;
  ASSERT_EQ(layout.problems.size(), 1u);
  EXPECT_EQ(layout.problems[0].kind, LayoutProblem::Kind::kCellOverfull);
}

TEST(FinishPuzzle, NamesTheWordWithoutClueCellAndTheSolutionWordThatDoesNotFit) {
  Puzzle grid = FromRaw("3\t3\nABC\nDEF\nGHI\n");
  std::string error;
  EXPECT_FALSE(FinishPuzzle(grid, nullptr, {}, nullptr, nullptr, &error));
  EXPECT_NE(error.find("(1,1) (ABC)"), std::string::npos) << error;

  Puzzle small = FromRaw(kSmall);
  FinishOptions options;
  options.solution_word = "quiz";
  EXPECT_FALSE(FinishPuzzle(small, nullptr, options, nullptr, nullptr, &error));
  EXPECT_NE(error.find("QUIZ"), std::string::npos) << error;
  options.solution_word = "tax";
  FinishSummary summary;
  ASSERT_TRUE(FinishPuzzle(small, nullptr, options, &summary, nullptr, &error)) << error;
  EXPECT_EQ(summary.solution_word, "TAX");
  EXPECT_EQ(small.solution.cells.size(), 3u);
}

TEST(UpperCaseWord, LettersOfLatin1) {
  const struct {
    const char* typed;
    const char* upper;
  } cases[] = {
      {"kante", "KANTE"},       {"Größe", "GRÖßE"},  // ß has no single capital here and stays
      {"æblegrød", "ÆBLEGRØD"}, {"año", "AÑO"},     {"ÞÓR", "ÞÓR"}, {"a1-b", "A1-B"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCaseWord(c.typed), c.upper) << c.typed;
}

}  // namespace
}  // namespace kq::clues
