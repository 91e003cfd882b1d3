// The walk filler: success, checks of filled slots, duplicates, back-jumps, keys, timer, stop
// flag, progress snapshots and the walk checks made before a search.
#include "builder/generator/engine.h"

#include <gtest/gtest.h>

#include "builder/generator/finished_grid.h"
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
  FillContext Context() {
    return FillContext{.dictionary = dict_,
                       .alphabet = alphabet_,
                       .walk = walk_,
                       .parameters = params_,
                       .rotation = rotation_,
                       .random = random_,
                       .clock = clock_,
                       .keys = keys_,
                       .prompter = prompter_,
                       .progress = progress_,
                       .stop = &stop_,
                       .poll_interval = poll_interval_};
  }
  FillResult Result(Simpelarr& grid, bool seeding = false) {
    FillEngine engine(Context(), state_);
    return engine.Fill(grid, seeding);
  }
  FillOutcome Fill(Simpelarr& grid, bool seeding = false) { return Result(grid, seeding).outcome; }
  // The first stop visit polls.
  void PollAtVisit(int visit) { state_.poll_counter = 128 - visit; }

  Alphabet alphabet_;
  std::set<std::string> words_;
  std::shared_ptr<const BogPoint> dict_;
  Walk walk_;
  SearchParameters params_;
  uint32_t rotation_ = kInitialRotation;
  Random random_{1};
  FakeClock clock_;
  ScriptedKeys keys_;
  RecordingPrompter prompter_;
  FillState state_;
  StopFlag stop_;
  FillProgress* progress_ = nullptr;
  int poll_interval_ = kDefaultPollInterval;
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
    const FillOutcome result = Fill(grid, /*seeding=*/true);
    // Seed letters may make the square impossible; whatever is filled must be sound.
    if (result == FillOutcome::kFilled) {
      EXPECT_EQ(CheckFilled(Rows(empty), Rows(grid), words_), "") << seed;
    } else {
      EXPECT_EQ(result, FillOutcome::kNoSolution) << seed;
    }
  }
  // Without seeds the square is always found.
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  RowsThenColumns(3, 3);
  const FillResult result = Result(grid);
  ASSERT_TRUE(result.filled());
  EXPECT_GT(result.visits, 0u);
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
  ASSERT_EQ(Fill(grid), FillOutcome::kFilled);
  EXPECT_EQ(CheckFilled(before, Rows(grid), words_), "");
}

TEST_F(EngineTest, CompleteSlotIsCheckedWithoutLookup) {
  UseWords({"CAT", "DOG", "QA"});
  struct Case {
    const char* row;
    FillOutcome result;
  };
  // A filled word passes, a non-word fails; neither asks for candidates, so the rotation
  // counter (moved by any open-pattern enumeration) stays.
  for (const Case& c : {Case{"CAT", FillOutcome::kFilled}, Case{"CAX", FillOutcome::kNoSolution}}) {
    Simpelarr grid = MakeGrid({c.row, "###"});
    walk_.stops = {MakeStop(0, 0, 0), BuiltEndMarker()};
    EXPECT_EQ(Fill(grid), c.result) << c.row;
    EXPECT_EQ(rotation_, kInitialRotation);
  }
  // A one-letter slot is only checked for duplicates: Q is no word but passes; a lone cell
  // reads the same across and down, which counts as the same word twice.
  Simpelarr crossed = MakeGrid({"Q#", "A#"});
  walk_.stops = {MakeStop(0, 0, 0), BuiltEndMarker()};
  EXPECT_EQ(Fill(crossed), FillOutcome::kFilled);
  Simpelarr lone = MakeGrid({"Q#"});
  EXPECT_EQ(Fill(lone), FillOutcome::kNoSolution);
}

TEST_F(EngineTest, DuplicatesAreRefusedAndTheGridIsRestored) {
  // The only square of these words is symmetric: each word twice.
  UseWords({"BAT", "ARE", "TEN"});
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  RowsThenColumns(3, 3);
  EXPECT_EQ(Fill(grid), FillOutcome::kNoSolution);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"   ", "   ", "   "}));
  // A pre-filled duplicate is refused at its stop.
  Simpelarr twice = MakeGrid({"BAT", "###", "BAT"});
  walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 2, 0), BuiltEndMarker()};
  EXPECT_EQ(Fill(twice), FillOutcome::kNoSolution);
}

