// Tests of raw crossword files and generation runs: names, layout, stop rules and questions.
#include "builder/generator/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "builder/dictionary/dictionary_file.h"
#include "builder/generator/raw_crossword.h"
#include "builder/generator/run_parallel.h"
#include "platform/text_file.h"
#include "tests/runs/raw_check.h"
#include "tests/runs/run_fixture.h"

namespace kq {
namespace {

using testing::CheckRawCrossword;

// Text of the question a run asks after a key interrupts it; the tests compare prompter texts
// against it, so it must match the run's wording byte for byte, including the newline.
const char kAgain[] = "Das Generieren von Rätseln abgebrochen\nWollen Sie fortsetzen?";

// Both fixtures are the same RunFixture; the two names only group the file-name tests apart from
// the run tests.
class RawFileTest : public testing::RunFixture {};
class RunTest : public testing::RunFixture {};

TEST_F(RawFileTest, NamesSkipTakenFilesAndFolders) {
  // The name is "x", the width, "_", the counter padded to three digits, ".", and the height
  // padded to three digits; a longer counter keeps all its digits, as 1234 shows.
  EXPECT_EQ(RawName(10, 7, 13), "x10_007.013");
  EXPECT_EQ(RawName(5, 1234, 3), "x5_1234.003");
  // Takes counters 0 to 4 in the current folder, so the next free name must skip all five.
  for (int i = 0; i < 5; ++i) std::ofstream(RawName(10, i, 13)) << "x";
  Simpelarr grid(10, 13);
  int counter = 0;
  // NextRawName tries names from the counter upward and returns the first one not taken, leaving
  // the counter one past it: 0 to 4 are taken, so it returns 005 and the counter is 6.
  EXPECT_EQ(NextRawName(grid, counter), "x10_005.013");
  EXPECT_EQ(counter, 6);
  std::filesystem::create_directory("x10_006.013");  // a folder takes the name too
  // Counter 6 is held by the folder, so 007 is returned and the counter moves to 8.
  EXPECT_EQ(NextRawName(grid, counter), "x10_007.013");
  EXPECT_EQ(counter, 8);
  // The counter never goes back, even when earlier names are free again.
  std::filesystem::remove("x10_000.013");
  EXPECT_EQ(NextRawName(grid, counter), "x10_008.013");
}

// Checks the exact bytes of a raw crossword and the message shown when its file cannot be written.
TEST_F(RawFileTest, LayoutIsExactAndUnwritableNamesAreReported) {
  Simpelarr grid(3, 2);
  const char rows[] = "ABC#DE";
  // Cell i goes to column i % 3 and row i / 3, so the two rows read "ABC" and "#DE".
  for (int i = 0; i < 6; ++i) grid.At(i % 3, i / 3) = rows[i];
  // In memory the text is the width, a tab and the height, then one line per row, each ending in
  // '\n'.
  EXPECT_EQ(RawCrosswordText(grid), "3\t2\nABC\n#DE\n");
  ASSERT_TRUE(WriteRawCrossword(grid, "x3_000.002", prompter_));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes("x3_000.002", &bytes));
  // On disk every line ending becomes "\r\n", so the same grid takes three bytes more than its
  // text.
  EXPECT_EQ(bytes, "3\t2\r\nABC\r\n#DE\r\n");
  // An empty result means the check passed. The word list holds the across words ABC and DE and
  // the down words BD and CE; the mask marks the block at the start of the second row.
  EXPECT_EQ(CheckRawCrossword("x3_000.002", {"ABC", "DE", "BD", "CE"}, {"...", "#.."}), "");
  // A cell no slot reached stays a space.
  grid.At(2, 1) = ' ';
  EXPECT_EQ(RawCrosswordText(grid), "3\t2\nABC\n#D \n");

  // The folder does not exist, so writing fails. The prompter then gets exactly one message, with
  // the file name as its text.
  EXPECT_FALSE(WriteRawCrossword(grid, "x3_001.002", prompter_, "no/such/folder"));
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].text, "x3_001.002");
  EXPECT_EQ(prompter_.messages()[0].caption, "Ungültiger Dateiname");
}

