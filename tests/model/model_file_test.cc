// Model files: the written layout, round trips, the picture form, refusals and damaged input.
#include "builder/model/model_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "builder/dictionary/alphabet.h"
#include "platform/text_file.h"
#include "tests/platform/as_ordinary_user.h"

namespace kq {
namespace {

class ModelFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kq_model_file_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // Stores text as a text stream (CR LF on disk) and reads it into model.
  bool ReadText(const std::string& text, Samling& model) {
    const std::string path = Path("in.ktd");
    EXPECT_TRUE(WriteTextStreamAtomic(path, text));
    return ReadModelFile(path, model, alphabet_, prompter_);
  }

  std::string dir_;
  Alphabet alphabet_;
  RecordingPrompter prompter_;
};

void ExpectSameCells(const Samling& a, const Samling& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  for (int x = 1; x <= a.width(); ++x) {
    for (int y = 1; y <= a.height(); ++y) {
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
      const Felt& f = a.Get(x, y);
      const Felt& g = b.Get(x, y);
      EXPECT_EQ(f.kind, g.kind);
      EXPECT_EQ(f.text, g.text);
      EXPECT_EQ(f.right_line, g.right_line);
      EXPECT_EQ(f.bottom_line, g.bottom_line);
      // Clue values are read digit by digit, which may differ in the last bit.
      for (int k = 0; k < 10; ++k) {
        EXPECT_DOUBLE_EQ(f.font.height[k], g.font.height[k]);
        EXPECT_EQ(f.font.weight_set[k], g.font.weight_set[k]);
        EXPECT_DOUBLE_EQ(f.font.weight[k], g.font.weight[k]);
        EXPECT_DOUBLE_EQ(f.font.raise[k], g.font.raise[k]);
      }
      EXPECT_EQ(f.font.spare, g.font.spare);
    }
  }
}

TEST_F(ModelFileTest, WritesTheExactLayout) {
  Samling m(2, 1);
  m.Get(1, 1).SetLetter('A');
  m.Get(1, 1).right_line = false;
  m.Get(2, 1).SetClue("ein\nHund");
  m.Get(2, 1).font.weight_set[9] = true;
  const std::string path = Path("out.ktd");
  ASSERT_TRUE(WriteModelFile(path, m, prompter_));
  std::string raw;
  ASSERT_TRUE(ReadFileBytes(path, &raw));
  std::string clue_values;
  for (int k = 0; k < 10; ++k)
    clue_values += std::string("\t45.0000\t") + (k == 9 ? "1" : "0") + "\t0.360000\t" +
                   (k == 0 ? "0.00000" : "-0.100000");
  EXPECT_EQ(raw, ToTextStream("2\t1\nBEGIN\t0"
                              "\n\tBOGSTAV\t\"A\"\t45.0000\t0\t0.360000\t0.00000\t0.00000\t0\t1"
                              "\n\tLEDEORD\t\"ein\nHund\"" +
                              clue_values +
                              "\t1\t1"
                              "\nEND\t0"));
  EXPECT_EQ(raw.find("\n\n"), std::string::npos);
  EXPECT_NE(raw.back(), '\n');
}

TEST_F(ModelFileTest, RoundTripKeepsEveryStoredValue) {
  Samling m(4, 3);
  m.Get(1, 1).SetLetter('\0');
  m.Get(2, 1).SetLetter(' ');
  m.Get(3, 1).SetLetter('\xC6');  // Æ
  m.Get(3, 1).font.height[0] = 12.5;
  m.Get(3, 1).font.weight_set[0] = true;
  m.Get(3, 1).font.weight[0] = 0.125;
  m.Get(3, 1).font.raise[0] = -0.25;
  m.Get(3, 1).font.spare = 3.0;
  m.Get(3, 1).bottom_line = false;
  m.Get(4, 1).SetClue("  zwei  Wörter\nund Zeile ");
  m.Get(4, 1).font.raise[4] = 0.5;
  m.Get(4, 1).font.height[9] = 100.0;
  m.Get(4, 1).font.weight_set[2] = true;
  m.Get(1, 3).SetClue("");
  m.Get(1, 3).right_line = false;
  m.image_tokens() = {"IMAGES", "+2", "bild.bmp", "3", "+x", "a", "b", "c"};
  m.code_fields().push_back(KodeFelt{});
  const std::string path = Path("round.ktd");
  ASSERT_TRUE(WriteModelFile(path, m, prompter_));

  Samling back;  // 10 by 10: the file replaces it
  ASSERT_TRUE(ReadModelFile(path, back, alphabet_, prompter_));
  // The clue spare is not stored; compare against what a fresh cell holds.
  m.Get(4, 1).font.spare = 0.0;
  ExpectSameCells(m, back);
  EXPECT_EQ(back.Get(3, 1).font.weight[0], 0.125);
  EXPECT_EQ(back.Get(3, 1).font.raise[0], -0.25);
  EXPECT_EQ(back.image_tokens(), m.image_tokens());
  EXPECT_TRUE(back.code_fields().empty());
  EXPECT_TRUE(prompter_.messages().empty());

  // Writing what was read gives the same file again.
  ASSERT_TRUE(WriteModelFile(Path("again.ktd"), back, prompter_));
  std::string first, second;
  ASSERT_TRUE(ReadFileBytes(path, &first));
  ASSERT_TRUE(ReadFileBytes(Path("again.ktd"), &second));
  EXPECT_EQ(first, second);
}

TEST_F(ModelFileTest, SameSizeOverwritesInPlaceOtherSizeReplaces) {
  std::string clue_values;
  for (int k = 0; k < 10; ++k) clue_values += "\t45\t0\t0.36\t0";
  const std::string text =
      "1\t2\nBEGIN\t0\n\tBOGSTAV\t\"X\"\t45\t0\t0.36\t0\t0\t1\t1\nEND\t0"
      "\nBEGIN\t1\n\tLEDEORD\t\"k\"" +
      clue_values + "\t1\t1\nEND\t1";
  // Letter cells keep lines 1..9 and clue cells their spare when overwritten in place.
  Samling same(1, 2);
  same.Get(1, 1).font.height[5] = 7.0;
  same.Get(1, 2).font.spare = 9.0;
  ASSERT_TRUE(ReadText(text, same));
  EXPECT_EQ(same.Get(1, 1).text, "X");
  EXPECT_EQ(same.Get(1, 1).font.height[5], 7.0);
  EXPECT_EQ(same.Get(1, 2).text, "k");
  EXPECT_EQ(same.Get(1, 2).font.spare, 9.0);

  Samling other(3, 3);
  other.Get(1, 1).font.height[5] = 7.0;
  ASSERT_TRUE(ReadText(text, other));
  EXPECT_EQ(other.width(), 1);
  EXPECT_EQ(other.height(), 2);
  EXPECT_EQ(other.Get(1, 1).font.height[5], 45.0);
  EXPECT_EQ(other.Get(1, 1).font.raise[5], -0.1);
}

TEST_F(ModelFileTest, RefusesSizesOutsideOneToFifty) {
  for (const char* text : {"51\t10", "0\t5", "10\t0", "-3 4", "abc", "", "99999999999 3"}) {
    SCOPED_TRACE(text);
    prompter_.Clear();
    Samling m(2, 2);
    m.Get(1, 1).SetLetter('Q');
    m.image_tokens() = {"IMAGES", "keep"};
    EXPECT_FALSE(ReadText(text, m));
    EXPECT_EQ(m.width(), 2);
    EXPECT_EQ(m.Get(1, 1).text, "Q");
    EXPECT_EQ(m.image_tokens().size(), 2u);
    ASSERT_EQ(prompter_.messages().size(), 1u);
    EXPECT_EQ(prompter_.messages()[0].text, "Sehr\nMerkwürdige\nEingabe\nBricht ab");
    EXPECT_EQ(prompter_.messages()[0].caption, "Warnung");
  }
  Samling big;
  EXPECT_TRUE(ReadText("50\t50", big));
  EXPECT_EQ(big.width(), 50);
  EXPECT_EQ(big.height(), 50);
}

TEST_F(ModelFileTest, ReadsThePictureForm) {
  // Row 0: '+', 0xA5, 0xDB, a letter, a non-letter; row 1 shorter than the grid.
  const std::string text =
      "5 3\n+\xA5\xDB"
      "b1\n\xC6#\n Hx\nKODEFELT 1 0 2 3 4 5 6 7";
  Samling m(5, 3);
  m.Get(5, 3).SetLetter('Z');
  ASSERT_TRUE(ReadText(text, m));
  const std::string row0[] = {"\xD8", "\xD8", " ", "b", ""};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(m.Get(x + 1, 1).is_clue(), x == 4) << x;
    EXPECT_EQ(m.Get(x + 1, 1).text, row0[x]) << x;
  }
  EXPECT_FALSE(m.Get(1, 2).is_clue());  // Æ is a Danish letter
  EXPECT_TRUE(m.Get(2, 2).is_clue());
  EXPECT_TRUE(m.Get(3, 2).is_clue());  // past the end of the line
  EXPECT_TRUE(m.Get(1, 3).is_clue());
  EXPECT_EQ(m.Get(2, 3).text, "H");
  EXPECT_TRUE(m.Get(5, 3).is_clue());
  // The sections after the picture are still read.
  ASSERT_EQ(m.code_fields().size(), 1u);
  EXPECT_EQ(m.code_fields()[0].code, 5);
  EXPECT_EQ(m.code_fields()[0].y, 7);
  EXPECT_TRUE(prompter_.messages().empty());

