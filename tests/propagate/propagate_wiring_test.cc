// The propagate strategy behind the fill seam: runs, the template key, and kq's --strategy.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder/generator/propagate_strategy.h"
#include "builder/generator/run_parallel.h"
#include "builder/model/model_file.h"
#include "builder/shell/app_state.h"
#include "platform/file_info.h"
#include "platform/text_file.h"
#include "tests/runs/raw_check.h"
#include "tests/runs/run_fixture.h"

namespace kq {
namespace {

namespace fs = std::filesystem;
using testing::CheckRawCrossword;

class PropagateWiringTest : public testing::RunFixture {
 protected:
  // The fixture's run context with the propagate filler.
  RunContext& PropagateContext() { return Context(true, FillStrategy::kPropagate); }

  // Runs kq with `args` in the current folder; answers its exit code, stdout and stderr.
  int Kq(const std::string& args, std::string* out) {
    return RunCommand(std::string(KQ_BINARY) + " " + args + " 2>&1", out);
  }

  // lib/: the model, its words as a plain list, a walk, a parameter file and a template with
  // `extra` lines in its section.
  void MakeTemplate(const std::string& extra) { WriteTemplate("DestDir=out\r\n" + extra); }

  std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PropagateWiringTest, RunsWriteValidCrosswordsAndEndOnAGridWithoutFill) {
  SetModel({"...", "#.#", "..."});
  SetWords({"ABC", "DEF", "ADD", "CEF", "BEE"});
  RunContext& ctx = PropagateContext();
  ASSERT_EQ(ctx.filler.strategy(), FillStrategy::kPropagate);
  EXPECT_FALSE(ctx.filler.UsesWalk());
  run_.produced = 0;
  run_.target = 1;
  ASSERT_TRUE(RunGeneration(ctx, false));
  ASSERT_EQ(OutFiles().size(), 1u);
  EXPECT_EQ(CheckRawCrossword((root_ / "out" / OutFiles()[0]).string(), words_, mask_), "");

  // No fill exists: the first attempt proves it, says where, and the run ends instead of
  // trying again.
  SetModel({"....", "....", "...."});
  RunContext& dead = PropagateContext();
  prompter_.Clear();
  run_.produced = 0;
  run_.target = 5;
  RunGeneration(dead, false);
  EXPECT_LE(run_.tries, 2);
  ASSERT_FALSE(prompter_.messages().empty());
  EXPECT_NE(prompter_.messages().back().text.find("mit 4 Feldern"), std::string::npos)
      << prompter_.messages().back().text;
}

TEST_F(PropagateWiringTest, ParallelRunWritesValidCrosswords) {
  SetModel({"...", "###", "...", "###", "..."});
  SetWords(TripleWords());
  ParallelRunSetup setup = ParallelSetup(3, FillStrategy::kPropagate);
  run_.target = 20;
  ASSERT_TRUE(RunParallel(setup));
  EXPECT_EQ(OutFiles().size(), 20u);
  for (const auto& f : OutFiles()) {
    EXPECT_EQ(CheckRawCrossword((root_ / "out" / f).string(), words_, mask_), "") << f;
  }
}

TEST_F(PropagateWiringTest, TemplateNamesTheStrategy) {
  SetModel({"...", "###", "..."});
  SetWords(TripleWords());
  Registry registry((root_ / "registry").string());
  const std::string tpl = (root_ / "lib" / "t.skb").string();
  const std::string lib = (root_ / "lib").string() + "/";
  {
    MakeTemplate("Udfyldning=propagate\r\n");
    AppState app(AppServices{prompter_, clock_, keys_, registry, WorkingFolder()}, 1);
    ASSERT_TRUE(app.LoadTemplate(tpl, lib));
    EXPECT_EQ(app.work().strategy(), FillStrategy::kPropagate);
    EXPECT_EQ(app.MakeFiller()->strategy(), FillStrategy::kPropagate);
    // Switched back to the walk search, the template says so when saved.
    app.work().set_strategy(FillStrategy::kWalk);
    ASSERT_TRUE(app.SaveTemplate(nullptr));
    ASSERT_TRUE(app.LoadTemplate(tpl, lib));
    EXPECT_EQ(app.work().strategy(), FillStrategy::kWalk);
  }
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(tpl, &bytes));
  EXPECT_NE(bytes.find("Udfyldning=walk"), std::string::npos) << bytes;

