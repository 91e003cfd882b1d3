// Walk building, optimisation and checking on small grids.
#include "builder/generator/walk_builder.h"

#include <gtest/gtest.h>

#include "builder/generator/walk_check_stops.h"
#include "builder/model/model_file.h"
#include "tests/generator/gen_fixture.h"

namespace kq {
namespace {

using testing_gen::MakeGrid;
using testing_gen::MakeStop;

// A model whose '#' cells are clue cells.
Samling MakeModel(const std::vector<std::string>& rows) {
  Samling model(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == '#') model.Get(int(x) + 1, int(y) + 1).SetClue("clue");
  return model;
}

struct Expected {
  int x, y, dir, rc;
};

void ExpectWalk(const Walk& walk, const std::vector<Expected>& expected) {
  ASSERT_EQ(walk.End(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(walk.stops[i].x, expected[i].x) << i;
    EXPECT_EQ(walk.stops[i].y, expected[i].y) << i;
    EXPECT_EQ(walk.stops[i].dir, expected[i].dir) << i;
    EXPECT_EQ(walk.stops[i].rc, expected[i].rc) << i;
  }
}

TEST(WalkBuilderTest, OneRowGivesTheRowACheckStopAndTwoEndMarkers) {
  RecordingPrompter prompter;
  Simpelarr grid = MakeGrid({"     "});
  Walk walk;
  BuildWalk(grid, walk, prompter);
  ASSERT_EQ(walk.stops.size(), 4u);
  EXPECT_EQ(walk.stops[0].len, 5);
  ExpectWalk(walk, {{0, 0, 0, 0}, {4, 0, 1, 0}});
  for (size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(walk.stops[i].x, -1);
    EXPECT_EQ(walk.stops[i].y, 1);
    EXPECT_EQ(walk.stops[i].dir, 1);
    EXPECT_EQ(walk.stops[i].len, 0);
  }
  EXPECT_EQ(grid.Row(0), "XXXXX");  // the grid is marked

  OptimiseWalk(MakeModel({"     "}), walk, prompter);
  ExpectWalk(walk, {{0, 0, 0, 0}, {4, 0, 1, 0}});
  EXPECT_TRUE(prompter.messages().empty());
}

TEST(WalkBuilderTest, OpenSquareStartsWithTheTopRowAndCrossesStepByStep) {
  RecordingPrompter prompter;
  const std::vector<std::string> rows = {"   ", "   ", "   "};
  Walk walk;
  AutoWalk(MakeModel(rows), walk, prompter);
  // Top row, left column, middle row, middle column, bottom row, the check stop for the
  // right column; each crosses the stop before it.
  ExpectWalk(walk,
             {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 1, 0}, {0, 2, 0, 0}, {2, 0, 1, 0}});
}

TEST(WalkBuilderTest, WalkStartsWithTheLongestSlot) {
  RecordingPrompter prompter;
  const std::vector<std::string> rows = {"  #  ", "     ", "#   #", "  #  "};
  Walk walk;
  Simpelarr grid = MakeGrid(rows);
  BuildWalk(grid, walk, prompter);
  EXPECT_EQ(walk.stops[0].len, 5);
  EXPECT_EQ(walk.stops[0].y, 1);
  // Every cell is covered by the time the walk ends.
  for (int y = 0; y < grid.height(); ++y)
    for (char c : grid.Row(y)) EXPECT_TRUE(c == 'X' || c == '#');
}

TEST(WalkBuilderTest, RepeatsAreRemovedAndBackJumpsFindTheNearestLinkedStop) {
  RecordingPrompter prompter;
  // Rows 0 and 2 are tied to nothing but single cells; the right column crosses row 4.
  const std::vector<std::string> rows = {"   # ", "#### ", "   # ", "#### ", "     "};
  Walk walk;
  walk.stops = {MakeStop(0, 0, 0, 9), MakeStop(1, 2, 0, 9), MakeStop(0, 4, 0, 9),
                MakeStop(2, 0, 0, 9), MakeStop(4, 1, 1, 9), MakeStop(2, 2, 0, 9),
                MakeStop(0, 2, 0, 9), BuiltEndMarker(),     BuiltEndMarker()};
  OptimiseWalk(MakeModel(rows), walk, prompter);
  // (2,0) repeats row 0; (2,2) and (0,2) repeat row 2. Row 4 finds no tie and reaches the
  // first stop two back; the right column crosses row 4 one stop back.
  ExpectWalk(walk, {{0, 0, 0, 9}, {1, 2, 0, 0}, {0, 4, 0, 1}, {4, 1, 1, 0}});
}

TEST(WalkBuilderTest, BackJumpSearchEndsAt249StopsBack) {
  // 252 independent rows: none is linked to another.
  std::vector<std::string> rows;
  for (int i = 0; i < 252; ++i) {
    rows.push_back("  ");
    rows.push_back("##");
  }
  rows.pop_back();
  Walk walk;
  for (int i = 0; i < 252; ++i) walk.stops.push_back(MakeStop(0, 2 * i, 0, 77));
  walk.stops.push_back(BuiltEndMarker());
  RecordingPrompter prompter;
  OptimiseWalk(MakeModel(rows), walk, prompter);
  EXPECT_EQ(walk.stops[3].rc, 2);      // reaches the first stop three back
  EXPECT_EQ(walk.stops[249].rc, 248);  // the first stop is 249 back: still found
  EXPECT_EQ(walk.stops[250].rc, 77);   // 250 back is beyond the search: rc kept
  EXPECT_EQ(walk.stops[0].rc, 77);     // the first stop keeps its rc
}

TEST(WalkBuilderTest, StopBeforeAndSlotsLinked) {
  EXPECT_EQ(StopBefore(2, 1), 1u);
  EXPECT_EQ(StopBefore(2, 2), 0u);
  EXPECT_EQ(StopBefore(2, 9), 0u);

  RecordingPrompter prompter;
  Simpelarr grid = MakeGrid({"  # ", "####", "    "});
  grid.BuildSlots();
  EtOrd* top = grid.FindSlot(0, 0, 0, prompter);
  EtOrd* bottom = grid.FindSlot(0, 2, 0, prompter);
  EtOrd* corner = grid.FindSlot(3, 0, 1, prompter);  // single cell, right of the clue cell
  EXPECT_FALSE(SlotsLinked(grid, *top, *bottom, prompter));
  // Parallel or apart, with only single cells between them: not linked.
  EXPECT_FALSE(SlotsLinked(grid, *corner, *bottom, prompter));
  EXPECT_TRUE(SlotsLinked(grid, *bottom, *grid.FindSlot(3, 2, 1, prompter), prompter));
}

TEST(WalkBuilderTest, CheckWalkMessages) {
  RecordingPrompter prompter;
  Walk walk;
  const Samling model = MakeModel({"   "});
  EXPECT_FALSE(CheckWalk(model, walk, prompter));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "Keine Wegstopliste\nKeine Optimierung");
  EXPECT_EQ(prompter.messages()[0].caption, "Wegstop Optimierung");