  // Under English, Æ is no letter.
  RecordingPrompter p;
  alphabet_.SetLanguage(lang::kEnglish, p);
  ASSERT_TRUE(ReadText(text, m));
  EXPECT_TRUE(m.Get(1, 2).is_clue());
}

TEST_F(ModelFileTest, AcceptsEginAndReadsCodeFieldsAndImages) {
  const std::string text =
      "2 1\nEGIN 0\n\tBOGSTAV\t\"A\"\t45\t1\t0.5\t0.25\t2\t0\t1"
      "\n\tBOGSTAV\t\"B\"\t45\t0\t0.36\t0\t0\t1\t0\nEND 0"
      "\nKODEFELT 30 1 0.4 -0.2 1.5 17 2 3"
      "\nIMAGES first"
      "\nKODEFELT 31 0 0.3 0 0 18 4 5 trailing words";
  Samling m(2, 1);
  ASSERT_TRUE(ReadText(text, m));
  EXPECT_EQ(m.Get(1, 1).text, "A");
  EXPECT_TRUE(m.Get(1, 1).font.weight_set[0]);
  EXPECT_EQ(m.Get(1, 1).font.raise[0], 0.25);
  EXPECT_EQ(m.Get(1, 1).font.spare, 2.0);
  EXPECT_FALSE(m.Get(1, 1).right_line);
  EXPECT_FALSE(m.Get(2, 1).bottom_line);
  ASSERT_EQ(m.code_fields().size(), 2u);
  EXPECT_EQ(m.code_fields()[0].font.height[0], 30.0);
  EXPECT_TRUE(m.code_fields()[0].font.weight_set[0]);
  EXPECT_EQ(m.code_fields()[0].font.raise[0], -0.2);
  EXPECT_EQ(m.code_fields()[0].code, 17);
  EXPECT_EQ(m.code_fields()[1].x, 4);
  // "first" does not start with '+', so no group follows it.
  EXPECT_EQ(m.image_tokens(), (std::vector<std::string>{"IMAGES", "first"}));

  ASSERT_TRUE(
      ReadText("1 1\nBEGIN 0\n\tBOGSTAV\t\" \"\t1\t0\t1\t1\t1\t1\t1\nEND 0"
               "\nIMAGES +n one two +t three four five six",
               m));
  EXPECT_EQ(m.image_tokens(), (std::vector<std::string>{"IMAGES", "+n", "one", "two", "+t", "three",
                                                        "four", "five"}));
  EXPECT_TRUE(m.code_fields().empty());
}

