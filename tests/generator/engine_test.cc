// The fill search: success, checks of filled slots, duplicates, back-jumps, keys and timer.
#include "builder/generator/engine.h"

#include <gtest/gtest.h>

#include "builder/generator/walk_builder.h"
#include "tests/generator/gen_fixture.h"

namespace kq {
namespace {

using testing_gen::CheckFilled;
using testing_gen::MakeDictionary;
using testing_gen::MakeGrid;
using testing_gen::MakeStop;
using testing_gen::Rows;

// Rows CAT/ORE/WED and columns COW/ARE/TED: six different words.
const std::vector<std::string> kSquareWords = {"CAT", "ORE", "WED", "COW", "ARE", "TED"};

class EngineTest : public ::testing::Test {
 protected:
  void UseWords(const std::vector<std::string>& words) {
    words_ = std::set<std::string>(words.begin(), words.end());
    dict_ = MakeDictionary(words, alphabet_);
  }
  // A walk over the rows of a w x h grid, then its columns, then two end markers.
  void RowsThenColumns(int w, int h, int rc = 0) {
    walk_.stops.clear();
    for (int y = 0; y < h; ++y) walk_.stops.push_back(MakeStop(0, y, 0, rc));
    for (int x = 0; x < w; ++x) walk_.stops.push_back(MakeStop(x, 0, 1, rc));
    walk_.stops.push_back(BuiltEndMarker());
    walk_.stops.push_back(BuiltEndMarker());
    walk_.seeds = {-1, 0, 0, -1, 0, 0};
  }
  int Fill(Simpelarr& grid, bool seeding = false) {
    FillContext context{*dict_, alphabet_, walk_,  params_,   rotation_,
                        random_, clock_,   keys_,  prompter_, nullptr};
    FillEngine engine(context, state_);
    return engine.GenerateOnce(grid, seeding);
  }
  int SearchFromFirst(Simpelarr& grid) {
    FillContext context{*dict_, alphabet_, walk_,  params_,   rotation_,
                        random_, clock_,   keys_,  prompter_, nullptr};
    FillEngine engine(context, state_);
    grid.BuildSlots();
    return engine.SearchFrom(grid, 0);
  }
  // The first stop visit polls.
  void PollAtVisit(int visit) { state_.poll_counter = 128 - visit; }

