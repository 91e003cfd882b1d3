// Text streams and whole-file reading and atomic writing.
#include "platform/text_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/as_ordinary_user.h"

namespace kq {
namespace {

TEST(TextStreamTest, ReadingTurnsCrLfIntoLfAndStopsAtCtrlZ) {
  struct Case {
    std::string raw;
    std::string text;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\n\r", "a\rb\n\r"},  // a CR without LF stays
      {"a\r\r\nb", "a\r\nb"},    // only the CR right before the LF goes
      {"ab\x1A"
       "cd\r\n",
       "ab"},  // 0x1A ends the text
      {"\x1A", ""},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(FromTextStream(c.raw), c.text);
}

TEST(TextStreamTest, WritingTurnsLfIntoCrLfAndReadsBack) {
  EXPECT_EQ(ToTextStream("a\nb\n\n"), "a\r\nb\r\n\r\n");
  const std::string text = "eins\nzwei\n\ndrei";
  EXPECT_EQ(FromTextStream(ToTextStream(text)), text);
}

TEST(TextStreamTest, LineReaderSplitsAtLf) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}}, {"a", {"a"}}, {"a\n", {"a"}}, {"a\n\nb", {"a", "", "b"}}, {"\n", {""}},
  };
  for (const Case& c : cases) {
    LineReader r(c.text);
    std::vector<std::string> got;
    std::string_view line;
    while (r.Next(&line)) got.emplace_back(line);
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

class FileTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kq_text_file_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    chmod(dir_.c_str(), 0755);
  }
  void TearDown() override {
    chmod((dir_ + "/locked").c_str(), 0755);
    EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
  }
  std::set<std::string> Entries(const std::string& dir) const {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.insert(n);
      }
      closedir(d);
    }
    return names;
  }
  std::string dir_;
};

TEST_F(FileTest, ReadsWholeFilesWithinTheSizeCap) {
  const std::string path = dir_ + "/f.txt";
  ASSERT_TRUE(WriteTextStreamAtomic(path, "x\ny"));
  std::string raw, text;
  ASSERT_TRUE(ReadFileBytes(path, &raw));
  EXPECT_EQ(raw, "x\r\ny");
  ASSERT_TRUE(ReadTextStream(path, &text));
  EXPECT_EQ(text, "x\ny");
  EXPECT_FALSE(ReadFileBytes(path, &raw, 3));  // larger than the cap
  EXPECT_TRUE(raw.empty());
  EXPECT_FALSE(ReadTextStream(dir_ + "/missing", &text));
  EXPECT_FALSE(ReadTextStream(dir_, &text));  // a folder
}

using testing_support::AsOrdinaryUser;

TEST_F(FileTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
  const std::string path = dir_ + "/f.txt";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  std::string raw;
  ASSERT_TRUE(ReadFileBytes(path, &raw));
  EXPECT_EQ(raw, "new");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"f.txt"});
}

TEST_F(FileTest, FailedWriteInAnUnwritableFolderKeepsTheOldFile) {
  const std::string locked = dir_ + "/locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  const std::string path = locked + "/f.txt";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  EXPECT_TRUE(AsOrdinaryUser([&] { return !WriteFileAtomic(path, "new"); }));
  std::string raw;
  ASSERT_TRUE(ReadFileBytes(path, &raw));
  EXPECT_EQ(raw, "old");
  EXPECT_EQ(Entries(locked), std::set<std::string>{"f.txt"});
}

TEST_F(FileTest, FailedRenameKeepsTheTargetAndRemovesTheTemporary) {
  // A non-empty folder under the target name cannot be replaced by a file.
  const std::string target = dir_ + "/taken";
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  ASSERT_TRUE(WriteFileAtomic(target + "/inside", "keep"));
  EXPECT_FALSE(WriteFileAtomic(target, "new"));
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"taken"});
  EXPECT_EQ(Entries(target), std::set<std::string>{"inside"});
  EXPECT_FALSE(WriteFileAtomic(dir_ + "/no/such/f.txt", "x"));
}

}  // namespace
}  // namespace kq
