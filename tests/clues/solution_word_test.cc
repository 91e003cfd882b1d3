// The solution word: its cells spell it, are distinct and spread; choices are deterministic.
#include "builder/clues/solution_word.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/clues/grid_helpers.h"

namespace kq::clues {
namespace {

using test::GridFromRows;

std::string Spelled(const Puzzle& p) {
  std::string s;
  for (const CellPos& c : p.solution.cells) {
    const char32_t letter = p.At(c);
    EXPECT_LT(letter, 0x80u);
    s += static_cast<char>(letter);
  }
  return s;
}

int ClosestDistance2(const std::vector<CellPos>& cells) {
  int closest = 1 << 30;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      const int dx = cells[i].x - cells[j].x;
      const int dy = cells[i].y - cells[j].y;
      closest = std::min(closest, dx * dx + dy * dy);
    }
  }
  return closest;
}

const std::vector<std::string> kGrid = {
    "#RWE#F#W#C", "CO#ZEOLITH", "#DFB#U#DE#", "GEL#BLUMIG", "#LIEH##ELI",
    "STEH#MENUE", "##GRUBT#NR", "CA#ENBW#G#", "#BENZ#AM#E", "BTX#ESSAYS",
};

TEST(SolutionWordTest, PlacesDistinctSpreadCellsThatSpellTheWord) {
  Puzzle p = GridFromRows(kGrid);
  ASSERT_TRUE(PlaceSolutionWord(p, "Hemden", 7));
  EXPECT_EQ(p.solution.word, "HEMDEN");
  EXPECT_EQ(Spelled(p), "HEMDEN");
  EXPECT_EQ(std::set<CellPos>(p.solution.cells.begin(), p.solution.cells.end()).size(), 6u);
  // Six cells on a 10 x 10 grid: no two of them neighbours.
  EXPECT_GE(ClosestDistance2(p.solution.cells), 4);

  // The same seed gives the same cells; the word is kept across seeds.
  Puzzle q = GridFromRows(kGrid);
  ASSERT_TRUE(PlaceSolutionWord(q, "HEMDEN", 7));
  EXPECT_EQ(q.solution, p.solution);

  // An empty word clears the solution word.
  ASSERT_TRUE(PlaceSolutionWord(q, "", 1));
  EXPECT_EQ(q.solution, SolutionWord{});
}

TEST(SolutionWordTest, SpreadsOverAGridOfOneLetter) {
  Puzzle p = GridFromRows(std::vector<std::string>(10, "AAAAAAAAAA"));
  ASSERT_TRUE(PlaceSolutionWord(p, "AAAAA", 3));
  // Five points of a 10 x 10 square as far apart as the greedy spread puts them.
  EXPECT_GE(ClosestDistance2(p.solution.cells), 16);
}

TEST(SolutionWordTest, RefusesWordsTheGridCannotSpell) {
  Puzzle p = GridFromRows({"#AB", "CD#"});
  const Puzzle before = p;
  for (const char* word : {"AAB", "ABX", "A#B", "A B", "Ab\xFF"}) {
    EXPECT_FALSE(PlaceSolutionWord(p, word, 1)) << word;
    EXPECT_EQ(p, before);
  }
  EXPECT_TRUE(PlaceSolutionWord(p, "dab", 1));
  EXPECT_EQ(Spelled(p), "DAB");
}

TEST(SolutionWordTest, ChoosesAFittingCandidateOfFiveToTwelveLetters) {
  Puzzle p = GridFromRows(kGrid);
  // Too short, too long, a letter the grid lacks, a word standing in the grid; one fits.
  const std::vector<std::string> candidates = {"HUND", "ZEOLITHBLUMIG", "QUALLE", "ESSAYS",
                                               "Hemden"};
  ASSERT_TRUE(ChooseSolutionWord(p, candidates, 5));
  EXPECT_EQ(p.solution.word, "HEMDEN");
  EXPECT_EQ(Spelled(p), "HEMDEN");

  const std::vector<std::string> many = {"HEMDEN", "BLUME", "NEBEL", "STEIN", "ZELTE"};
  std::set<std::string> picked;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Puzzle a = GridFromRows(kGrid);
    Puzzle b = GridFromRows(kGrid);
    ASSERT_TRUE(ChooseSolutionWord(a, many, seed));
    ASSERT_TRUE(ChooseSolutionWord(b, many, seed));
    EXPECT_EQ(a.solution, b.solution);
    picked.insert(a.solution.word);
  }
  EXPECT_GT(picked.size(), 1u);  // the seed decides

  Puzzle none = GridFromRows(kGrid);
  EXPECT_FALSE(ChooseSolutionWord(none, {"QUALLE", "HUND"}, 1));
  EXPECT_TRUE(none.solution.word.empty());
}

}  // namespace
}  // namespace kq::clues