  Alphabet alphabet_;
  std::set<std::string> words_;
  std::unique_ptr<BogPoint> dict_;
  Walk walk_;
  SearchParameters params_;
  uint32_t rotation_ = kInitialRotation;
  Random random_{1};
  FakeClock clock_;
  ScriptedKeys keys_;
  RecordingPrompter prompter_;
  FillState state_;
};

TEST_F(EngineTest, FillsTheSquareAlongBuiltWalksForManySeeds) {
  UseWords(kSquareWords);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    random_.Seed(seed);
    Simpelarr empty = MakeGrid({"   ", "   ", "   "});
    Simpelarr marked = empty;
    BuildWalk(marked, walk_, prompter_);
    walk_.seeds = {0, 0, 0, 0, 0, 0};
    Simpelarr grid = empty;
    const int result = Fill(grid, /*seeding=*/true);
    // Seed letters may make the square impossible; whatever is filled must be sound.
    if (result > 0) {
      EXPECT_EQ(CheckFilled(Rows(empty), Rows(grid), words_), "") << seed;
    } else {
      EXPECT_EQ(result, 0) << seed;
    }
  }
  // Without seeds the square is always found.
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  RowsThenColumns(3, 3);
  ASSERT_EQ(Fill(grid), 1);
  EXPECT_EQ(CheckFilled(Rows(MakeGrid({"   ", "   ", "   "})), Rows(grid), words_), "");
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(EngineTest, GridWithClueCellsAndGivenLetters) {
  // One solution: AT / NOD / EO across, AN / TOE / DO down; the rest are distractors.
  UseWords({"AT", "NOD", "EO", "AN", "TOE", "DO", "TO", "NO", "ON", "DOT"});
  const std::vector<std::string> before = {"A #", "  D", "#  "};
  Simpelarr grid = MakeGrid(before);
  Simpelarr marked = grid;
  BuildWalk(marked, walk_, prompter_);
  ASSERT_GT(Fill(grid), 0);
  EXPECT_EQ(CheckFilled(before, Rows(grid), words_), "");
}

TEST_F(EngineTest, CompleteSlotIsCheckedWithoutLookup) {
  UseWords({"CAT", "DOG", "QA"});
  struct Case {
    const char* row;
    int result;
  };
  // A filled word passes, a non-word fails; neither asks for candidates, so the rotation
  // counter (moved by any open-pattern enumeration) stays.
  for (const Case& c : {Case{"CAT", 1}, Case{"CAX", 0}}) {
    Simpelarr grid = MakeGrid({c.row, "###"});
    walk_.stops = {MakeStop(0, 0, 0), BuiltEndMarker()};
    EXPECT_EQ(Fill(grid), c.result) << c.row;
    EXPECT_EQ(rotation_, kInitialRotation);
  }
  // A one-letter slot is only checked for duplicates: Q is no word but passes; a lone cell
  // reads the same across and down, which counts as the same word twice.
  Simpelarr crossed = MakeGrid({"Q#", "A#"});
  walk_.stops = {MakeStop(0, 0, 0), BuiltEndMarker()};
  EXPECT_EQ(Fill(crossed), 1);
  Simpelarr lone = MakeGrid({"Q#"});
  EXPECT_EQ(Fill(lone), 0);
}

TEST_F(EngineTest, DuplicatesAreRefusedAndTheGridIsRestored) {
  // The only square of these words is symmetric: each word twice.
  UseWords({"BAT", "ARE", "TEN"});
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  RowsThenColumns(3, 3);
  EXPECT_EQ(Fill(grid), 0);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"   ", "   ", "   "}));
  // A pre-filled duplicate is refused at its stop.
  Simpelarr twice = MakeGrid({"BAT", "###", "BAT"});
  walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 2, 0), BuiltEndMarker()};
  EXPECT_EQ(Fill(twice), 0);
}

TEST_F(EngineTest, SlotsWithoutStopCannotCompleteIntoDuplicates) {
  // Only the rows have stops. AB over BA makes the columns AB and BA again: the crossing
  // letter sets allow it and no stop checks the columns, yet it is no crossword.
  UseWords({"AB", "BA"});
  walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 1, 0), BuiltEndMarker()};
  Simpelarr grid = MakeGrid({"  ", "  "});
  EXPECT_EQ(Fill(grid), 0);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"  ", "  "}));

  // With words whose columns differ from the rows the same walk fills.
  UseWords({"AB", "CD", "AC", "BD"});
  Simpelarr other = MakeGrid({"  ", "  "});
  ASSERT_EQ(Fill(other), 1);
  EXPECT_EQ(CheckFilled({"  ", "  "}, Rows(other), words_), "");
}

TEST_F(EngineTest, WordsGivenBeforeTheSearchNeedNotBeWords) {
  // Row 0 holds XY from the start (a forced word, no dictionary word) and has no stop; the
  // columns complete row 1. The end check takes XY as given.
  UseWords({"XA", "YB", "AB"});
  walk_.stops = {MakeStop(0, 0, 1), MakeStop(1, 0, 1), BuiltEndMarker()};
  Simpelarr grid = MakeGrid({"XY", "  "});
  ASSERT_EQ(Fill(grid), 1);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"XY", "AB"}));

  // A completed slot may still not repeat a given word: XX and YY make row 1 XY again.
  UseWords({"XX", "YY", "XY"});
  Simpelarr repeat = MakeGrid({"XY", "  "});
  EXPECT_EQ(Fill(repeat), 0);
}