TEST_F(RunTest, SimpleMenuStopsAtTargetAndLeavesTheCrosswordInTheModel) {
  SetModel({"..."});
  SetWords(TripleWords());
  RunContext& ctx = Context();
  // With target 1 the run ends after its first crossword, because Context() is called without an
  // argument here, as the simple menu does.
  run_.produced = 0;
  run_.target = 1;
  ASSERT_TRUE(RunGeneration(ctx, false));
  // Width 3, counter 0 and height 1 give the only file name.
  ASSERT_EQ(OutFiles(), std::vector<std::string>{"x3_000.001"});
  EXPECT_EQ(run_.produced, 1);
  // The name counter is left one past the name that was used.
  EXPECT_EQ(run_.name_counter, 1);
  EXPECT_EQ(run_.last_raw, (root_ / "out" / "x3_000.001").string());
  EXPECT_EQ(host_.written, std::vector<std::string>{run_.last_raw});
  EXPECT_EQ(CheckRawCrossword(run_.last_raw, words_, mask_), "");
  // The model's cells are read from 1, so Get(1, 1) to Get(3, 1) give the single row. The run has
  // put its word back there, so the word must be in the dictionary.
  std::string word = {model_.Get(1, 1).letter(), model_.Get(2, 1).letter(),
                      model_.Get(3, 1).letter()};
  EXPECT_TRUE(words_.count(word)) << word;
  // Status text shown and emptied, pointer back, window marked, folder restored.
  EXPECT_EQ(host_.status, (std::vector<std::string>{std::string(kRunProgressText), ""}));
  EXPECT_TRUE(host_.pointer_visible);
  EXPECT_TRUE(host_.marked);
  // The run enters the output folder to write, and the starting folder must be current again once
  // it returns.
  EXPECT_EQ(std::filesystem::current_path(), root_ / "home");
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(RunTest, AdvancedMenuRunsPastTargetUntilNo) {
  SetModel({"..."});
  SetWords(TripleWords());
  RunContext& ctx = Context(/*stop_at_target=*/false);
  run_.target = 1;
  // Each queued Escape interrupts one attempt and asks the continue question. Yes to the first
  // goes on; No to the second ends the run.
  keys_.Push(keys::kEscape);
  keys_.Push(keys::kEscape);
  prompter_.Script({MsgAnswer::kYes, MsgAnswer::kNo});
  ASSERT_TRUE(RunGeneration(ctx, false));
  EXPECT_EQ(Texts(), (std::vector<std::string>{kAgain, kAgain}));
  // Texts(true) gives the captions of the messages, where Texts() gives their texts.
  EXPECT_EQ(Texts(true),
            (std::vector<std::string>{"Wünschen Sie mehrere?", "Wünschen Sie mehrere?"}));
  EXPECT_GE(run_.tries, 2);  // Yes started another attempt
  // Past the target the count of crosswords is not fixed, but each one counted must be one file.
  EXPECT_EQ(static_cast<int>(OutFiles().size()), run_.produced);
  for (const auto& f : OutFiles()) {
    EXPECT_EQ(CheckRawCrossword((root_ / "out" / f).string(), words_, mask_), "") << f;
  }
}

TEST_F(RunTest, WithLettersKeepsTheModelsLettersAndLeavesTheModelAlone) {
  // The middle cell is preset to Q. With letters kept, PQR is the only word of the list that fits,
  // as every file below shows.
  SetModel({".Q."});
  SetWords(TripleWords());
  RunContext& ctx = Context(/*stop_at_target=*/true);
  run_.target = 3;
  ASSERT_TRUE(RunGeneration(ctx, true));
  ASSERT_EQ(OutFiles().size(), 3u);
  for (const auto& f : OutFiles()) {
    std::string bytes;
    ReadFileBytes((root_ / "out" / f).string(), &bytes);
    EXPECT_EQ(bytes, "3\t1\r\nPQR\r\n");
  }
  // The run leaves the model untouched: the first cell is still empty, Q stays, and the window is
  // not marked, unlike in the simple-menu run.
  EXPECT_EQ(model_.Get(1, 1).letter(), '\0');
  EXPECT_EQ(model_.Get(2, 1).letter(), 'Q');
  EXPECT_FALSE(host_.marked);
}

TEST_F(RunTest, WithoutLettersIgnoresTheModelsLetters) {
  SetModel({".Q."});
  SetWords(TripleWords());
  run_.target = 6;
  ASSERT_TRUE(RunGeneration(Context(), false));
  std::set<std::string> rows;
  for (const auto& f : OutFiles()) {
    std::string bytes;
    ReadFileBytes((root_ / "out" / f).string(), &bytes);
    // Each file starts with "3\t1\r\n", which is five bytes, so bytes 5 to 7 are the row.
    rows.insert(bytes.substr(5, 3));
  }
  EXPECT_GT(rows.size(), 1u);  // seeds give different crosswords, not only PQR
}

TEST_F(RunTest, RefusalsAndNotices) {
  SetModel({"..."});
  SetWords(TripleWords());
  RunContext& ctx = Context();
  // No walk: nothing runs.
  walk_.stops.clear();
  EXPECT_FALSE(RunGeneration(ctx, false));
  // Only the caption is checked. run_.tries at 0 shows that no attempt was made.
  EXPECT_EQ(Texts(true), std::vector<std::string>{"Noch einmal"});
  EXPECT_EQ(run_.tries, 0);
  // An output folder that cannot be entered: a message, nothing written anywhere.
  prompter_.Clear();
  // Rebuilds ctx_ with the walk restored; the output folder is then pointed at a folder that was
  // never made.
  Context();
  ctx_->output_folder = (root_ / "missing").string();
  EXPECT_FALSE(RunGeneration(*ctx_, false));
  EXPECT_EQ(Texts(true), std::vector<std::string>{"Generieren"});
  EXPECT_EQ(std::filesystem::current_path(), root_ / "home");
  // Priority not settable: the message, and the run goes on.
  prompter_.Clear();
  // The host's priority call fails. The run shows its message and still writes its crossword.
  host_.priority_ok = false;
  run_.target = 1;
  ctx_->output_folder = (root_ / "out").string();
  EXPECT_TRUE(RunGeneration(*ctx_, false));
  EXPECT_EQ(Texts(), std::vector<std::string>{"SetPriorityCLASS virkede ikke"});
  EXPECT_EQ(Texts(true), std::vector<std::string>{"ØV"});
  EXPECT_EQ(OutFiles().size(), 1u);
}

TEST_F(RunTest, UnwritableCrosswordIsNotCountedAndAsksToGoOn) {
  SetModel({"..."});
  SetWords(TripleWords());
  RunContext& ctx = Context();
  run_.target = 1;
  // The output folder disappears once the run is inside it.
  host_.before_attempt = [&] { std::filesystem::remove(root_ / "out"); };
  // Ok acknowledges the invalid-name message from the failed write; No to the continue question
  // that follows ends the run.
  prompter_.Script({MsgAnswer::kOk, MsgAnswer::kNo});
  ASSERT_TRUE(RunGeneration(ctx, false));
  // A crossword that could not be written is not counted, and last_raw stays empty.
  EXPECT_EQ(run_.produced, 0);
  EXPECT_EQ(run_.last_raw, "");
  ASSERT_GE(prompter_.messages().size(), 2u);
  EXPECT_EQ(prompter_.messages()[0].caption, "Ungültiger Dateiname");
  EXPECT_EQ(prompter_.messages()[1].text, kAgain);
  EXPECT_EQ(std::filesystem::current_path(), root_ / "home");
}

TEST_F(RunTest, WarnsOnceARunTheFolderHolds600Files) {
  SetModel({"..."});
  SetWords(TripleWords());
  // Each run of `target` crosswords after `present` files: the warning comes at most once per
  // run, from the crossword that makes 600, however many follow it.
  const struct {
    int present;
    int target;
    int warnings;
  } cases[] = {{598, 1, 0}, {599, 1, 1}, {598, 4, 1}, {650, 5, 1}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(root_ / "out");
    std::filesystem::create_directories(root_ / "out");
    // If the subfolder and the hidden file counted, 598 plus these two would already warn in the
    // first case.
    std::filesystem::create_directories(root_ / "out" / "sub");  // folders do not count
    std::ofstream(root_ / "out" / ".hidden") << "x";             // nor do hidden files
    for (int i = 0; i < c.present; ++i) std::ofstream(root_ / "out" / ("f" + std::to_string(i)));
    // Two runs into the same folder: each is warned on its own.
    for (int again = 0; again < 2; ++again) {
      prompter_.Clear();
      // Resetting the count makes the target apply to this run alone.
      run_.produced = 0;
      run_.target = c.target;
      ASSERT_TRUE(RunGeneration(Context(), false));
      EXPECT_EQ(run_.produced, c.target);
      const std::vector<std::string> captions = Texts(true);
      const auto warnings = std::count(captions.begin(), captions.end(), "Achtung");
      // The first run filled the folder to 600 at least: the second is warned too.
      EXPECT_EQ(warnings, again == 0 ? c.warnings : 1)
          << c.present << " " << c.target << " run " << again;
      if (warnings > 0) {
        // The warning is the first message of the run.
        EXPECT_EQ(prompter_.messages()[0].text,
                  "Der Ordner enthält über 600 Rohrätsel\n Entweder einige löschen oder einen "
                  "anderen Ordner wählen (Ordner unter Generieren wählen)");
      }
    }
  }
  // The parallel run too: once, whichever of its threads wrote the crossword.
  prompter_.Clear();
  run_.produced = 0;
  run_.target = 6;
  // This setup is built with a count of 3. The folder already holds more than 600 files from the
  // runs above.
  ParallelRunSetup setup = ParallelSetup(3);
  ASSERT_TRUE(RunParallel(setup));
  const std::vector<std::string> captions = Texts(true);
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "Achtung"), 1);
}

