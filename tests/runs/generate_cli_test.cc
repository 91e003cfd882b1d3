// End-to-end tests of `kq generate`: template folder, output folder, jobs and forced words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "builder/generator/raw_crossword.h"
#include "builder/generator/walk_builder.h"
#include "builder/model/model_file.h"
#include "platform/text_file.h"
#include "tests/runs/raw_check.h"
#include "tests/runs/run_fixture.h"

namespace kq {
namespace {

namespace fs = std::filesystem;
using testing::CheckRawCrossword;

class GenerateCliTest : public testing::RunFixture {
 protected:
  // A template in lib/ naming its files relatively: a model of three-cell rows, the
  // ABC..ZAB words, a walk and a parameter file.
  void MakeTemplate() {
    SetModel({"...", "###", "..."});
    SetWords(TripleWords());
    WriteTemplate("DestDir=Raetsel\r\n");
  }

  // Runs kq in the current folder (home/); answers its exit code and its standard output.
  int Kq(const std::string& args, std::string* out) {
    return RunCommand(std::string(KQ_BINARY) + " generate " + args + " 2>/dev/null", out);
  }

  std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(GenerateCliTest, WritesIntoTheOutputFolderAndPrintsEveryGrid) {
  MakeTemplate();
  std::string out;
  // The template's own output folder, relative to the folder kq runs in.
  ASSERT_EQ(Kq((root_ / "lib" / "t.skb").string() + " -n 3 --seed 9", &out), 0);
  const auto files = Files(root_ / "home" / "Raetsel");
  ASSERT_EQ(files, (std::vector<std::string>{"x3_000.003", "x3_001.003", "x3_002.003"}));
  for (const auto& f : files) {
    const std::string path = (root_ / "home" / "Raetsel" / f).string();
    EXPECT_EQ(CheckRawCrossword(path, words_, mask_), "") << f;
    EXPECT_NE(out.find(path + "\n3\t3\n"), std::string::npos) << out;
  }
  EXPECT_NE(out.find("made 3 raw crosswords in "), std::string::npos) << out;
  // -o wins and is created; the same seed gives the same crosswords.
  ASSERT_EQ(Kq((root_ / "lib" / "t.skb").string() + " -n 3 --seed 9 -o a/b --quiet", &out), 0);
  for (const auto& f : files) {
    std::string x, y;
    ReadFileBytes((root_ / "home" / "Raetsel" / f).string(), &x);
    ReadFileBytes((root_ / "home" / "a" / "b" / f).string(), &y);
    EXPECT_EQ(x, y) << f;
  }
}

TEST_F(GenerateCliTest, JobsAndForcedWords) {
  MakeTemplate();
  std::string out;
  ASSERT_EQ(Kq((root_ / "lib" / "t.skb").string() + " -n 12 --jobs 3 -o j --quiet", &out), 0);
  const auto files = Files(root_ / "home" / "j");
  ASSERT_EQ(files.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(files[i], RawName(3, i, 3));
    EXPECT_EQ(CheckRawCrossword((root_ / "home" / "j" / files[i]).string(), words_, mask_), "");
  }
  ASSERT_TRUE(WriteFileAtomic((root_ / "home" / "mine.txt").string(), "qqq\n"));
  ASSERT_EQ(Kq((root_ / "lib" / "t.skb").string() + " -n 2 --forced mine.txt -o f --quiet", &out),
            0);
  words_.insert("QQQ");
  for (const auto& f : Files(root_ / "home" / "f")) {
    std::string bytes;
    ReadFileBytes((root_ / "home" / "f" / f).string(), &bytes);
    EXPECT_NE(bytes.find("QQQ"), std::string::npos) << bytes;
    EXPECT_EQ(CheckRawCrossword((root_ / "home" / "f" / f).string(), words_, mask_), "");
  }
  // Usage errors and a missing template.
  EXPECT_EQ(Kq("", &out), 2);
  EXPECT_EQ(Kq("t.skb --forced a --word-file b", &out), 2);
  EXPECT_EQ(Kq("t.skb --forced a --jobs 2", &out), 2);
  EXPECT_EQ(Kq((root_ / "lib" / "nix.skb").string(), &out), 1);
}

}  // namespace
}  // namespace kq