TEST_F(EngineTest, SlotWithoutCandidateJumpsBackByItsCount) {
  // The two-cell row can never be filled: its level answers -rc and every level above that
  // gives up a slot adds one.
  UseWords({"CAT", "DOG"});
  for (int rc : {0, 1, 2, 5}) {
    Simpelarr grid = MakeGrid({"   ", "###", "  #"});
    walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 2, 0, rc), BuiltEndMarker()};
    const int expected = rc <= 1 ? 0 : -rc + 1;
    EXPECT_EQ(Fill(grid), expected) << rc;
    EXPECT_EQ(Rows(grid), (std::vector<std::string>{"   ", "###", "  #"})) << rc;
  }
  // A lone empty cell never gets a candidate.
  Simpelarr grid = MakeGrid({" #"});
  walk_.stops = {MakeStop(0, 0, 0, 3), BuiltEndMarker()};
  EXPECT_EQ(Fill(grid), -3);
}

TEST_F(EngineTest, KeysJumpBackAsTheKeyTableSays) {
  UseWords(kSquareWords);
  struct Case {
    int key;
    int result;  // of the first level, which reads the key
  };
  const Case cases[] = {{keys::kEscape, kEscapeJump}, {'0', -20},
                        {'1', -2},                    {'9', -18},
                        {keys::kNumpad0 + 3, -6},     {keys::kNumpad0, -20},
                        {'A', 1}};
  for (const Case& c : cases) {
    Simpelarr grid = MakeGrid({"   ", "   ", "   "});
    RowsThenColumns(3, 3);
    PollAtVisit(1);
    keys_.Push(c.key);
    EXPECT_EQ(SearchFromFirst(grid), c.result) << c.key;
    if (c.result < 0) {
      EXPECT_EQ(Rows(grid), (std::vector<std::string>{"   ", "   ", "   "})) << c.key;
      EXPECT_EQ(state_.poll_counter, 128) << "a key jump leaves the counter";
    }
  }
}

TEST_F(EngineTest, JumpsFromDeepLevelsLoseOneLevelEach) {
  // Four independent rows and four words: every level fills at its first visit, so visit k
  // is stop k - 1.
  UseWords({"CAT", "DOG", "EMU", "FOX"});
  const std::vector<std::string> rows = {"   ", "###", "   ", "###", "   ", "###", "   "};
  walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 2, 0), MakeStop(0, 4, 0), MakeStop(0, 6, 0), BuiltEndMarker()};

  // Esc read at the fourth stop: the three filled levels above it each add one.
  Simpelarr grid = MakeGrid(rows);
  PollAtVisit(4);
  keys_.Push(keys::kEscape);
  EXPECT_EQ(Fill(grid), kEscapeJump + 3);
  EXPECT_LT(kEscapeJump + 3, -200);
  EXPECT_EQ(Rows(grid), rows);

  // Key 5 (-10) at the fourth stop comes out of the first level as -7.
  Simpelarr again = MakeGrid(rows);
  PollAtVisit(4);
  keys_.Push('5');
  EXPECT_EQ(Fill(again), -7);

  // Key 1 (-2) at the fourth stop abandons the two levels above it; the first level goes on
  // with its next candidate and the fill succeeds.
  Simpelarr third = MakeGrid(rows);
  PollAtVisit(4);
  keys_.Push('1');
  EXPECT_EQ(Fill(third), 1);
  EXPECT_EQ(CheckFilled(rows, Rows(third), words_), "");

  // Levels whose slot was already complete pass a jump on unchanged.
  walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 2, 0), MakeStop(0, 4, 0), BuiltEndMarker()};
  Simpelarr given = MakeGrid({"CAT", "###", "DOG", "###", "   "});
  PollAtVisit(3);
  keys_.Push(keys::kEscape);
  EXPECT_EQ(Fill(given), kEscapeJump);
}

