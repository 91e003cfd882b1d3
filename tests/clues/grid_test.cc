// The words of a grid and the raw crossword reader: runs, reading order, code pages, and
// refusals of damaged input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "builder/clues/grid_words.h"
#include "builder/clues/raw_reader.h"
#include "platform/text_file.h"
#include "tests/clues/grid_helpers.h"

namespace kq::clues {
namespace {

using test::GridFromRows;

// (direction, x, y, answer) of every word, in the order FindWords gives them.
using WordRow = std::tuple<Direction, int, int, std::string>;
std::vector<WordRow> Rows(const std::vector<PuzzleWord>& words) {
  std::vector<WordRow> rows;
  for (const PuzzleWord& w : words) rows.emplace_back(w.direction, w.start.x, w.start.y, w.answer);
  return rows;
}
constexpr Direction A = Direction::kAcross;
constexpr Direction D = Direction::kDown;

TEST(FindWordsTest, RunsOfTwoOrMoreLettersInReadingOrder) {
  struct Case {
    std::vector<std::string> grid;
    std::vector<WordRow> words;
  } cases[] = {
      // A single letter between clue cells is no word; the grid's edge ends a run.
      {{"A#BC#"}, {{A, 2, 0, "BC"}}},
      // No clue cell: one word per row and per column; down words in reading order.
      {{"AB", "CD"}, {{A, 0, 0, "AB"}, {A, 0, 1, "CD"}, {D, 0, 0, "AC"}, {D, 1, 0, "BD"}}},
      // Down words sorted by row first: the one starting lower comes after.
      {{"#A#", "BC#", "D#E", "F#G"},
       {{A, 0, 1, "BC"}, {D, 1, 0, "AC"}, {D, 0, 1, "BDF"}, {D, 2, 2, "EG"}}},
      // An empty cell ends a run like a clue cell.
      {{"AB CD"}, {{A, 0, 0, "AB"}, {A, 3, 0, "CD"}}},
      {{"#"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rows(GridFromRows(c.grid).words), c.words) << c.grid[0];
  }
}

TEST(FindWordsTest, AnInconsistentPuzzleHasNoWords) {
  Puzzle p;
  p.width = 3;
  p.height = 3;
  p.cells = {U'A', U'B'};
  EXPECT_TRUE(FindWords(p).empty());
}

TEST(RawReaderTest, ReadsTheBuildersFormInCp1252AndUtf8) {
  // As the builder writes it: CR LF, cp1252 umlauts; letters come upper case.
  Puzzle p;
  std::string error;
  ASSERT_TRUE(PuzzleFromRawText("3\t2\r\n#\xC4\x42\r\nu\xDF#\r\n", &p, &error)) << error;
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(p.cells, (std::vector<char32_t>{U'#', U'Ä', U'B', U'U', U'ß', U'#'}));
  EXPECT_EQ(Rows(p.words),
            (std::vector<WordRow>{{A, 1, 0, "ÄB"}, {A, 0, 1, "Uß"}, {D, 1, 0, "Äß"}}));
  // The same grid typed on Linux (UTF-8, LF, no final line end) reads the same.
  Puzzle q;
  ASSERT_TRUE(PuzzleFromRawText("3 2\n#ÄB\nuß#", &q, &error)) << error;
  EXPECT_EQ(q, p);
  // A cell no word reached stays empty.
  ASSERT_TRUE(PuzzleFromRawText("2\t1\nA \n", &q, &error)) << error;
  EXPECT_EQ(q.cells, (std::vector<char32_t>{U'A', kEmptyCell}));
  EXPECT_TRUE(q.words.empty());
}

TEST(RawReaderTest, RefusesDamagedInputWithAReason) {
  struct Case {
    std::string bytes;
    std::string reason;  // a part of the error
  } cases[] = {
      {"", "leer"},
      {"abc\n", "Breite und Höhe"},
      {"3\n###\n", "Breite und Höhe"},
      {"3\t1x\n###\n", "mehr als Breite"},
      {"0\t1\n\n", "Unmögliche Rätselgröße 0 x 1"},
      {"51\t1\n", "Unmögliche"},
      {"-3\t1\n", "Unmögliche"},
      {"99999999999999999999\t1\n", "Breite und Höhe"},
      {"3\t2\nABC\n", "1 statt 2 Zeilen"},
      {"3\t2\nABC\nAB\n", "Zeile 3 hat 2 statt 3 Zeichen"},
      {"3\t1\nA\tC\n", "Steuerzeichen"},
      {std::string("3\t1\nA\0C\n", 8), "Steuerzeichen"},
      {"2\t1\nAB\nCD\n", "nach der letzten"},
      {"2\t1\n\xE2\x82\xAC\xE2\x82\xAC\n", ""},  // the euro sign exists in cp1252: read
      {"2\t1\n\xE2\x82\xAC\xE4\xB8\x80\n", "kein Rätselbuchstabe"},
  };
  for (const Case& c : cases) {
    Puzzle p;
    p.title = "unchanged";
    std::string error;
    const bool ok = PuzzleFromRawText(c.bytes, &p, &error);
    if (c.reason.empty()) {
      EXPECT_TRUE(ok) << c.bytes << ": " << error;
      continue;
    }
    EXPECT_FALSE(ok) << c.bytes;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.bytes << ": " << error;
    EXPECT_EQ(p.title, "unchanged");
  }
}

TEST(RawReaderTest, EveryPrefixAndEveryByteChangeEndsCleanly) {
  std::string good;
  ASSERT_TRUE(ReadFileBytes(std::string(KQ_TEST_FIXTURES) + "/model4.raw", &good));
  Puzzle p;
  std::string error;
  ASSERT_TRUE(PuzzleFromRawText(good, &p, &error)) << error;
  for (std::size_t n = 0; n < good.size(); ++n) {
    Puzzle q;
    // A cut inside the grid is refused; a cut of the last line end alone is not.
    EXPECT_EQ(PuzzleFromRawText(good.substr(0, n), &q, &error), n >= good.size() - 2) << n;
  }
  for (std::size_t i = 0; i < good.size(); i += 3) {
    for (int byte : {0x00, 0x0A, 0x23, 0x39, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(byte);
      Puzzle q;
      if (PuzzleFromRawText(bad, &q, &error)) {
        EXPECT_EQ(q.cells.size(), static_cast<std::size_t>(q.width) * q.height);
      }
    }
  }
}

TEST(RawReaderTest, FileErrorsNameTheFile) {
  char tmpl[] = "/tmp/kq_clues_raw_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  Puzzle p;
  std::string error;
  EXPECT_FALSE(ReadRawCrossword(dir + "/missing", &p, &error));
  EXPECT_NE(error.find(dir + "/missing"), std::string::npos) << error;
  EXPECT_FALSE(ReadRawCrossword(dir, &p, &error));  // a folder
  EXPECT_NE(error.find(dir), std::string::npos) << error;
  ASSERT_TRUE(WriteFileAtomic(dir + "/x3_000.001", "3\t1\nAB\n"));
  EXPECT_FALSE(ReadRawCrossword(dir + "/x3_000.001", &p, &error));
  EXPECT_EQ(error, dir + "/x3_000.001: Zeile 2 hat 2 statt 3 Zeichen");
  ASSERT_TRUE(ReadRawCrossword(std::string(KQ_TEST_FIXTURES) + "/model1.raw", &p, &error));
  EXPECT_EQ(p.width, 10);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace kq::clues