  walk.stops = {MakeStop(0, 0, 0), MakeStop(1, 0, 0), BuiltEndMarker()};
  EXPECT_TRUE(CheckWalk(model, walk, prompter));
  EXPECT_EQ(walk.End(), 1u);
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[1].caption, "Verbesserter Weg");
}

TEST(WalkCheckStopsTest, WordsFilledOnlyByCrossingsGetAStopAfterTheirLastCrossing) {
  RecordingPrompter prompter;
  // The built walk visits the two rows and the right column; the first two columns get all
  // their letters from the rows and are never looked at without check stops.
  const Samling model = MakeModel({"...", "...", "##."});
  Walk walk;
  Simpelarr grid = ProjectWithoutLetters(model);
  BuildWalk(grid, walk, prompter);
  OptimiseWalk(model, walk, prompter);
  ExpectWalk(walk, {{0, 0, 0, 0}, {2, 0, 1, 0}, {0, 1, 0, 0}});
  EXPECT_EQ(AddCheckStops(model, walk), 2u);
  ExpectWalk(walk, {{0, 0, 0, 0}, {2, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 0}});
  EXPECT_EQ(walk.stops[3].len, 2);
  EXPECT_EQ(AddCheckStops(model, walk), 0u);  // every word has its stop now

  Walk automatic;
  AutoWalk(model, automatic, prompter);
  EXPECT_EQ(WalkFileText(automatic), WalkFileText(walk));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST(WalkCheckStopsTest, TheAutomaticWalksOfTheReadyModelsAreTheShippedWalks) {
  RecordingPrompter prompter;
  Alphabet alphabet;
  alphabet.SetLanguage(lang::kGerman, prompter);
  for (int n = 1; n <= 6; ++n) {
    const std::string base = std::string(KQ_SOURCE_DATA_DIR) + "/model" + std::to_string(n);
    Samling model;
    ASSERT_TRUE(ReadModelFile(base + ".ktd", model, alphabet, prompter));
    Walk built, shipped;
    AutoWalk(model, built, prompter);
    ASSERT_TRUE(ReadWalkFile(base + ".vej", shipped));
    EXPECT_EQ(WalkFileText(built), WalkFileText(shipped)) << "model " << n;
  }
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
}  // namespace kq