TEST_F(ModelFileTest, SideListsAreBoundedButReadToTheirEnd) {
  std::string text = "1 1\nBEGIN 0\n\tBOGSTAV\t\" \"\t1\t0\t1\t1\t1\t1\t1\nEND 0";
  for (int i = 0; i < 10005; ++i) text += "\nKODEFELT 1 0 1 1 1 " + std::to_string(i) + " 0 0";
  text += "\nIMAGES +";
  for (int i = 0; i < 20000; ++i) text += " a b +";
  text += " a b end\nKODEFELT 1 0 1 1 1 77 0 0";
  Samling m(1, 1);
  ASSERT_TRUE(ReadText(text, m));
  ASSERT_EQ(m.code_fields().size(), 10000u);
  EXPECT_EQ(m.code_fields()[9999].code, 9999);
  EXPECT_EQ(m.image_tokens().size(), 30000u);
  EXPECT_EQ(m.image_tokens()[1], "+");
}

TEST_F(ModelFileTest, ClueValuesSkipStrayTextAndNoteMinusSigns) {
  // Values of the clue: 12.5 after stray text, -1.25 (minus among the skipped characters),
  // 3.1.4 (a second point changes nothing), then the rest.
  std::string values = "\tabc12.5\t1\tx - y 1.25\t3.1.4";
  for (int k = 1; k < 10; ++k) values += "\t45\t0\t0.36\t-0.1";
  const std::string text = "1 1\nBEGIN 0\n\tLEDEORD\t\"Rand\"" + values + "\t0\t1\nEND 0";
  Samling m(1, 1);
  ASSERT_TRUE(ReadText(text, m));
  const Felt& f = m.Get(1, 1);
  EXPECT_TRUE(f.is_clue());
  EXPECT_EQ(f.text, "Rand");
  EXPECT_EQ(f.font.height[0], 12.5);
  EXPECT_TRUE(f.font.weight_set[0]);
  EXPECT_EQ(f.font.weight[0], -1.25);
  EXPECT_DOUBLE_EQ(f.font.raise[0], 3.14);
  EXPECT_DOUBLE_EQ(f.font.raise[9], -0.1);
  EXPECT_FALSE(f.right_line);
  EXPECT_TRUE(f.bottom_line);
}