TEST_F(RunTest, BatchOf500EndsWithItsMessage) {
  SetModel({"..."});
  SetWords(TripleWords());
  RunContext& ctx = Context();
  // The batch starts from 3 crosswords already counted, yet it ends at exactly 500 counted and 500
  // files, so it sets its own count and target.
  run_.produced = 3;
  RunBatch500(ctx, /*edit=*/false);
  EXPECT_EQ(run_.produced, 500);
  EXPECT_EQ(run_.target, 500);
  EXPECT_EQ(OutFiles().size(), 500u);
  ASSERT_EQ(prompter_.messages().size(), 1u);
  // The text names the output folder. The caption ends in a space.
  EXPECT_EQ(prompter_.messages()[0].text, "Rohkreuz fertig im\n" + (root_ / "out").string());
  EXPECT_EQ(prompter_.messages()[0].caption, "Fertig ");
}

TEST_F(RunTest, ParallelJobsWriteUniqueConsecutiveNames) {
  SetModel({"..."});
  SetWords(TripleWords());
  Context();
  // Counter 1 is taken before the run, so the 40 new files use counters 0 and 2 to 40, and the
  // folder holds 41 names with no gap.
  std::ofstream(root_ / "out" / "x3_001.001") << "taken";
  run_.target = 40;
  ParallelRunSetup setup = ParallelSetup(4);
  setup.seed = 123;
  ASSERT_TRUE(RunParallel(setup));
  EXPECT_EQ(run_.produced, 40);
  EXPECT_EQ(host_.written.size(), 40u);
  EXPECT_GE(run_.tries, 40);
  auto files = OutFiles();
  ASSERT_EQ(files.size(), 41u);
  // All counters here have three digits, so the sorted listing follows counter order.
  for (int i = 0; i <= 40; ++i) EXPECT_EQ(files[i], RawName(3, i, 1));
  for (const auto& f : files) {
    if (f != "x3_001.001") {
      EXPECT_EQ(CheckRawCrossword((root_ / "out" / f).string(), words_, mask_), "") << f;
    }
  }
  EXPECT_EQ(model_.Get(1, 1).letter(), '\0');  // the shared model is only read
  EXPECT_EQ(std::filesystem::current_path(), root_ / "home");
  // A key between attempts asks; No ends the run early.
  run_.produced = 0;
  // The target cannot be reached, so only the key or the stop flag can end these runs.
  run_.target = 1000000;
  keys_.Push(keys::kEscape);
  prompter_.Script({MsgAnswer::kNo});
  ASSERT_TRUE(RunParallel(setup));
  EXPECT_LT(run_.produced, 1000000);
  // Several threads run, but the question is asked only once.
  EXPECT_EQ(Texts(), std::vector<std::string>{kAgain});
  // The front end's stop flag ends it without a question.
  prompter_.Clear();
  run_.produced = 0;
  StopFlag stop;
  // The flag is raised before the run starts, so it ends without any question.
  stop.Raise();
  setup.stop = &stop;
  ASSERT_TRUE(RunParallel(setup));
  EXPECT_LT(run_.produced, 1000000);
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(RunTest, StopFlagEndsTheRunWithoutAQuestion) {
  SetModel({"..."});
  SetWords(TripleWords());
  // With a poll interval of 1, the stop flag is seen at the first poll of the attempt.
  poll_interval_ = 1;
  RunContext& ctx = Context(/*stop_at_target=*/false);
  host_.before_attempt = [&] {
    // The hook runs before each attempt, after tries has been counted, so the flag goes up as the
    // third attempt begins.
    if (run_.tries == 3) stop_.Raise();
  };
  ASSERT_TRUE(RunGeneration(ctx, false));
  EXPECT_EQ(run_.tries, 3);
  EXPECT_LT(run_.produced, 3);  // the third attempt was stopped at its first poll
  EXPECT_TRUE(prompter_.messages().empty());
  EXPECT_TRUE(host_.pointer_visible);
}

TEST_F(RunTest, TimedJumpOf250LevelsIsNoInterruption) {
  // A big timed jump abandons more levels than the walk has: that attempt finds nothing, and
  // the run goes on without asking whether to continue.
  SetModel({"..."});
  SetWords(TripleWords());
  // A timed jump is due every interval of 1, with no small jumps before the big one of 250 levels.
  parameters_.jump_interval = 1;
  parameters_.small_before_big = 0;
  parameters_.big_jump = 250;
  poll_interval_ = 1;
  RunContext& ctx = Context();
  run_.target = 2;
  host_.before_attempt = [&] {
    if (run_.tries <= 3) clock_.Advance(2000);  // the first poll of each of these jumps
  };
  ASSERT_TRUE(RunGeneration(ctx, false));
  // Both crosswords are still produced despite the jumps, and the run is not stopped by them.
  EXPECT_EQ(run_.produced, 2);
  EXPECT_GE(run_.tries, 4);  // the first poll only starts the timer; attempts 2 and 3 jump
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(RunTest, RunsThatCannotSucceedAreRefusedWithAMessage) {
  SetModel({"...", "#.#"});
  SetWords(TripleWords());
  const Vejstop end = BuiltEndMarker();
  // Builds a blank walk stop at cell x, y with the given direction.
  auto stop = [](int x, int y, int dir) {
    Vejstop s = BlankStop();
    s.x = x;
    s.y = y;
    s.dir = static_cast<uint8_t>(dir);
    return s;
  };
  const struct {
    const char* fault;
    std::vector<Vejstop> stops;  // empty: the built walk
    bool empty_dictionary;
    const char* caption;
  } cases[] = {
      {"no walk", {}, false, "Noch einmal"},
      {"walk without end", {stop(0, 0, 0), stop(1, 0, 1)}, false, "Generieren"},
      {"stop below the grid", {stop(0, 0, 0), stop(1, 7, 1), end}, false, "Generieren"},
      {"a cell no stop reaches", {stop(0, 0, 0), end}, false, "Generieren"},
      {"empty dictionary", {stop(0, 0, 0), stop(1, 0, 1), end}, true, "Generieren"},
  };
  // "Stop below the grid" uses row 7 of a two-row model. "A cell no stop reaches" covers only (0,
  // 0), though the model has four open cells.
  for (const auto& c : cases) {
    // The empty dictionary is the last case, so every earlier case runs with the triple words.
    if (c.empty_dictionary) SetWords({});
    // Context() is rebuilt first, and then its walk is replaced by the faulty stops of the case.
    RunContext& ctx = Context();
    walk_.stops = c.stops;
    prompter_.Clear();
    run_.tries = 0;
    run_.target = 1;
    EXPECT_FALSE(RunGeneration(ctx, false)) << c.fault;
    // Each fault is caught before the first attempt: no tries, one message and no file.
    EXPECT_EQ(run_.tries, 0) << c.fault;
    ASSERT_EQ(prompter_.messages().size(), 1u) << c.fault;
    EXPECT_EQ(prompter_.messages()[0].caption, c.caption) << c.fault;
    EXPECT_TRUE(OutFiles().empty()) << c.fault;
  }
}

TEST_F(RunTest, TwoRunsIntoDifferentFoldersSideBySide) {
  SetModel({"..."});
  SetWords(TripleWords());
  Context();  // the walk
  // Each side owns everything its run changes, so the two threads share only dictionary_,
  // alphabet_ and parameters_ from the fixture.
  struct Side {
    std::filesystem::path folder;
    Samling model;
    RecordingPrompter prompter;
    ScriptedKeys keys;
    FakeClock clock;
    Random random;
    uint32_t rotation = kInitialRotation;
    FillState fill_state;
    RunState run;
    testing::RecordingHost host;
    Walk walk;
  };
  Side sides[2];
  for (int i = 0; i < 2; ++i) {
    Side& side = sides[i];
    side.folder = root_ / ("side" + std::to_string(i));
    std::filesystem::create_directories(side.folder);
    side.model = model_;
    // Seeds 1 and 2 keep the two sides' random sequences apart.
    side.random.Seed(static_cast<uint32_t>(i + 1));
    side.walk = walk_;
    side.run.target = 25;
  }
  std::vector<std::thread> threads;
  for (Side& side : sides) {
    threads.emplace_back([&side, this] {
      const FillContext fc{.dictionary = dictionary_,
                           .alphabet = alphabet_,
                           .walk = side.walk,
                           .parameters = parameters_,
                           .rotation = side.rotation,
                           .random = side.random,
                           .clock = side.clock,
                           .keys = side.keys,
                           .prompter = side.prompter};
      auto filler = MakeFiller(FillStrategy::kWalk, fc, side.fill_state);
      RunContext ctx{.filler = *filler,
                     .walk = side.walk,
                     .fill_state = side.fill_state,
                     .run = side.run,
                     .model = side.model,
                     .random = side.random,
                     .clock = side.clock,
                     .keys = side.keys,
                     .prompter = side.prompter,
                     .host = side.host,
                     .output_folder = side.folder.string()};
      // The result is not checked here; each side is judged afterwards by its own run state and
      // folder.
      RunGeneration(ctx, false);
    });
  }
  for (auto& t : threads) t.join();
  for (const Side& side : sides) {
    EXPECT_EQ(side.run.produced, 25);
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(side.folder)) {
      ++files;
      EXPECT_EQ(CheckRawCrossword(e.path().string(), words_, mask_), "") << e.path();
      EXPECT_EQ(e.path().parent_path(), side.folder);
    }
    EXPECT_EQ(files, 25u);
    EXPECT_EQ(side.host.written.size(), 25u);
    // last_raw must lie inside the side's own folder, so the two runs never wrote into each
    // other's folders.
    EXPECT_EQ(side.run.last_raw.substr(0, side.folder.string().size()), side.folder.string());
    EXPECT_TRUE(side.prompter.messages().empty());
  }
  EXPECT_TRUE(OutFiles().empty());
  // The current folder belongs to the whole process, yet it is the starting one after both
  // threads.
  EXPECT_EQ(std::filesystem::current_path(), root_ / "home");
}

// A real two-dimensional grid filled from a bundled dictionary: every file passes the check.
TEST_F(RunTest, FilledGridsFromABundledDictionaryAreValid) {
  const std::string dic = std::string(KQ_SOURCE_DATA_DIR) + "/Kleine.dic";
  // KQ_SOURCE_DATA_DIR is set at build time; without the dictionary file the test is skipped.
  if (!std::filesystem::exists(dic)) GTEST_SKIP() << "no bundled dictionary";
  // A four-row grid of five columns with blocks at the edges, so slots of several lengths cross in
  // both directions.
  SetModel({"#....", ".....", "...#.", "....#"});
  dictionary_ = std::make_shared<BogPoint>(110000);
  // The language is set before loading, so the dictionary is read with the German alphabet.
  alphabet_.SetLanguage(lang::kGerman, prompter_);
  ASSERT_TRUE(LoadDictionary(*dictionary_, dic, alphabet_, prompter_));
  RunContext& ctx = Context();
  run_.target = 3;
  ASSERT_TRUE(RunGeneration(ctx, false));
  ASSERT_EQ(OutFiles().size(), 3u);
  for (const auto& f : OutFiles()) {
    std::string bytes;
    ReadFileBytes((root_ / "out" / f).string(), &bytes);
    // The checker's word list: every run of the file that the store holds (asked one by one,
    // not through the fill's lookups); a run that is no word stays out and fails the check.
    std::set<std::string> runs;
    std::vector<std::string> g;
    const std::string text = FromTextStream(bytes);
    LineReader lines(text);
    std::string_view line;
    // Skips the first line, the width and height header.
    lines.Next(&line);
    while (lines.Next(&line)) g.emplace_back(line);
    for (size_t y = 0; y < g.size(); ++y) {
      for (size_t x = 0; x < g[y].size(); ++x) {
        // Direction 0 reads across and 1 reads down. A run starts at every cell, not only at slot
        // starts, so parts of words are asked too; only those the store holds are added.
        for (int dir = 0; dir < 2; ++dir) {
          std::string run;
          for (size_t i = 0;; ++i) {
            // For example, the cell at x = 1, y = 2 read down visits rows 2 and 3 of column 1 and
            // stops at the grid's end.
            size_t xx = dir ? x : x + i, yy = dir ? y + i : y;
            if (yy >= g.size() || xx >= g[yy].size() || g[yy][xx] == '#') break;
            run.push_back(g[yy][xx]);
          }
          if (dictionary_->ContainsWord(run, alphabet_, prompter_)) runs.insert(run);
        }
      }
    }
    EXPECT_EQ(CheckRawCrossword((root_ / "out" / f).string(), runs, mask_), "") << f;
  }
}

}  // namespace
}  // namespace kq