TEST_F(EngineTest, SlotsWithoutStopCannotCompleteIntoDuplicates) {
  // Only the rows have stops. AB over BA makes the columns AB and BA again: the crossing
  // letter sets allow it and no stop checks the columns, yet it is no crossword.
  UseWords({"AB", "BA"});
  walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 1, 0), BuiltEndMarker()};
  Simpelarr grid = MakeGrid({"  ", "  "});
  EXPECT_EQ(Fill(grid), FillOutcome::kNoSolution);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"  ", "  "}));

  // With words whose columns differ from the rows the same walk fills.
  UseWords({"AB", "CD", "AC", "BD"});
  Simpelarr other = MakeGrid({"  ", "  "});
  ASSERT_EQ(Fill(other), FillOutcome::kFilled);
  EXPECT_EQ(CheckFilled({"  ", "  "}, Rows(other), words_), "");
}

TEST_F(EngineTest, WordsGivenBeforeTheSearchNeedNotBeWords) {
  // Row 0 holds XY from the start (a forced word, no dictionary word) and has no stop; the
  // columns complete row 1. The end check takes XY as given.
  UseWords({"XA", "YB", "AB"});
  walk_.stops = {MakeStop(0, 0, 1), MakeStop(1, 0, 1), BuiltEndMarker()};
  Simpelarr grid = MakeGrid({"XY", "  "});
  ASSERT_EQ(Fill(grid), FillOutcome::kFilled);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"XY", "AB"}));

  // A completed slot may still not repeat a given word: XX and YY make row 1 XY again.
  UseWords({"XX", "YY", "XY"});
  Simpelarr repeat = MakeGrid({"XY", "  "});
  EXPECT_EQ(Fill(repeat), FillOutcome::kNoSolution);
}

TEST_F(EngineTest, FinishedGridCheck) {
  UseWords({"AB", "CD", "AC", "BD", "XY"});
  Simpelarr grid = MakeGrid({"AB", "CD"});
  grid.BuildSlots();
  const std::vector<bool> none;
  EXPECT_TRUE(FinishedGridIsSound(grid, none, *dict_, alphabet_, prompter_));
  const struct {
    std::vector<std::string> rows;
    std::vector<bool> given;  // slot-list order
    bool sound;
  } cases[] = {
      {{"AB", "C "}, {}, false},  // an empty letter cell
      {{"AB", "CE"}, {}, false},  // CE and BE are no words
      {{"XY", "  "}, {}, false},  // empty cells, though every full run is a word
      {{"A#", "C#"}, {}, true},   // one-cell runs are no words to check
      {{"AB", "AB"}, {}, false},  // AB twice
      {{"QB", "QD"}, {false, false, false, true}, false},  // QQ given, QB not a word
  };
  for (const auto& c : cases) {
    Simpelarr g = MakeGrid(c.rows);
    g.BuildSlots();
    EXPECT_EQ(FinishedGridIsSound(g, c.given, *dict_, alphabet_, prompter_), c.sound)
        << c.rows[0] << "/" << c.rows[1];
  }
}

TEST_F(EngineTest, SlotWithoutCandidateJumpsBackByItsCount) {
  // The two-cell row can never be filled: its level jumps back by its count, and the first
  // level gives up or tries its next candidate; either way nothing is filled and the grid is
  // as before.
  UseWords({"CAT", "DOG"});
  for (int rc : {0, 1, 2, 5}) {
    Simpelarr grid = MakeGrid({"   ", "###", "  #"});
    walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 2, 0, rc), BuiltEndMarker()};
    const FillResult result = Result(grid);
    EXPECT_EQ(result.outcome, FillOutcome::kNoSolution) << rc;
    // Chronological backtracking tries both words of the first slot; a jump of one level or
    // more gives the first level up after its first word.
    EXPECT_EQ(result.visits, rc == 0 ? 3u : 2u) << rc;
    EXPECT_EQ(Rows(grid), (std::vector<std::string>{"   ", "###", "  #"})) << rc;
  }
}

