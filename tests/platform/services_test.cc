// The key queue and stop flag front ends feed from their own thread, idle priority, and the
// file-system door.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/file_info.h"
#include "platform/key_poll.h"
#include "platform/priority.h"
#include "platform/thread_id.h"
#include "platform/user_folders.h"
#include "tests/platform/as_ordinary_user.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

TEST(KeyQueueTest, KeysPushedOnAnotherThreadArriveInOrder) {
  KeyQueue queue;
  std::thread feeder([&] {
    for (int k = 0; k < 1000; ++k) queue.Push(k);
  });
  int expected = 0;
  while (expected < 1000) {
    if (auto key = queue.TakeKey()) {
      ASSERT_EQ(*key, expected);
      ++expected;
    }
  }
  feeder.join();
  EXPECT_FALSE(queue.TakeKey());
  queue.Push(keys::kEscape);
  queue.Clear();
  EXPECT_FALSE(queue.TakeKey());
}

TEST(StopFlagTest, StaysRaisedUntilCleared) {
  StopFlag stop;
  EXPECT_FALSE(stop.raised());
  std::thread([&] { stop.Raise(); }).join();
  EXPECT_TRUE(stop.raised());
  EXPECT_TRUE(stop.raised());
  stop.Clear();
  EXPECT_FALSE(stop.raised());
}

TEST(IdlePriorityTest, SetForTheScopeAndGivenBack) {
  // On a thread of its own, so the test program keeps its priority whatever happens.
  std::thread([] {
    ASSERT_FALSE(ThreadIsIdle());
    {
      IdlePriority idle;
      ASSERT_TRUE(idle.ok());
      EXPECT_TRUE(ThreadIsIdle());
      bool child_idle = false;
      std::thread([&] { child_idle = ThreadIsIdle(); }).join();
      EXPECT_TRUE(child_idle);  // threads started meanwhile inherit it
    }
    EXPECT_FALSE(ThreadIsIdle());
    {
      IdlePriority fake(IdlePriority::Unchanged{});
      EXPECT_TRUE(fake.ok());
      EXPECT_FALSE(ThreadIsIdle());
    }
  }).join();
}

TEST(ThreadIdTest, TheIdIsTheCallingThreads) {
  // The system's id: the main thread's is the process id, another thread has its own.
  const uint64_t main_id = CurrentThreadId();
  EXPECT_EQ(main_id, static_cast<uint64_t>(::getpid()));
  uint64_t other = main_id;
  std::thread([&] { other = CurrentThreadId(); }).join();
  EXPECT_NE(other, main_id);
}

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kq_fs_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(FileSystemTest, StatusAndCounts) {
  std::ofstream(root_ / "a") << "12345";
  std::ofstream(root_ / ".hidden") << "x";
  fs::create_directories(root_ / "sub");
  fs::create_symlink(root_ / "a", root_ / "link");
  fs::create_symlink(root_ / "gone", root_ / "dangling");
  std::ofstream(root_ / "run") << "#!/bin/sh\n";
  fs::permissions(root_ / "run", fs::perms::owner_all);
  fs::create_symlink(root_ / "run", root_ / "run_link");
  const struct {
    const char* name;
    PathKind kind;
    bool exists;
    bool executable;  // a program that can be started: no folder, however searchable
  } cases[] = {
      {"a", PathKind::kRegular, true, false},      {"sub", PathKind::kFolder, true, false},
      {"link", PathKind::kRegular, true, false},   {"dangling", PathKind::kMissing, true, false},
      {"none", PathKind::kMissing, false, false},  {"run", PathKind::kRegular, true, true},
      {"run_link", PathKind::kRegular, true, true}};
  for (const auto& c : cases) {
    const std::string path = (root_ / c.name).string();
    EXPECT_EQ(StatusOf(path).kind, c.kind) << c.name;
    EXPECT_EQ(PathExists(path), c.exists) << c.name;
    EXPECT_EQ(IsExecutableFile(path), c.executable) << c.name;
  }
  EXPECT_EQ(StatusOf((root_ / "a").string()).size, 5u);
  EXPECT_TRUE(CanOpenForReading((root_ / "a").string()));
  EXPECT_FALSE(CanOpenForReading((root_ / "sub").string()));
  // a, run and the links to them; not the folder, the hidden file or the dangling link.
  EXPECT_EQ(CountOrdinaryFiles(root_.string(), 100), 4);
  EXPECT_EQ(CountOrdinaryFiles(root_.string(), 1), 1);
  EXPECT_EQ(CountOrdinaryFiles((root_ / "none").string(), 100), 0);
}

