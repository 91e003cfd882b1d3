// The safe whole-file write: what it refuses, links, owner and mode, in-place writing, and
// injected faults and a file-size limit that leave the old file as it was.
#include "platform/safe_write.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/text_file.h"
#include "tests/platform/as_ordinary_user.h"

namespace kq {
namespace {

using testing_support::AsOrdinaryUser;

class SafeWriteTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kq_safe_write_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    chmod(dir_.c_str(), 0755);
  }
  void TearDown() override {
    chmod(dir_.c_str(), 0755);
    EXPECT_EQ(
        std::system(("chmod -R u+w '" + dir_ + "' 2>/dev/null; rm -rf '" + dir_ + "'").c_str()), 0);
  }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.insert(n);
      }
      closedir(d);
    }
    return names;
  }
  std::string Read(const std::string& path) const {
    std::string raw;
    EXPECT_TRUE(ReadFileBytes(path, &raw)) << path;
    return raw;
  }
  std::string P(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

TEST_F(SafeWriteTest, RefusesWhatIsNoRegularFileOrIsReadOnlyAndChangesNothing) {
  ASSERT_EQ(mkdir(P("folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(P("pipe").c_str(), 0644), 0);
  ASSERT_TRUE(WriteFileAtomic(P("ro"), "old"));
  ASSERT_EQ(chmod(P("ro").c_str(), 0444), 0);
  ASSERT_EQ(symlink("pipe", P("to_pipe").c_str()), 0);
  ASSERT_EQ(symlink("to_loop", P("to_loop").c_str()), 0);
  struct Case {
    std::string name;
    std::string says;
  };
  std::vector<Case> cases = {
      {"folder", "is a folder, not a regular file"},
      {"pipe", "is a pipe, not a regular file"},
      {"to_pipe", "(a link to " + P("pipe") + ") is a pipe"},
      {"ro", "is read-only"},
      {"to_loop", "too many symbolic links"},
  };
  // A device node, made only where the test may (as root): the write must not replace it.
  if (geteuid() == 0 && mknod(P("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    cases.push_back({"null", "is a character device, not a regular file"});
  }
  const std::set<std::string> before = Entries();
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(WriteFileSafely(FileSystem::Real(), P(c.name), "new", &reason)) << c.name;
    EXPECT_NE(reason.find(P(c.name)), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    EXPECT_EQ(WriteObstacle(P(c.name)), reason);
  }
  EXPECT_EQ(Entries(), before);
  struct stat st;
  ASSERT_EQ(lstat(P("folder").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  ASSERT_EQ(lstat(P("pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(Read(P("ro")), "old");
  if (before.count("null") != 0) {
    ASSERT_EQ(lstat(P("null").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
}

TEST_F(SafeWriteTest, FollowsLinksAndKeepsModeAndOwner) {
  ASSERT_EQ(mkdir(P("real").c_str(), 0755), 0);
  ASSERT_TRUE(WriteFileAtomic(P("real/target"), "old"));
  ASSERT_EQ(chmod(P("real/target").c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(P("real/target").c_str(), 65534, 65534), 0);
  }
  // A relative link to a relative link, and a link to a file that does not exist yet.
  ASSERT_EQ(symlink("real/target", P("one").c_str()), 0);
  ASSERT_EQ(symlink("one", P("two").c_str()), 0);
  ASSERT_EQ(symlink(P("real/new").c_str(), P("dangling").c_str()), 0);

  ASSERT_TRUE(WriteFileAtomic(P("two"), "new"));
  ASSERT_TRUE(WriteFileAtomic(P("dangling"), "fresh"));
  EXPECT_EQ(Read(P("real/target")), "new");
  EXPECT_EQ(Read(P("real/new")), "fresh");
  struct stat st;
  for (const char* link : {"one", "two", "dangling"}) {
    ASSERT_EQ(lstat(P(link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
  }
  ASSERT_EQ(stat(P("real/target").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  EXPECT_EQ(Entries(), (std::set<std::string>{"real", "one", "two", "dangling"}));
}

TEST_F(SafeWriteTest, WritesInPlaceWhenTheFolderTakesNoNewFile) {
  ASSERT_TRUE(WriteFileAtomic(P("f"), "a longer old text"));
  ASSERT_EQ(chmod(P("f").c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  EXPECT_TRUE(AsOrdinaryUser([&] { return WriteFileAtomic(P("f"), "short"); }));
  std::string reason;
  EXPECT_TRUE(AsOrdinaryUser([&] { return !WriteFileAtomic(P("g"), "x", &reason); }));
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  EXPECT_EQ(Read(P("f")), "short");
  EXPECT_EQ(Entries(), std::set<std::string>{"f"});
  EXPECT_EQ(WriteObstacle(P("no/such/f")),
            "cannot create " + P("no/such/f") + ": the folder " + P("no/such") + " does not exist");
}

TEST_F(SafeWriteTest, InjectedFaultsLeaveTheOldFileAndNoTemporary) {
  const std::string old_text = "old contents\n";
  const std::string new_text(4000, 'n');
  struct Case {
    const char* name;
    void (*arm)(FaultInjectingFileSystem&);
    bool exists;    // whether the file is there before the write
    bool succeeds;  // the in-place fall-back can still make it
    const char* says;
  };
  const Case cases[] = {
      {"no temporary, new file", [](FaultInjectingFileSystem& f) { f.FailCreateTemp(EACCES); },
       false, false, "no permission to write in the folder"},
      {"no temporary, in place", [](FaultInjectingFileSystem& f) { f.FailCreateTemp(EACCES); },
       true, true, ""},
      {"write fails half-way", [](FaultInjectingFileSystem& f) { f.FailWriteAfter(2000, ENOSPC); },
       true, false, "No space left on device"},
      {"in place, write fails half-way",
       [](FaultInjectingFileSystem& f) {
         f.FailCreateTemp(EROFS);
         f.FailWriteAfter(2000, ENOSPC);
       },
       true, false, "No space left on device"},
      {"rename fails", [](FaultInjectingFileSystem& f) { f.FailRename(EXDEV); }, true, false,
       "cannot replace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = P("f");
    unlink(path.c_str());
    if (c.exists) {
      ASSERT_TRUE(WriteFileAtomic(path, old_text));
    }
    FaultInjectingFileSystem fs(FileSystem::Real());
    c.arm(fs);
    std::string reason;
    EXPECT_EQ(WriteFileSafely(fs, path, new_text, &reason), c.succeeds);
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    if (!c.succeeds) {
      EXPECT_NE(reason.find(path), std::string::npos) << reason;
    }
    if (c.exists) {
      EXPECT_EQ(Read(path), c.succeeds ? new_text : old_text);
      EXPECT_EQ(Entries(), std::set<std::string>{"f"});
    } else {
      EXPECT_TRUE(Entries().empty());
    }
  }
}

TEST_F(SafeWriteTest, FileSizeLimitFailsTheWriteWithoutEndingTheProcess) {
  const std::string path = P("f");
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    std::string reason;
    const bool ok = WriteFileAtomic(path, std::string(5000, 'x'), &reason);
    _exit(!ok && reason.find("File too large") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"f"});
}

TEST_F(SafeWriteTest, NewFilesNeverReplaceAnEntryAndClaimNamesAtomically) {
  ASSERT_EQ(WriteNewFile(P("a"), "first"), NewFileOutcome::kWritten);
  EXPECT_EQ(Read(P("a")), "first");
  // A file, a folder or a dangling link of the name: taken, and left as it was.
  EXPECT_EQ(WriteNewFile(P("a"), "second"), NewFileOutcome::kTaken);
  EXPECT_EQ(Read(P("a")), "first");
  ASSERT_EQ(mkdir(P("d").c_str(), 0755), 0);
  EXPECT_EQ(WriteNewFile(P("d"), "x"), NewFileOutcome::kTaken);
  ASSERT_EQ(symlink("nowhere", P("l").c_str()), 0);
  EXPECT_EQ(WriteNewFile(P("l"), "x"), NewFileOutcome::kTaken);
  std::string why;
  EXPECT_EQ(WriteNewFile(P("no/such"), "x", &why), NewFileOutcome::kFailed);
  EXPECT_NE(why.find("no/such"), std::string::npos) << why;
  EXPECT_EQ(Entries(), (std::set<std::string>{"a", "d", "l"}));  // no temporary file

  // Threads racing for the same names: each name goes to exactly one of them, whole.
  constexpr int kThreads = 4, kNames = 40;
  std::vector<std::thread> threads;
  std::vector<int> won(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string text(1000, static_cast<char>('A' + t));
      for (int n = 0; n < kNames; ++n) {
        if (WriteNewFile(P("n" + std::to_string(n)), text) == NewFileOutcome::kWritten) ++won[t];
      }
    });
  }
  for (auto& t : threads) t.join();
  int total = 0;
  for (int w : won) total += w;
  EXPECT_EQ(total, kNames);
  for (int n = 0; n < kNames; ++n) {
    const std::string text = Read(P("n" + std::to_string(n)));
    ASSERT_EQ(text.size(), 1000u);
    EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos);
  }
  EXPECT_EQ(Entries().size(), 3u + kNames);
}

TEST_F(SafeWriteTest, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link another owner";
  ASSERT_EQ(chmod(dir_.c_str(), 01777), 0);
  ASSERT_TRUE(WriteFileAtomic(P("victim"), "mine"));
  ASSERT_EQ(symlink("victim", P("work.txt").c_str()), 0);
  ASSERT_EQ(lchown(P("work.txt").c_str(), 65534, 65534), 0);
  std::string why;
  EXPECT_FALSE(WriteFileAtomic(P("work.txt"), "replaced", &why));
  EXPECT_NE(why.find("is a link of another user"), std::string::npos) << why;
  EXPECT_EQ(Read(P("victim")), "mine");
  // The folder's owner's link (here this user's) is followed.
  ASSERT_EQ(lchown(P("work.txt").c_str(), 0, 0), 0);
  EXPECT_TRUE(WriteFileAtomic(P("work.txt"), "replaced"));
  EXPECT_EQ(Read(P("victim")), "replaced");
}

}  // namespace
}  // namespace kq