TEST_F(EngineTest, KeysJumpBackAsTheKeyTableSays) {
  UseWords(kSquareWords);
  struct Case {
    int key;
    FillOutcome result;  // the first level reads the key
  };
  const Case cases[] = {{keys::kEscape, FillOutcome::kStopped},
                        {'0', FillOutcome::kNoSolution},
                        {'9', FillOutcome::kNoSolution},
                        {keys::kNumpad0 + 3, FillOutcome::kNoSolution},
                        {'A', FillOutcome::kFilled}};
  for (const Case& c : cases) {
    Simpelarr grid = MakeGrid({"   ", "   ", "   "});
    RowsThenColumns(3, 3);
    PollAtVisit(1);
    keys_.Push(c.key);
    EXPECT_EQ(Fill(grid), c.result) << c.key;
    if (c.result != FillOutcome::kFilled) {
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
  walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 2, 0), MakeStop(0, 4, 0), MakeStop(0, 6, 0),
                 BuiltEndMarker()};

  // Esc read at the fourth stop: every level gives up its slot.
  Simpelarr grid = MakeGrid(rows);
  PollAtVisit(4);
  keys_.Push(keys::kEscape);
  EXPECT_EQ(Fill(grid), FillOutcome::kStopped);
  EXPECT_EQ(Rows(grid), rows);

  // Key 5 (ten levels) at the fourth stop abandons all four: no solution, no stop.
  Simpelarr again = MakeGrid(rows);
  PollAtVisit(4);
  keys_.Push('5');
  EXPECT_EQ(Fill(again), FillOutcome::kNoSolution);

  // Key 1 (two levels) at the fourth stop abandons the two levels above it; the first level
  // goes on with its next candidate and the fill succeeds.
  Simpelarr third = MakeGrid(rows);
  PollAtVisit(4);
  keys_.Push('1');
  EXPECT_EQ(Fill(third), FillOutcome::kFilled);
  EXPECT_EQ(CheckFilled(rows, Rows(third), words_), "");

  // Levels whose slot was already complete pass a stop on.
  walk_.stops = {MakeStop(0, 0, 0), MakeStop(0, 2, 0), MakeStop(0, 4, 0), BuiltEndMarker()};
  Simpelarr given = MakeGrid({"CAT", "###", "DOG", "###", "   "});
  PollAtVisit(3);
  keys_.Push(keys::kEscape);
  EXPECT_EQ(Fill(given), FillOutcome::kStopped);
}

TEST_F(EngineTest, TimedJumps) {
  UseWords(kSquareWords);
  RowsThenColumns(3, 3);
  params_.jump_interval = 1;
  params_.small_jump = 5;
  params_.small_before_big = 1;
  params_.big_jump = 250;

  // The first poll only starts the timer.
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  PollAtVisit(1);
  EXPECT_EQ(Fill(grid), FillOutcome::kFilled);
  EXPECT_TRUE(state_.timer.started);

  struct Step {
    uint32_t advance_ms;
    FillOutcome result;
    int poll_counter;
  };
  // A jump past the first stop ends the attempt without a solution: even a jump of 250
  // levels is never taken for Esc.
  const Step steps[] = {{1000, FillOutcome::kFilled, 0},        // not more than the interval
                        {1, FillOutcome::kNoSolution, 5},       // 1001 ms: a small jump
                        {1001, FillOutcome::kNoSolution, 250},  // the second jump is a big one
                        {1001, FillOutcome::kNoSolution, 5}};   // and the count starts again
  for (const Step& s : steps) {
    clock_.Advance(s.advance_ms);
    Simpelarr g = MakeGrid({"   ", "   ", "   "});
    PollAtVisit(1);
    EXPECT_EQ(Fill(g), s.result) << s.advance_ms;
    if (s.result != FillOutcome::kFilled) EXPECT_EQ(state_.poll_counter, s.poll_counter);
  }
}

TEST_F(EngineTest, NoTimedJumpWithAllJumpValuesZero) {
  UseWords(kSquareWords);
  RowsThenColumns(3, 3);
  for (int i = 0; i < 5; ++i) {
    clock_.Advance(100000);
    Simpelarr grid = MakeGrid({"   ", "   ", "   "});
    PollAtVisit(1);
    EXPECT_EQ(Fill(grid), FillOutcome::kFilled) << i;
  }
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(EngineTest, StopFlagEndsTheFillAtItsNextPoll) {
  UseWords(kSquareWords);
  RowsThenColumns(3, 3);
  poll_interval_ = 1;
  stop_.Raise();
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  const FillResult result = Result(grid);
  EXPECT_EQ(result.outcome, FillOutcome::kStopped);
  EXPECT_EQ(result.visits, 1u);
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"   ", "   ", "   "}));
  EXPECT_TRUE(stop_.raised());  // reading it does not take it down
}

TEST_F(EngineTest, ProgressArrivesAsASnapshot) {
  // The receiver keeps what it is given; the grid the search edits goes on changing.
  class Recorder : public FillProgress {
   public:
    void Draw(const ProgressSnapshot& snapshot) override { seen.push_back(snapshot); }
    std::vector<ProgressSnapshot> seen;
  } recorder;
  UseWords(kSquareWords);
  RowsThenColumns(3, 3);
  progress_ = &recorder;
  poll_interval_ = 1;
  state_.draw_at_every_poll = true;
  state_.produced = 4;
  state_.tries = 9;
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  ASSERT_EQ(Fill(grid), FillOutcome::kFilled);
  ASSERT_FALSE(recorder.seen.empty());
  const ProgressSnapshot& first = recorder.seen.front();
  EXPECT_EQ(first.grid.width, 3);
  EXPECT_EQ(first.grid.height, 3);
  EXPECT_EQ(first.grid.cells, std::string(9, ' '));  // as it stood at the first visit
  EXPECT_EQ(first.produced, 4);
  EXPECT_EQ(first.tries, 9);
  EXPECT_NE(recorder.seen.back().grid.Row(0), "   ");
  EXPECT_TRUE(words_.count(Rows(grid)[0]));
}