TEST_F(EngineTest, TimedJumps) {
  UseWords(kSquareWords);
  RowsThenColumns(3, 3);
  params_.jump_interval = 1;
  params_.small_jump = 5;
  params_.small_before_big = 1;
  params_.big_jump = 7;

  // The first poll only starts the timer.
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  PollAtVisit(1);
  EXPECT_EQ(SearchFromFirst(grid), 1);
  EXPECT_TRUE(state_.timer.started);

  struct Step {
    uint32_t advance_ms;
    int result;
    int poll_counter;
  };
  const Step steps[] = {{1000, 1, 0},     // not more than the interval: no jump
                        {1, -5, 5},       // 1001 ms: a small jump
                        {1001, -7, 7},    // the second jump is a big one
                        {1001, -5, 5}};   // and the count starts again
  for (const Step& s : steps) {
    clock_.Advance(s.advance_ms);
    Simpelarr g = MakeGrid({"   ", "   ", "   "});
    PollAtVisit(1);
    const int result = SearchFromFirst(g);
    EXPECT_EQ(result, s.result) << s.advance_ms;
    if (s.result < 0) {
      EXPECT_EQ(state_.poll_counter, s.poll_counter);
    }
  }
}

TEST_F(EngineTest, NoTimedJumpWithAllJumpValuesZero) {
  UseWords(kSquareWords);
  RowsThenColumns(3, 3);
  for (int i = 0; i < 5; ++i) {
    clock_.Advance(100000);
    Simpelarr grid = MakeGrid({"   ", "   ", "   "});
    PollAtVisit(1);
    EXPECT_EQ(SearchFromFirst(grid), 1) << i;
  }
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(EngineTest, WalkFaultsAreReported) {
  UseWords(kSquareWords);
  struct Case {
    std::vector<Vejstop> stops;
    int result;
    const char* caption;
  };
  const Case cases[] = {
      {{MakeStop(0, 0, 0)}, 0, "Generieren"},                        // walk without end marker
      {{MakeStop(0, 5, 0), BuiltEndMarker()}, 0, "Generieren"},      // below the grid
      {{MakeStop(3, 0, 1), BuiltEndMarker()}, 1, "(3,0)"},           // on a clue cell: skipped
  };
  for (const Case& c : cases) {
    prompter_.Clear();
    Simpelarr grid = MakeGrid({"CAT#", "ORE#", "WED#"});
    walk_.stops = c.stops;
    EXPECT_EQ(Fill(grid), c.result) << c.caption;
    ASSERT_FALSE(prompter_.messages().empty()) << c.caption;
    EXPECT_EQ(prompter_.messages().back().caption, c.caption);
  }
}

TEST_F(EngineTest, OverlongOpenSlotIsRefusedBeforeTheSearch) {
  UseWords(kSquareWords);
  Simpelarr grid = MakeGrid({std::string(26, ' ')});
  walk_.stops = {MakeStop(0, 0, 0), BuiltEndMarker()};
  EXPECT_EQ(Fill(grid), kNoSlotJump);
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].caption, "Generieren");
  // A complete long run is only checked, and accepted as the dictionary accepts it.
  Simpelarr full = MakeGrid({std::string(26, 'A')});
  EXPECT_EQ(Fill(full), 1);
}

TEST_F(EngineTest, SeedLetterPlantsOnlyIntoAnEmptyCell) {
  UseWords(kSquareWords);
  FillContext context{*dict_, alphabet_, walk_,  params_,   rotation_,
                      random_, clock_,   keys_,  prompter_, nullptr};
  FillEngine engine(context, state_);
  Simpelarr grid = MakeGrid({"   "});
  grid.BuildSlots();
  engine.SeedLetter(grid, 0, 0, OrdBase::kAcross);
  int letters = 0;
  for (char c : grid.Row(0)) letters += c >= 'A' && c <= 'Z';
  EXPECT_EQ(letters, 1);

  Simpelarr full = MakeGrid({"XYZ"});
  full.BuildSlots();
  engine.SeedLetter(full, 1, 0, OrdBase::kAcross);
  EXPECT_EQ(full.Row(0), "XYZ");
}

}  // namespace
}  // namespace kq
