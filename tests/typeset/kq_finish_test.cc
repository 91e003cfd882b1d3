// kq finish from end to end: the program built beside this test, on small raw crosswords.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "builder/clues/ipuz.h"
#include "builder/clues/puzzle.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class KqFinishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kq_finish_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // The grid of the typesetting fixture: five words, each with a straight clue cell.
    WriteAll(dir_ / "x4_000.003", "4\t3\n####\n#ROT\n#AXE\n");
    WriteAll(dir_ / "hinweise.txt", "ROT\tFarbe der Liebe\nAXE\tBeil\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs kq with args in the test's folder (its own data and cache folders, so that no clue
  // file of the person running the tests is read); answers the exit code, stdout and stderr.
  int Kq(const std::string& args, std::string* out = nullptr, std::string* err = nullptr) {
    const std::string command = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" +
                                (dir_ / "data").string() + "' XDG_CACHE_HOME='" +
                                (dir_ / "cache").string() + "' " KQ_BINARY " " + args +
                                " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    if (out != nullptr) *out = ReadAll(dir_ / "out.txt");
    if (err != nullptr) *err = ReadAll(dir_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

TEST_F(KqFinishTest, RawToIpuzAndTheSameIpuzBack) {
  std::string out;
  std::string err;
  ASSERT_EQ(Kq("finish x4_000.003 -o a.ipuz --clues hinweise.txt --solution-word tax", &out, &err),
            0)
      << err;
  EXPECT_NE(out.find("a.ipuz: words 5, clued automatically "), std::string::npos) << out;
  EXPECT_NE(out.find("bent arrows 0, solution word TAX"), std::string::npos) << out;

  kq::clues::Puzzle puzzle;
  std::string error;
  ASSERT_TRUE(kq::clues::ReadIpuz(ReadAll(dir_ / "a.ipuz"), &puzzle, &error)) << error;
  ASSERT_EQ(puzzle.words.size(), 5u);
  for (const kq::clues::PuzzleWord& word : puzzle.words) {
    ASSERT_TRUE(word.placement.has_value()) << word.answer;
    EXPECT_TRUE(puzzle.IsClueCell(word.placement->clue_cell)) << word.answer;
    if (word.answer == "ROT") EXPECT_EQ(word.clue.text, "Farbe der Liebe");
  }
  EXPECT_EQ(puzzle.solution.word, "TAX");

  // Finishing the finished puzzle again changes nothing.
  ASSERT_EQ(Kq("finish a.ipuz -o b.ipuz", &out, &err), 0) << err;
  EXPECT_EQ(ReadAll(dir_ / "b.ipuz"), ReadAll(dir_ / "a.ipuz"));
  EXPECT_NE(out.find("clued automatically 0"), std::string::npos) << out;
}

TEST_F(KqFinishTest, WordsLeftOpenAreNoFailure) {
  // Words no clue database knows: every word stays open, and the puzzle is written.
  WriteAll(dir_ / "x4_001.003", "4\t3\n####\n#QXJ\n#ZVW\n");
  std::string out;
  std::string err;
  ASSERT_EQ(Kq("finish x4_001.003 -o open.ipuz", &out, &err), 0) << err;
  EXPECT_NE(out.find("words 5, clued automatically 0, left open 5"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(dir_ / "open.ipuz"));
  // A language without a clue database: said so, and the words stay open.
  ASSERT_EQ(Kq("finish x4_000.003 -o none.ipuz --lang 6", &out, &err), 0) << err;
  EXPECT_NE(out.find("words 5, clued automatically 0, left open 5"), std::string::npos) << out;
  EXPECT_NE(err.find("no clue database for language 6"), std::string::npos) << err;
}

TEST_F(KqFinishTest, FailuresNameTheirCause) {
  // ABC's first letter has no clue cell beside it.
  WriteAll(dir_ / "x3_000.003", "3\t3\nABC\nDEF\nGHI\n");
  struct Case {
    std::string args;
    int code;
    std::string says;  // on stderr
  } const cases[] = {
      {"finish x3_000.003 -o bad.ipuz", 1, "Waagerechtes Wort bei (1,1) (ABC)"},
      {"finish missing.raw -o m.ipuz", 1, "missing.raw"},
      {"finish x4_000.003 -o t.ipuz --solution-word QUIZ", 1, "QUIZ"},
      {"finish x4_000.003 -o t.ipuz --clues nothere.txt", 1, "nothere.txt"},
      {"finish x4_000.003 -o t.txt", 2, ".pdf, .svg or .ipuz"},
      {"finish x4_000.003", 2, "-o OUT"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Kq(c.args, nullptr, &err), c.code) << c.args;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.args << "\n" << err;
  }
  EXPECT_FALSE(fs::exists(dir_ / "bad.ipuz"));
  EXPECT_FALSE(fs::exists(dir_ / "t.ipuz"));
}

#ifdef KQ_TYPESET_MODULE
TEST_F(KqFinishTest, PdfOfTwoPagesAndSvgOfBoth) {
  std::string err;
  ASSERT_EQ(Kq("finish x4_000.003 -o p.pdf --clues hinweise.txt", nullptr, &err), 0) << err;
  ASSERT_EQ(Kq("finish x4_000.003 -o p.svg --clues hinweise.txt", nullptr, &err), 0) << err;
  EXPECT_TRUE(err.empty()) << err;  // no notes of Qt on the terminal
  EXPECT_EQ(ReadAll(dir_ / "p.pdf").rfind("%PDF", 0), 0u);
  EXPECT_NE(ReadAll(dir_ / "p.svg").find("<svg"), std::string::npos);
  EXPECT_NE(ReadAll(dir_ / "p-loesung.svg").find("<svg"), std::string::npos);
  if (std::system("pdftoppm -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftoppm";
  ASSERT_EQ(std::system(("pdftoppm -png -r 20 '" + (dir_ / "p.pdf").string() + "' '" +
                         (dir_ / "page").string() + "'")
                            .c_str()),
            0);
  EXPECT_TRUE(fs::exists(dir_ / "page-1.png"));
  EXPECT_TRUE(fs::exists(dir_ / "page-2.png"));
  EXPECT_FALSE(fs::exists(dir_ / "page-3.png"));
}
#endif

TEST_F(KqFinishTest, GenerateFinishesEachRawCrosswordBesideIt) {
  std::string out;
  std::string err;
  ASSERT_EQ(Kq("generate model1.skb -n 1 -o gen --seed 7 --quiet --strategy propagate "
               "--finish ipuz",
               &out, &err),
            0)
      << err;
  int raws = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "gen")) {
    if (e.path().extension() == ".ipuz") continue;
    ++raws;
    EXPECT_TRUE(fs::exists(e.path().string() + ".ipuz")) << e.path();
  }
  EXPECT_EQ(raws, 1);
}

}  // namespace
