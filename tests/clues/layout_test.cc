// The clue-cell layout on small grids: arrows, halves, figures and the problems it names.
#include "builder/clues/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/clues/grid_helpers.h"

namespace kq::clues {
namespace {

using test::GridFromRows;
constexpr Direction A = Direction::kAcross;
constexpr Direction D = Direction::kDown;

// One word's expected placement: the word by direction and first letter, then its clue cell,
// arrow and half.
struct Expect {
  Direction direction;
  CellPos start;
  CellPos clue_cell;
  Arrow arrow;
  Half half;
};

const PuzzleWord* WordAt(const Puzzle& p, Direction d, CellPos start) {
  for (const PuzzleWord& w : p.words) {
    if (w.direction == d && w.start == start) return &w;
  }
  return nullptr;
}

TEST(LayoutTest, TableOfSmallGrids) {
  struct Case {
    const char* name;
    std::vector<std::string> grid;
    std::vector<Expect> placements;  // every word of the grid
    int bent, shared, empty;
  } cases[] = {
      {"straight arrows, one clue a cell",
       {"###", "#AB", "#CD"},
       {{A, {1, 1}, {0, 1}, Arrow::kRight, Half::kFull},
        {A, {1, 2}, {0, 2}, Arrow::kRight, Half::kFull},
        {D, {1, 1}, {1, 0}, Arrow::kDown, Half::kFull},
        {D, {2, 1}, {2, 0}, Arrow::kDown, Half::kFull}},
       0,
       0,
       1},
      {"a shared cell beats a bent arrow: across on top, down below",
       {"#AB", "C##", "D##"},
       {{A, {1, 0}, {0, 0}, Arrow::kRight, Half::kTop},
        {D, {0, 1}, {0, 0}, Arrow::kDown, Half::kBottom}},
       0,
       1,
       4},
      {"a word at the left edge bends; above is preferred to below",
       {"###", "ABC", "###"},
       {{A, {0, 1}, {0, 0}, Arrow::kDownThenRight, Half::kFull}},
       1,
       0,
       5},
      {"a word at the left edge with only the cell below",
       {"ABC", "###"},
       {{A, {0, 0}, {0, 1}, Arrow::kUpThenRight, Half::kFull}},
       1,
       0,
       2},
      {"down words at the top edge bend to the left or the right cell",
       {"#AB#", "#CD#"},
       {{A, {1, 0}, {0, 0}, Arrow::kRight, Half::kTop},
        {A, {1, 1}, {0, 1}, Arrow::kRight, Half::kFull},
        {D, {1, 0}, {0, 0}, Arrow::kRightThenDown, Half::kBottom},
        {D, {2, 0}, {3, 0}, Arrow::kLeftThenDown, Half::kFull}},
       2,
       1,
       1},
      {"halves by geometry: the word above the cell takes the top half",
       {"#BC#", "EFG#", "#JK#"},
       {{A, {1, 0}, {0, 0}, Arrow::kRight, Half::kTop},
        {A, {0, 1}, {0, 2}, Arrow::kUpThenRight, Half::kTop},
        {A, {1, 2}, {0, 2}, Arrow::kRight, Half::kBottom},
        {D, {1, 0}, {0, 0}, Arrow::kRightThenDown, Half::kBottom},
        {D, {2, 0}, {3, 0}, Arrow::kLeftThenDown, Half::kFull}},
       3,
       2,
       2},
      {"of two bent arrows, the one into a cell of its own",
       {"#A#", "BC#"},
       {{A, {0, 1}, {0, 0}, Arrow::kDownThenRight, Half::kFull},
        {D, {1, 0}, {2, 0}, Arrow::kLeftThenDown, Half::kFull}},
       2,
       0,
       1},
      {"a down word at the top edge takes the cell to its left",
       {"#A", "#B", "#C"},
       {{D, {1, 0}, {0, 0}, Arrow::kRightThenDown, Half::kFull}},
       1,
       0,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Puzzle p = GridFromRows(c.grid);
    const LayoutResult r = LayOutClues(p);
    EXPECT_TRUE(r.ok());
    ASSERT_EQ(p.words.size(), c.placements.size());
    for (const Expect& e : c.placements) {
      const PuzzleWord* w = WordAt(p, e.direction, e.start);
      ASSERT_NE(w, nullptr) << e.start.x << "," << e.start.y;
      ASSERT_TRUE(w->placement.has_value()) << w->answer;
      EXPECT_EQ(*w->placement, (Placement{e.clue_cell, e.arrow, e.half})) << w->answer;
    }
    EXPECT_EQ(std::tie(r.bent_arrows, r.shared_cells, r.empty_clue_cells),
              std::tie(c.bent, c.shared, c.empty));
  }
}

TEST(LayoutTest, NamesWordsWithoutAClueCellAndOverfullCells) {
  // No clue cell at all: every word is named at its first letter, columns and rows from 1.
  Puzzle p = GridFromRows({"AB", "CD"});
  LayoutResult r = LayOutClues(p);
  ASSERT_EQ(r.problems.size(), 4u);
  EXPECT_EQ(r.problems[0].kind, LayoutProblem::Kind::kNoClueCell);
  EXPECT_EQ(r.problems[0].word, 0);
  EXPECT_EQ(r.problems[0].text,
            "Waagerechtes Wort bei (1,1) (AB): kein Hinweisfeld neben dem ersten Buchstaben");
  EXPECT_EQ(r.problems[3].text,
            "Senkrechtes Wort bei (2,1) (BD): kein Hinweisfeld neben dem ersten Buchstaben");
  for (const PuzzleWord& w : p.words) EXPECT_FALSE(w.placement.has_value());

  // The corner cell is the only one for three words: BC (straight), EFG and BF (both bent).
  // Two of them get it, the straight one surely; the third is named with the cell.
  p = GridFromRows({"#BC#", "EFG#"});
  r = LayOutClues(p);
  ASSERT_EQ(r.problems.size(), 1u);
  const LayoutProblem& overfull = r.problems[0];
  EXPECT_EQ(overfull.kind, LayoutProblem::Kind::kCellOverfull);
  EXPECT_EQ(overfull.where, (CellPos{0, 0}));
  const PuzzleWord& left_out = p.words[static_cast<std::size_t>(overfull.word)];
  EXPECT_FALSE(left_out.placement.has_value());
  EXPECT_EQ(overfull.text.rfind("Hinweisfeld (1,1) bräuchte drei Hinweise: ", 0), 0u)
      << overfull.text;
  EXPECT_EQ(WordAt(p, A, {1, 0})->placement->arrow, Arrow::kRight);
  EXPECT_EQ(r.shared_cells, 1);
  EXPECT_EQ(r.bent_arrows, 2);  // the placed bent one and CG's cell on the right
}

TEST(LayoutTest, OneOptimalAssignmentNotAGreedyOne) {
  // The cell (0,1) is the only one for CD (straight) and CGH (bent) and the straight one for
  // AB, the first word. Giving AB its straight arrow first would leave CGH or CD without a
  // cell; the optimum bends AB into the cell above it, shared with AG.
  Puzzle p = GridFromRows({"###", "#AB", "CGH", "D##"});
  const LayoutResult r = LayOutClues(p);
  ASSERT_TRUE(r.ok());
  const std::vector<Expect> expected = {
      {A, {1, 1}, {1, 0}, Arrow::kDownThenRight, Half::kTop},
      {A, {0, 2}, {0, 1}, Arrow::kDownThenRight, Half::kTop},
      {D, {1, 1}, {1, 0}, Arrow::kDown, Half::kBottom},
      {D, {2, 1}, {2, 0}, Arrow::kDown, Half::kFull},
      {D, {0, 2}, {0, 1}, Arrow::kDown, Half::kBottom},
  };
  ASSERT_EQ(p.words.size(), expected.size());
  for (const Expect& e : expected) {
    const PuzzleWord* w = WordAt(p, e.direction, e.start);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->placement.has_value()) << w->answer;
    EXPECT_EQ(*w->placement, (Placement{e.clue_cell, e.arrow, e.half})) << w->answer;
  }
  EXPECT_EQ(r.bent_arrows, 2);
}

// The best (most placed, then fewest bent, then fewest shared) over every assignment of a
// small grid, by trying them all.
struct Figures {
  int placed = -1, bent = 0, shared = 0;
  bool Better(const Figures& o) const {
    return std::tie(placed, o.bent, o.shared) > std::tie(o.placed, bent, shared);
  }
};

void TryAll(const Puzzle& p, std::size_t w, std::map<CellPos, int>& use, Figures now,
            Figures& best) {
  if (w == p.words.size()) {
    for (const auto& [cell, n] : use) now.shared += n == 2;
    if (now.Better(best)) best = now;
    return;
  }
  TryAll(p, w + 1, use, now, best);  // left without a cell
  const PuzzleWord& word = p.words[w];
  const CellPos s = word.start;
  const bool across = word.direction == Direction::kAcross;
  const CellPos options[] = {across ? CellPos{s.x - 1, s.y} : CellPos{s.x, s.y - 1},
                             across ? CellPos{s.x, s.y - 1} : CellPos{s.x - 1, s.y},
                             across ? CellPos{s.x, s.y + 1} : CellPos{s.x + 1, s.y}};
  for (int k = 0; k < 3; ++k) {
    if (!p.IsClueCell(options[k]) || use[options[k]] == 2) continue;
    ++use[options[k]];
    Figures next = now;
    ++next.placed;
    next.bent += k > 0;
    TryAll(p, w + 1, use, next, best);
    --use[options[k]];
  }
}

TEST(LayoutTest, MatchesTheBestOfAllAssignmentsOnRandomSmallGrids) {
  std::uint32_t state = 12345;
  auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> rows(4, std::string(5, 'A'));
    for (std::string& row : rows) {
      for (char& c : row) c = next() % 100 < 35 ? '#' : 'A';
    }
    Puzzle p = GridFromRows(rows);
    if (p.words.size() > 9) continue;  // keep the search small
    Figures best;
    std::map<CellPos, int> use;
    TryAll(p, 0, use, Figures{0, 0, 0}, best);
    const LayoutResult r = LayOutClues(p);
    const Figures got{static_cast<int>(p.words.size() - r.problems.size()), r.bent_arrows,
                      r.shared_cells};
    EXPECT_EQ(std::tie(got.placed, got.bent, got.shared),
              std::tie(best.placed, best.bent, best.shared))
        << rows[0] << "/" << rows[1] << "/" << rows[2] << "/" << rows[3];
  }
}

TEST(LayoutTest, LayingOutAgainGivesTheSameResultAndClearsOldPlacements) {
  Puzzle p = GridFromRows({"#AB#", "#CD#", "EF##"});
  p.words[0].placement = Placement{{3, 2}, Arrow::kDown, Half::kBottom};
  LayOutClues(p);
  const Puzzle first = p;
  LayOutClues(p);
  EXPECT_EQ(p, first);
  for (const PuzzleWord& w : p.words) {
    if (w.placement) {
      EXPECT_TRUE(p.IsClueCell(w.placement->clue_cell));
    }
  }
}

}  // namespace
}  // namespace kq::clues