TEST_F(EngineTest, WalksThatCannotFillTheGridAreRefused) {
  UseWords(kSquareWords);
  std::vector<Vejstop> deep(200000, MakeStop(0, 0, 0));
  deep.push_back(BuiltEndMarker());
  struct Case {
    const char* fault;
    std::vector<Vejstop> stops;
    FillOutcome result;
    const char* caption;
  };
  const Case cases[] = {
      {"no end marker", {MakeStop(0, 0, 0)}, FillOutcome::kRefused, "Generieren"},
      {"below the grid",
       {MakeStop(0, 5, 0), BuiltEndMarker()},
       FillOutcome::kRefused,
       "Generieren"},
      {"a row no stop reaches",
       {MakeStop(0, 0, 0), MakeStop(0, 1, 0), BuiltEndMarker()},
       FillOutcome::kRefused,
       "Generieren"},
      {"200000 stops", deep, FillOutcome::kRefused, "Generieren"},
      {"a stop on a clue cell is skipped",
       {MakeStop(3, 0, 1), MakeStop(0, 0, 1), MakeStop(1, 0, 1), MakeStop(2, 0, 1),
        BuiltEndMarker()},
       FillOutcome::kFilled,
       "(3,0)"},
  };
  for (const Case& c : cases) {
    prompter_.Clear();
    Simpelarr grid = MakeGrid({"   #", "   #", "   #"});
    walk_.stops = c.stops;
    EXPECT_EQ(Fill(grid), c.result) << c.fault;
    ASSERT_FALSE(prompter_.messages().empty()) << c.fault;
    EXPECT_EQ(prompter_.messages().back().caption, c.caption) << c.fault;
    if (c.result == FillOutcome::kRefused) {
      EXPECT_EQ(Rows(grid), (std::vector<std::string>{"   #", "   #", "   #"})) << c.fault;
    }
  }
  // No walk at all: the filler is not ready.
  walk_.stops.clear();
  FillEngine engine(Context(), state_);
  prompter_.Clear();
  EXPECT_FALSE(engine.Ready());
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].caption, "Noch einmal");
}

TEST_F(EngineTest, GridsNoDictionaryCanFillAreRefusedBeforeTheSearch) {
  UseWords(kSquareWords);
  walk_.stops = {MakeStop(0, 0, 0), BuiltEndMarker()};
  Simpelarr grid = MakeGrid({std::string(26, ' ')});
  EXPECT_EQ(Fill(grid), FillOutcome::kRefused);
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].caption, "Generieren");
  // A complete long run is only checked, and accepted as the dictionary accepts it.
  Simpelarr full = MakeGrid({std::string(26, 'A')});
  EXPECT_EQ(Fill(full), FillOutcome::kFilled);
  // An empty dictionary fills nothing.
  UseWords({});
  prompter_.Clear();
  Simpelarr open = MakeGrid({"   "});
  EXPECT_EQ(Fill(open), FillOutcome::kRefused);
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].text, "Das Wörterbuch enthält keine Wörter");
}

TEST_F(EngineTest, StrategiesByNameAndAnUnavailableOne) {
  for (FillStrategy s : {FillStrategy::kWalk, FillStrategy::kPropagate}) {
    FillStrategy parsed = FillStrategy::kWalk;
    ASSERT_TRUE(ParseFillStrategy(FillStrategyName(s), &parsed));
    EXPECT_EQ(parsed, s);
  }
  FillStrategy unchanged = FillStrategy::kPropagate;
  EXPECT_FALSE(ParseFillStrategy("Walk", &unchanged));
  EXPECT_EQ(unchanged, FillStrategy::kPropagate);

  UseWords(kSquareWords);
  RowsThenColumns(3, 3);
  auto walk = MakeFiller(FillStrategy::kWalk, Context(), state_);
  EXPECT_TRUE(walk->UsesWalk());
  Simpelarr grid = MakeGrid({"   ", "   ", "   "});
  EXPECT_TRUE(walk->Fill(grid, false).filled());
}

TEST_F(EngineTest, SeedLetterPlantsOnlyIntoAnEmptyCell) {
  UseWords(kSquareWords);
  FillEngine engine(Context(), state_);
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