  // Without the key (or with one it does not know) the walk search; saving adds no key.
  for (const std::string extra : {"", "Udfyldning=zauber\r\n"}) {
    MakeTemplate(extra);
    AppState app(AppServices{prompter_, clock_, keys_, registry, WorkingFolder()}, 1);
    app.work().set_strategy(FillStrategy::kPropagate);
    ASSERT_TRUE(app.LoadTemplate(tpl, lib));
    EXPECT_EQ(app.work().strategy(), FillStrategy::kWalk) << extra;
  }
  MakeTemplate("");
  std::string before, after;
  ASSERT_TRUE(ReadFileBytes(tpl, &before));
  {
    AppState app(AppServices{prompter_, clock_, keys_, registry, WorkingFolder()}, 1);
    ASSERT_TRUE(app.LoadTemplate(tpl, lib));
    ASSERT_TRUE(app.SaveTemplate(nullptr));
  }
  ASSERT_TRUE(ReadFileBytes(tpl, &after));
  EXPECT_EQ(after.find("Udfyldning"), std::string::npos) << after;
}

TEST_F(PropagateWiringTest, CommandLineStrategy) {
  SetModel({"...", "#.#", "..."});
  SetWords({"ABC", "DEF", "ADD", "CEF", "BEE"});
  MakeTemplate("");
  const std::string tpl = (root_ / "lib" / "t.skb").string();
  std::string out;
  ASSERT_EQ(Kq("generate " + tpl + " -n 1 --strategy propagate -o p1 --quiet --seed 4", &out), 0)
      << out;
  ASSERT_EQ(Kq("generate " + tpl + " -n 1 --strategy propagate -o p2 --quiet --seed 4", &out), 0);
  const auto p1 = Files(root_ / "home" / "p1");
  const auto p2 = Files(root_ / "home" / "p2");
  ASSERT_EQ(p1.size(), 1u);
  ASSERT_EQ(p2.size(), 1u);
  EXPECT_EQ(CheckRawCrossword(p1[0], words_, mask_), "");
  std::string a, b;
  ReadFileBytes(p1[0], &a);
  ReadFileBytes(p2[0], &b);
  EXPECT_EQ(a, b);

  const std::string model = (root_ / "lib" / "m.ktd").string();
  const std::string list = (root_ / "lib" / "words.txt").string();
  ASSERT_EQ(Kq("fill " + model + " --dict " + list + " --strategy propagate --seed 2", &out), 0)
      << out;
  EXPECT_NE(out.find("3\t3\n"), std::string::npos) << out;

  // A grid no word list can fill: the message names the slot, kq fails.
  ASSERT_TRUE(WriteFileAtomic((root_ / "home" / "four.ktd").string(), "4 1\n++++\n"));
  EXPECT_EQ(Kq("fill four.ktd --dict " + list + " --strategy propagate", &out), 1);
  EXPECT_NE(out.find("bei (0,0) waagerecht mit 4 Feldern"), std::string::npos) << out;

  EXPECT_EQ(Kq("fill " + model + " --dict " + list + " --strategy zauber", &out), 2);
  EXPECT_EQ(Kq("fill " + model + " --dict " + list + " --strategy propagate --walk x.vej", &out),
            2);
  EXPECT_EQ(Kq("generate " + tpl + " --strategy zauber", &out), 2);
}

// --min-score and the template key MindstePoint leave out words below the floor: this grid's
// only fill needs BEE, scored 10. Each fill reports its words' mean and lowest score.
TEST_F(PropagateWiringTest, ScoreFloorOnTheCommandLineAndInTheTemplate) {
  SetModel({"...", "#.#", "..."});
  SetWords({"ABC", "DEF", "ADD", "CEF", "BEE"});
  MakeTemplate("MindstePoint=20\r\n");
  const std::string list = (root_ / "lib" / "words.txt").string();
  ASSERT_TRUE(WriteFileAtomic(list, "ABC;90\r\nDEF;90\r\nADD;90\r\nCEF;90\r\nBEE;10\r\n"));
  const std::string model = (root_ / "lib" / "m.ktd").string();
  const std::string tpl = (root_ / "lib" / "t.skb").string();
  std::string out;
  for (const char* strategy : {"propagate", "walk"}) {
    SCOPED_TRACE(strategy);
    const std::string fill =
        "fill " + model + " --dict " + list + " --seed 3 --with-letters --strategy " + strategy;
    EXPECT_EQ(Kq(fill + " --min-score 20", &out), 1) << out;
    ASSERT_EQ(Kq(fill + " --min-score 10", &out), 0) << out;
    EXPECT_NE(out.find("kq score: mean 63.3, lowest 10, 3 words"), std::string::npos) << out;
  }
  EXPECT_EQ(Kq("fill " + model + " --dict " + list + " --min-score 101", &out), 2);

  EXPECT_EQ(Kq("generate " + tpl + " -n 1 --strategy propagate -o a --quiet --seed 1", &out), 1);
  ASSERT_EQ(Kq("generate " + tpl +
                   " -n 1 --strategy propagate -o b --quiet --seed 1 "
                   "--min-score 0",
               &out),
            0)
      << out;
  EXPECT_NE(out.find("lowest 10, 3 words"), std::string::npos) << out;
}

}  // namespace
}  // namespace kq
