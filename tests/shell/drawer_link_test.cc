// The drawer link: window messages and shared memory stand-ins, HandOver against a fake
// drawer (found, not startable), and HandOverRun handing each raw crossword over.
#include "builder/window/drawer_link.h"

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
  EXPECT_EQ(failures, std::vector<std::string>{kNoBlockText});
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

}  // namespace
}  // namespace kq
