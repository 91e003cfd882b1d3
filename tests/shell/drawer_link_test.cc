// The drawer link: window messages and shared memory stand-ins, HandOver against a fake
// drawer (found, not startable), and HandOverRun handing each raw crossword over as the run
// writes it, for each way a run ends.
#include "builder/shell/drawer_link.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/shared_memory.h"
#include "platform/window_messages.h"
#include "tests/runs/run_fixture.h"

namespace kq {
namespace {

// Each test gets its own runtime folder, so no real drawer is found or disturbed.
class RuntimeFolder {
 public:
  RuntimeFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("kq_rt_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
    ::setenv("KQ_RUNTIME_DIR", path_.c_str(), 1);
  }
  ~RuntimeFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// A drawer window on its own thread: reads the shared block on message 1, as the drawer does.
class FakeDrawer {
 public:
  FakeDrawer() : endpoint_(WindowEndpoint::Open(drawer::kWindowClass, drawer::kWindowTitle)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{endpoint_->fd(), POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
          endpoint_->ServeOne([this](const WindowMessage& m) {
            std::string entry = m.name + " " + std::to_string(m.p1);
            if (m.p1 == 1) {
              auto block = SharedMemory::Open(drawer::kMappingName, drawer::kMappingSize);
              entry += " " + (block ? block->ReadText() : std::string("<no block>"));
            }
            std::lock_guard<std::mutex> lock(mutex_);
            log_.push_back(entry);
            return int64_t{1};
          });
        }
      }
    });
  }
  ~FakeDrawer() {
    stop_ = true;
    thread_.join();
  }
  std::vector<std::string> log() {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

 private:
  std::unique_ptr<WindowEndpoint> endpoint_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> log_;
};

class RecordingLinkHost : public DrawerLinkHost {
 public:
  void BringBuilderToFront() override { ++fronts; }
  uint64_t ActiveWindowHandle() override { return 77; }
  void OpenInTextEditor(const std::string& path) override { editor.push_back(path); }
  int fronts = 0;
  std::vector<std::string> editor;
};

TEST(WindowMessagesTest, SendFindAndRegister) {
  RuntimeFolder rt;
  EXPECT_FALSE(FindWindow("C", "Titel äö"));
  EXPECT_FALSE(SendWindowMessage("C", "Titel äö", {"M", 1, 2}).has_value());
  {
    auto endpoint = WindowEndpoint::Open("C", "Titel äö");
    ASSERT_TRUE(endpoint);
    std::thread server([&] {
      pollfd p{endpoint->fd(), POLLIN, 0};
      ::poll(&p, 1, 5000);
      endpoint->ServeOne([](const WindowMessage& m) {
        return static_cast<int64_t>(m.p1 * 10 + m.p2) * (m.name == "FraByggerMsg" ? 1 : -1);
      });
    });
    EXPECT_EQ(SendWindowMessage("C", "Titel äö", {"FraByggerMsg", 4, 2}),
              std::optional<int64_t>(42));
    server.join();
  }
  // The window is gone with its socket.
  EXPECT_FALSE(FindWindow("C", "Titel äö"));

  MessageRegistry reg;
  const int a = reg.Register("FraByggerMsg");
  EXPECT_GE(a, MessageRegistry::kFirst);
  EXPECT_EQ(reg.Register("frabyggermsg"), a);
  EXPECT_NE(reg.Register("LarkAndPmqMsg"), a);
  EXPECT_EQ(reg.NameOf(a), "FraByggerMsg");
}

TEST(SharedMemoryTest, BlockSharedByNameWithinTheRuntimeFolder) {
  RuntimeFolder rt;
  const std::string name = "kq_test_block";
  bool existed = true;
  auto owner = SharedMemory::CreateOrOpen(name, 2000, &existed);
  ASSERT_TRUE(owner);
  EXPECT_FALSE(existed);
  auto second = SharedMemory::CreateOrOpen(name, 2000, &existed);
  ASSERT_TRUE(second);
  EXPECT_TRUE(existed);
  ASSERT_TRUE(owner->WriteText("/tmp/x10_001.010"));
  EXPECT_EQ(SharedMemory::Open(name, 2000)->ReadText(), "/tmp/x10_001.010");
  EXPECT_FALSE(owner->WriteText(std::string(2000, 'a')));  // no room for the NUL
  EXPECT_FALSE(SharedMemory::Open(name, 4000));            // smaller than asked
  for (const char* bad : {"", ".", "..", "a/b", "../kq_test_block"}) {
    EXPECT_FALSE(SharedMemory::CreateOrOpen(bad, 2000)) << bad;
    EXPECT_FALSE(SharedMemory::Open(bad, 2000)) << bad;
  }
  {
    // Programs with another runtime folder (another user, another test) never see the block.
    RuntimeFolder other;
    EXPECT_FALSE(SharedMemory::Open(name, 2000));
    auto theirs = SharedMemory::CreateOrOpen(name, 2000, &existed);
    ASSERT_TRUE(theirs);
    EXPECT_FALSE(existed);
    EXPECT_EQ(theirs->ReadText(), "");
  }
  ::setenv("KQ_RUNTIME_DIR", rt.path().c_str(), 1);
  second.reset();
  owner.reset();
  EXPECT_FALSE(SharedMemory::Open(name, 2000));  // the last user removed it
}

TEST(SharedMemoryTest, TheBlockLivesAsLongAsAnyUserAndTheLastRemovesIt) {
  RuntimeFolder rt;
  const std::string name = "kq_test_block";
  const auto file = rt.path() / (name + ".shm");
  // The maker goes first: the block stays for the other user, who writes and is read.
  auto first = SharedMemory::CreateOrOpen(name, 2000);
  auto second = SharedMemory::CreateOrOpen(name, 2000);
  ASSERT_TRUE(first && second);
  first.reset();
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(second->Reattach());
  ASSERT_TRUE(second->WriteText("/out/x10_002.010"));
  EXPECT_EQ(SharedMemory::Open(name, 2000)->ReadText(), "/out/x10_002.010");
  // A reader never removes it; the last user does.
  SharedMemory::Open(name, 2000).reset();
  EXPECT_TRUE(std::filesystem::exists(file));
  second.reset();
  EXPECT_FALSE(std::filesystem::exists(file));

  // A file left behind by a killed program (no lock on it) is taken over and removed in turn.
  std::ofstream(file) << std::string(2000, '\0');
  bool existed = false;
  auto taker = SharedMemory::CreateOrOpen(name, 2000, &existed);
  ASSERT_TRUE(taker);
  EXPECT_TRUE(existed);
  // Removed under its feet (by hand, or by a program that did not count): made again before
  // the next hand-over, and the reader finds what was written after.
  std::filesystem::remove(file);
  ASSERT_TRUE(taker->Reattach());
  ASSERT_TRUE(taker->WriteText("/out/x10_003.010"));
  EXPECT_EQ(SharedMemory::Open(name, 2000)->ReadText(), "/out/x10_003.010");
  taker.reset();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(DrawerLinkTest, AHandOverWithoutTheBlockSaysSoAndOpensTheEditor) {
  RuntimeFolder rt;
  std::vector<std::string> failures;
  struct Host : RecordingLinkHost {
    std::vector<std::string>* failures;
    void HandOverFailed(const std::string& text) override { failures->push_back(text); }
  } failing;
  failing.failures = &failures;
  DrawerLink link(nullptr, failing, "");
  FakeDrawer drawer;
  link.HandOver("/out/x10_000.010", true, "/out");
  EXPECT_EQ(failures, std::vector<std::string>{NoBlockText()});
  EXPECT_EQ(failing.editor, std::vector<std::string>{"/out/x10_000.010"});
  // The drawer is still asked to come to the front, and hears of no raw crossword.
  EXPECT_EQ(drawer.log(), std::vector<std::string>{"FraByggerMsg 2"});
}

TEST(DrawerLinkTest, HandOverToARunningDrawer) {
  RuntimeFolder rt;
  auto block = SharedMemory::CreateOrOpen(drawer::kMappingName, drawer::kMappingSize);
  RecordingLinkHost host;
  DrawerLink link(block.get(), host, "");
  FakeDrawer drawer;
  link.HandOver("/out/x10_000.010", true, "/out");
  link.HandOver("", true, "/out");
  link.HandOver("/out/x10_001.010", false, "/out");
  EXPECT_EQ(drawer.log(),
            (std::vector<std::string>{"FraByggerMsg 1 /out/x10_000.010", "FraByggerMsg 2",
                                      "FraByggerMsg 2", "FraByggerMsg 1 /out/x10_001.010"}));
  EXPECT_EQ(link.starts(), 0);
  EXPECT_TRUE(host.editor.empty());
}

TEST(DrawerLinkTest, UnstartableDrawerGivesTheTextEditorAfterSevenStarts) {
  RuntimeFolder rt;
  // ../DRAW/Rivizari relative to the run's folder: a program that ends at once.
  const auto root = rt.path() / "tree";
  std::filesystem::create_directories(root / "out");
  std::filesystem::create_directories(root / "DRAW");
  const auto program = root / "DRAW" / drawer::kProgram;
  std::ofstream(program) << "#!/bin/sh\nexit 1\n";
  ::chmod(program.c_str(), 0755);
  RecordingLinkHost host;
  DrawerLink link(nullptr, host, "");
  EXPECT_EQ(link.DrawerCandidates((root / "out").string())[0],
            (root / "out/../DRAW/Rivizari").string());
  link.HandOver("/out/x10_000.010", false, (root / "out").string());
  EXPECT_EQ(link.starts(), 7);
  EXPECT_EQ(host.editor, std::vector<std::string>{"/out/x10_000.010"});
  EXPECT_EQ(host.fronts, 8);  // after each start, and once more at the end
  // Without a path there is nothing to show in the editor.
  link.HandOver("", true, (root / "out").string());
  EXPECT_EQ(host.editor.size(), 1u);
}

TEST(DrawerLinkTest, AnInstalledDrawerIsFoundUnderItsWindowsNames) {
  RuntimeFolder rt;
  const auto root = rt.path() / "inst";
  std::filesystem::create_directories(root / "Lagern");
  std::filesystem::create_directories(root / "Draw");
  std::ofstream(root / "Draw" / "Rivizari.exe") << "#!/bin/sh\nexit 1\n";
  RecordingLinkHost host;
  DrawerLink link(nullptr, host, "");
  const auto candidates = link.DrawerCandidates((root / "Lagern").string());
  EXPECT_NE(std::find(candidates.begin(), candidates.end(),
                      (root / "Lagern/../Draw/Rivizari.exe").string()),
            candidates.end());
}

TEST(DrawerLinkTest, TheInstallationsDrawerIsFoundFromAnOutputFolderElsewhere) {
  // The builder installed in "Builder/", its drawer in "Draw/" beside it, and raw crosswords
  // written into a folder of the user's that has no "../DRAW".
  RuntimeFolder rt;
  const auto root = rt.path() / "inst";
  std::filesystem::create_directories(root / "Builder");
  std::filesystem::create_directories(root / "DRAW");
  std::filesystem::create_directories(rt.path() / "home" / "Rohraetsel");
  std::ofstream(root / "DRAW" / "rivizari.EXE") << "#!/bin/sh\nexit 1\n";
  RecordingLinkHost host;
  DrawerLink link(nullptr, host, (root / "Builder").string() + "/");
  const auto candidates = link.DrawerCandidates((rt.path() / "home" / "Rohraetsel").string());
  EXPECT_NE(std::find(candidates.begin(), candidates.end(),
                      (root / "Builder/../DRAW/rivizari.EXE").string()),
            candidates.end());
}

class HandOverRunTest : public testing::RunFixture {};

TEST_F(HandOverRunTest, EachRawCrosswordIsHandedOverTheLastWithActivation) {
  RuntimeFolder rt;
  auto block = SharedMemory::CreateOrOpen(drawer::kMappingName, drawer::kMappingSize);
  RecordingLinkHost link_host;
  DrawerLink link(block.get(), link_host, "");
  FakeDrawer drawer;
  SetModel({"..."});
  SetWords(TripleWords());
  RunContext& ctx = Context(true);
  HandOverRun(ctx, link, 3, false);
  const std::vector<std::string> files = OutFiles();
  ASSERT_EQ(files.size(), 3u);
  const std::vector<std::string> log = drawer.log();
  ASSERT_EQ(log.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(log[i],
              "FraByggerMsg 1 " + (std::filesystem::canonical(root_ / "out") / files[i]).string());
  }
  EXPECT_EQ(log[3], "FraByggerMsg 2");
  EXPECT_EQ(run_.produced, 3);
  // The folder the run came from is current again.
  EXPECT_EQ(std::filesystem::current_path(), root_ / "home");
}

TEST_F(HandOverRunTest, NoWalkMakesNothingAndAKeyAsksWhetherToGoOn) {
  RuntimeFolder rt;
  RecordingLinkHost link_host;
  auto block = SharedMemory::CreateOrOpen(drawer::kMappingName, drawer::kMappingSize);
  DrawerLink link(block.get(), link_host, "");
  FakeDrawer drawer;
  SetModel({"..."});
  SetWords(TripleWords());
  RunContext& ctx = Context(true);
  walk_ = Walk{};
  HandOverRun(ctx, link, 2, false);
  EXPECT_EQ(Texts().back(),
            "Sie müssen einen passenden Weg\n Durch das Rätsel holen oder schaffen\nBevor Sie "
            "autogenerieren können");
  EXPECT_TRUE(OutFiles().empty());
  // A key pressed after the first attempt: the question; No ends the run there.
  AutoWalk(model_, walk_, prompter_);
  int attempts = 0;
  host_.before_attempt = [&] {
    if (++attempts == 2) keys_.Push('x');
  };
  prompter_.Script({MsgAnswer::kNo});
  HandOverRun(ctx, link, 3, false);
  EXPECT_EQ(Texts(true).back(), "Wünschen Sie mehrere?");
  // (An attempt may fail on its random seeds, so the first two make one or two crosswords.)
  EXPECT_LE(OutFiles().size(), 2u);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(drawer.log().size(), OutFiles().size());
  for (const auto& entry : drawer.log()) EXPECT_NE(entry, "FraByggerMsg 2");
}

// The ways a hand-over run goes on and ends: what the drawer hears (the message numbers in
// order), what is asked, and what the counters hold afterwards.
TEST_F(HandOverRunTest, TheRunEndsWithTheNthRawCrosswordOrWhereThePersonSaysNo) {
  const std::string ask = "Wünschen Sie mehrere?", bad = "Ungültiger Dateiname";
  const MsgAnswer yes = MsgAnswer::kYes, no = MsgAnswer::kNo, ok = MsgAnswer::kOk;
  enum LastRaw { kEmpty, kLastFile, kUntouched };
  struct Case {
    const char* name;
    int n;
    bool simple_menu;
    bool keep_letters;
    // Before attempt i (from 1): 'k' a key waits, 'e' Esc waits (read within the attempt), 'r'
    // the output folder is gone, 's' the stop flag goes up.
    std::vector<std::pair<int, char>> events;
    std::vector<MsgAnswer> answers;
    std::string drawer;                  // the numbers of the messages the drawer heard
    std::vector<std::string> questions;  // captions
    int produced;
    LastRaw last_raw;
    bool key_left;
  } cases[] = {
      {"simple menu", 3, true, true, {}, {}, "1 1 1 2", {}, 3, kLastFile, false},
      {"advanced menu: ends at N too", 2, false, true, {}, {}, "1 1 2", {}, 2, kLastFile, false},
      {"without letters", 2, true, false, {}, {}, "1 1 2", {}, 2, kLastFile, false},
      {"N = 0: nothing", 0, true, true, {}, {}, "", {}, 0, kUntouched, false},
      {"a key with the N-th is left", 1, true, true, {{1, 'k'}}, {}, "1 2", {}, 1, kLastFile, true},
      {"a key, Yes", 2, true, true, {{1, 'k'}}, {yes}, "1 1 2", {ask}, 2, kLastFile, false},
      {"a key, No", 3, true, true, {{1, 'k'}}, {no}, "1", {ask}, 1, kLastFile, false},
      {"advanced: a key, No", 3, false, true, {{2, 'k'}}, {no}, "1 1", {ask}, 2, kLastFile, false},
      {"Esc, Yes", 3, true, true, {{2, 'e'}}, {yes}, "1 1 1 2", {ask}, 3, kLastFile, false},
      {"Esc, No", 3, true, true, {{2, 'e'}}, {no}, "1", {ask}, 1, kEmpty, false},
      {"unwritten, No", 3, true, true, {{2, 'r'}}, {ok, no}, "1", {bad, ask}, 1, kEmpty, false},
      // Written, but the flag went up meanwhile: not handed over.
      {"stop flag", 3, true, true, {{2, 's'}}, {}, "1", {}, 2, kLastFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeFolder rt;
    std::filesystem::remove_all(root_ / "out");
    std::filesystem::create_directories(root_ / "out");
    auto block = SharedMemory::CreateOrOpen(drawer::kMappingName, drawer::kMappingSize);
    RecordingLinkHost link_host;
    DrawerLink link(block.get(), link_host, "");
    FakeDrawer drawer;
    SetModel({c.keep_letters ? ".Q." : "..."});
    SetWords(TripleWords());
    host_ = testing::RecordingHost{};
    prompter_.Clear();
    prompter_.Script(c.answers);
    while (keys_.TakeKey()) {
    }
    stop_.Clear();
    run_ = RunState{};
    run_.target = 42;
    run_.last_raw = "before";
    // Esc is read by the fill when it polls at every visit; other keys wait for the run.
    bool esc = false;
    for (const auto& e : c.events) esc |= e.second == 'e';
    poll_interval_ = esc ? 1 : kDefaultPollInterval;
    RunContext& ctx = Context(c.simple_menu);
    host_.before_attempt = [&] {
      for (const auto& [attempt, event] : c.events) {
        if (attempt != run_.tries) continue;
        if (event == 'k') keys_.Push('x');
        if (event == 'e') keys_.Push(keys::kEscape);
        if (event == 'r') std::filesystem::remove_all(root_ / "out");
        if (event == 's') stop_.Raise();
      }
      if (run_.tries > 20) stop_.Raise();  // a run that would not end
    };
    HandOverRun(ctx, link, c.n, c.keep_letters);

    std::string numbers;
    std::vector<std::string> handed;
    for (const std::string& entry : drawer.log()) {
      const std::string prefix = "FraByggerMsg ";
      ASSERT_EQ(entry.substr(0, prefix.size()), prefix);
      numbers += (numbers.empty() ? "" : " ") + entry.substr(prefix.size(), 1);
      if (entry[prefix.size()] == '1') handed.push_back(entry.substr(prefix.size() + 2));
    }
    EXPECT_EQ(numbers, c.drawer);
    // The raw crosswords handed over are those written, in order and under their full paths.
    ASSERT_EQ(host_.written.size(), static_cast<size_t>(c.produced));
    EXPECT_EQ(handed, std::vector<std::string>(host_.written.begin(),
                                               host_.written.begin() + handed.size()));
    EXPECT_EQ(Texts(true), c.questions);
    EXPECT_EQ(run_.produced, c.produced);
    EXPECT_EQ(run_.target, c.n > 0 ? c.n - 1 : 42);
    switch (c.last_raw) {
      case kEmpty:
        EXPECT_EQ(run_.last_raw, "");
        break;
      case kLastFile:
        EXPECT_EQ(run_.last_raw, host_.written.back());
        break;
      case kUntouched:
        EXPECT_EQ(run_.last_raw, "before");
        break;
    }
    EXPECT_EQ(keys_.TakeKey().has_value(), c.key_left);
    // The document keeps its name and modified mark; the pointer is back, the text emptied.
    EXPECT_FALSE(host_.marked);
    EXPECT_TRUE(host_.pointer_visible);
    if (c.n > 0) {
      EXPECT_EQ(host_.status, (std::vector<std::string>{std::string(kRunProgressText), ""}));
    }
  }
}

}  // namespace
}  // namespace kq
