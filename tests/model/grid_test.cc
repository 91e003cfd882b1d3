// The model grid: cell defaults, resizing, transposing, clearing and the projections.
#include <gtest/gtest.h>

#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"

namespace kq {
namespace {

TEST(FeltTest, NewCellIsAnUnsetLetterCellWithDefaultLayout) {
  Felt f;
  EXPECT_EQ(f.kind, Felt::kLetterCell);
  EXPECT_EQ(f.letter(), '\0');
  EXPECT_TRUE(f.right_line);
  EXPECT_TRUE(f.bottom_line);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(f.font.height[k], 45.0);
    EXPECT_FALSE(f.font.weight_set[k]);
    EXPECT_EQ(f.font.weight[k], 0.36);
    EXPECT_EQ(f.font.raise[k], k == 0 ? 0.0 : -0.1);
  }
  EXPECT_EQ(f.font.spare, 0.0);
}

TEST(FeltTest, SetLetterAndSetClueKeepLayoutAndLines) {
  Felt f;
  f.font.height[3] = 12.5;
  f.right_line = false;
  f.SetClue(std::string(3000, 'x'));
  EXPECT_TRUE(f.is_clue());
  EXPECT_EQ(f.text.size(), static_cast<size_t>(kMaxClueText));
  f.SetLetter('Q');
  EXPECT_EQ(f.kind, Felt::kLetterCell);
  EXPECT_EQ(f.text, "Q");
  EXPECT_EQ(f.font.height[3], 12.5);
  EXPECT_FALSE(f.right_line);
}

// Marks every cell with its own coordinates so moves can be traced.
void Label(Samling& s) {
  for (int x = 1; x <= s.width(); ++x)
    for (int y = 1; y <= s.height(); ++y)
      s.Get(x, y).SetClue(std::to_string(x) + "," + std::to_string(y));
}

TEST(SamlingTest, ResizeKeepsTheOverlapAndAddsNewCells) {
  Samling s(10, 10);
  Label(s);
  s.Resize(12, 8);
  ASSERT_EQ(s.width(), 12);
  ASSERT_EQ(s.height(), 8);
  for (int x = 1; x <= 12; ++x) {
    for (int y = 1; y <= 8; ++y) {
      if (x <= 10) {
        EXPECT_EQ(s.Get(x, y).text, std::to_string(x) + "," + std::to_string(y));
      } else {
        EXPECT_FALSE(s.Get(x, y).is_clue());
        EXPECT_EQ(s.Get(x, y).letter(), '\0');
      }
    }
  }
  s.Resize(3, 11);
  EXPECT_EQ(s.Get(3, 8).text, "3,8");
  EXPECT_FALSE(s.Get(3, 9).is_clue());
}

TEST(SamlingTest, TransposeMovesWholeCellsAndTwiceRestores) {
  Samling s(3, 2);
  Label(s);
  s.Get(3, 1).right_line = false;
  s.Get(3, 1).font.weight[7] = 0.9;
  s.Transpose();
  ASSERT_EQ(s.width(), 2);
  ASSERT_EQ(s.height(), 3);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 2; ++y)
      EXPECT_EQ(s.Get(y, x).text, std::to_string(x) + "," + std::to_string(y));
  EXPECT_FALSE(s.Get(1, 3).right_line);
  EXPECT_EQ(s.Get(1, 3).font.weight[7], 0.9);
  s.Transpose();
  EXPECT_EQ(s.width(), 3);
  EXPECT_EQ(s.Get(3, 1).text, "3,1");
  EXPECT_FALSE(s.Get(3, 1).right_line);
}

TEST(SamlingTest, ClearLettersBlanksEveryLetterCellAndKeepsClues) {
  Samling s(2, 2);
  s.Get(1, 1).SetClue("Hund");
  s.Get(2, 1).SetLetter('A');
  // (1,2) keeps letter byte 0; (2,2) holds a space already.
  s.Get(2, 2).SetLetter(' ');
  s.ClearLetters();
  EXPECT_EQ(s.Get(1, 1).text, "Hund");
  EXPECT_EQ(s.Get(2, 1).text, " ");
  EXPECT_EQ(s.Get(1, 2).text, " ");
  EXPECT_EQ(s.Get(2, 2).text, " ");
}

TEST(ProjectionTest, CluesBecomeBlocksAndLettersAreKeptOnlyWhenAsked) {
  Samling s(3, 1);
  s.Get(1, 1).SetClue("");
  s.Get(2, 1).SetLetter('K');
  // (3,1): letter byte 0 stays a space.
  EXPECT_EQ(ProjectWithoutLetters(s).Row(0), "#  ");
  EXPECT_EQ(ProjectWithLetters(s).Row(0), "#K ");
}

}  // namespace
}  // namespace kq