TEST_F(FileSystemTest, FoldersAreMadeAndResolvedWithoutChangingTheWorkingFolder) {
  const std::string working = WorkingFolder();
  ASSERT_FALSE(working.empty());
  const std::string deep = (root_ / "x" / "y" / "z").string();
  EXPECT_TRUE(MakeFolders(deep));
  EXPECT_TRUE(MakeFolders(deep));  // already there
  std::ofstream(root_ / "file") << "x";
  EXPECT_FALSE(MakeFolders((root_ / "file" / "sub").string()));
  EXPECT_EQ(EnterableFolder("x/y/../y/z", root_.string()), deep);
  EXPECT_EQ(EnterableFolder(deep, "/nowhere"), deep);
  EXPECT_FALSE(EnterableFolder("file", root_.string()));
  EXPECT_FALSE(EnterableFolder("missing", root_.string()));
  EXPECT_FALSE(EnterableFolder("", root_.string()));
  EXPECT_EQ(WorkingFolder(), working);
  EXPECT_FALSE(ProgramPath().empty());
}

// Without a runtime folder from the session, the folder in /tmp serves only when it belongs to
// the user alone: one that another user made first is never used.
TEST(UserRuntimeFolderTest, TheFolderInTmpServesOnlyWhenItIsTheUsersAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play another user";
  const fs::path tmp_folder = "/tmp/kq-65534";
  fs::remove_all(tmp_folder);
  char home_template[] = "/tmp/kq_runtime_home_XXXXXX";
  ASSERT_TRUE(::mkdtemp(home_template));
  const fs::path home = home_template;
  ::chmod(home.c_str(), 0777);
  const auto folder_as_user = [&](const fs::path& expected) {
    return testing_support::AsOrdinaryUser([&] {
      ::unsetenv("KQ_RUNTIME_DIR");
      ::unsetenv("XDG_RUNTIME_DIR");
      ::unsetenv("XDG_CACHE_HOME");
      ::setenv("HOME", home.c_str(), 1);
      const std::string folder = UserRuntimeFolder();
      struct stat st;
      return folder == expected.string() && ::lstat(folder.c_str(), &st) == 0 &&
             S_ISDIR(st.st_mode) && st.st_uid == 65534 && (st.st_mode & 0777) == 0700;
    });
  };
  // Made by the user: it serves, and one the user opened to others is closed again.
  EXPECT_TRUE(folder_as_user(tmp_folder));
  ::chmod(tmp_folder.c_str(), 0777);
  EXPECT_TRUE(folder_as_user(tmp_folder));
  // Made by somebody else (here root), open to all, or a link to the user's own folder.
  fs::remove_all(tmp_folder);
  fs::create_directory(tmp_folder);
  ::chmod(tmp_folder.c_str(), 0777);
  EXPECT_TRUE(folder_as_user(home / ".cache/kq-runtime"));
  fs::remove_all(tmp_folder);
  fs::create_directory_symlink(home / ".cache/kq-runtime", tmp_folder);
  EXPECT_TRUE(folder_as_user(home / ".cache/kq-runtime"));
  fs::remove(tmp_folder);
  fs::remove_all(home);
}

}  // namespace
}  // namespace kq