TEST_F(ModelFileTest, UnknownCellKeywordIsReportedAndSkipped) {
  const std::string text = "2 1\nBEGIN 0\n\tWAS?\n\tBOGSTAV\t\"B\"\t45\t0\t0.36\t0\t0\t0\t0\nEND 0";
  Samling m(2, 1);
  m.Get(1, 1).SetClue("alt");
  m.Get(1, 1).right_line = false;
  ASSERT_TRUE(ReadText(text, m));
  EXPECT_EQ(m.Get(1, 1).text, "alt");
  EXPECT_FALSE(m.Get(1, 1).right_line);
  EXPECT_EQ(m.Get(2, 1).text, "B");
  ASSERT_EQ(prompter_.messages().size(), 1u);
  EXPECT_EQ(prompter_.messages()[0].text, ">>WAS?<< strlen 4");
  EXPECT_EQ(prompter_.messages()[0].caption, "Unbekannter String im  K-Punkt");
}

TEST_F(ModelFileTest, UnreadableFileLeavesTheModelAlone) {
  Samling m(3, 3);
  const std::string path = Path("missing.ktd");
  EXPECT_FALSE(ReadModelFile(path, m, alphabet_, prompter_));
  EXPECT_FALSE(ReadModelFile(dir_, m, alphabet_, prompter_));  // a folder
  EXPECT_EQ(m.width(), 3);
  ASSERT_EQ(prompter_.messages().size(), 2u);
  EXPECT_EQ(prompter_.messages()[0].text, path);
  EXPECT_EQ(prompter_.messages()[0].caption, "Fehler");
  EXPECT_EQ(prompter_.messages()[0].icon, MsgIcon::kError);
}

using testing_support::AsOrdinaryUser;

TEST_F(ModelFileTest, FailedWriteKeepsTheOldFile) {
  const std::string sub = Path("locked");
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  const std::string path = sub + "/m.ktd";
  Samling m(2, 2);
  ASSERT_TRUE(WriteModelFile(path, m, prompter_));
  std::string before;
  ASSERT_TRUE(ReadFileBytes(path, &before));
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(chmod(sub.c_str(), 0555), 0);
  m.Get(1, 1).SetClue("neu");
  EXPECT_TRUE(AsOrdinaryUser([&] {
    RecordingPrompter p;
    return !WriteModelFile(path, m, p) && p.messages().size() == 1 &&
           p.messages()[0].text == "Kann  " + path + " nicht öffnen" &&
           p.messages()[0].caption == "Fehler" && p.messages()[0].icon == MsgIcon::kError;
  }));
  chmod(sub.c_str(), 0755);
  std::string after;
  ASSERT_TRUE(ReadFileBytes(path, &after));
  EXPECT_EQ(after, before);

  // A path whose folder does not exist fails the same way.
  EXPECT_FALSE(WriteModelFile(Path("no/such/m.ktd"), m, prompter_));
  EXPECT_EQ(prompter_.messages().size(), 1u);
}

TEST_F(ModelFileTest, EveryTruncationOfAFileEndsCleanly) {
  Samling m(3, 2);
  m.Get(1, 1).SetClue("a \"b\" c");  // the quote is written as an apostrophe
  m.Get(2, 2).SetLetter('Q');
  m.image_tokens() = {"IMAGES", "+1", "x", "y", "z"};
  std::string text = ModelFileText(m) + "\nKODEFELT 1 0 2 3 4 5 6 7";
  Samling full(3, 2);
  ASSERT_TRUE(ReadModelText(text, full, alphabet_, prompter_));
  EXPECT_EQ(full.Get(1, 1).text, "a 'b' c");
  EXPECT_EQ(full.Get(2, 2).text, "Q");
  EXPECT_EQ(full.code_fields().size(), 1u);
  for (size_t n = 0; n < text.size(); ++n) {
    Samling part(3, 2);
    ReadModelText(std::string_view(text).substr(0, n), part, alphabet_, prompter_);
    EXPECT_LE(part.width(), 3);
  }
}

}  // namespace
}  // namespace kq
