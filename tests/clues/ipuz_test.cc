// The ipuz form: what it says, the round trip, and refusals of hostile input.
#include "builder/clues/ipuz.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "builder/clues/layout.h"
#include "builder/clues/raw_reader.h"
#include "builder/clues/solution_word.h"
#include "tests/clues/grid_helpers.h"

namespace kq::clues {
namespace {

using nlohmann::json;
using test::GridFromRows;

// A finished small puzzle: clues of every origin, a shared cell, a bent arrow, an umlaut, an
// empty cell, a word left without a clue cell, a solution word.
Puzzle Finished() {
  Puzzle p = GridFromRows({"#AB#X", "C###D", "D#EFG", "HI ##"});
  p.cells[1] = U'Ä';
  p.words = FindWords(p);
  LayOutClues(p);
  const ClueOrigin origins[] = {ClueOrigin::kTyped, ClueOrigin::kUserFile, ClueOrigin::kThesaurus,
                                ClueOrigin::kProposal, ClueOrigin::kNone};
  for (std::size_t i = 0; i < p.words.size(); ++i) {
    const ClueOrigin o = origins[i % 5];
    p.words[i].clue = {o == ClueOrigin::kNone ? "" : "Hinweis \"" + std::to_string(i) + "\"\nß", o};
  }
  EXPECT_TRUE(PlaceSolutionWord(p, "ÄFG", 1));
  p.title = "Rätsel 1";
  p.language = 3;
  return p;
}

TEST(IpuzTest, WritesTheArrowwordForm) {
  const Puzzle p = Finished();
  const json j = json::parse(WriteIpuz(p));
  EXPECT_EQ(j["kind"],
            json({"http://ipuz.org/crossword#1", "http://ipuz.org/crossword/arrowword#1"}));
  EXPECT_EQ(j["clueplacement"], "blocks");
  EXPECT_EQ(j["dimensions"], json({{"width", 5}, {"height", 4}}));
  // Blocks, plain letter cells, circled and numbered solution cells, empty cells.
  EXPECT_EQ(j["puzzle"][0][0], "#");
  EXPECT_EQ(j["puzzle"][1][0], 0);
  EXPECT_EQ(j["puzzle"][3][2], nullptr);
  const CellPos first = p.solution.cells[0];
  EXPECT_EQ(j["puzzle"][first.y][first.x], json({{"cell", 1}, {"style", {{"shapebg", "circle"}}}}));
  EXPECT_EQ(j["solution"][0], json({"#", "Ä", "B", "#", "X"}));
  EXPECT_EQ(j["solution"][3][2], nullptr);
  // The across word ÄB: its clue cell left of it, [column, row] counted from 1.
  const json& across = j["clues"]["Across"][0];
  EXPECT_EQ(across["answer"], "ÄB");
  EXPECT_EQ(across["cells"], json({{2, 1}, {3, 1}}));
  EXPECT_EQ(across["location"], json({1, 1}));
  EXPECT_EQ(across["org.kq:arrow"], "right");
  EXPECT_EQ(across["org.kq:half"], "top");
  EXPECT_EQ(across["org.kq:origin"], "typed");
  EXPECT_EQ(j["clues"]["Down"].size(), 2u);
  EXPECT_EQ(j["org.kq:solution-word"]["word"], "ÄFG");
}

TEST(IpuzTest, ReadingBackGivesTheSamePuzzle) {
  std::vector<Puzzle> puzzles = {Finished()};
  for (int n = 1; n <= 6; ++n) {
    Puzzle p;
    std::string error;
    ASSERT_TRUE(ReadRawCrossword(
        std::string(KQ_TEST_FIXTURES) + "/model" + std::to_string(n) + ".raw", &p, &error));
    LayOutClues(p);
    for (PuzzleWord& w : p.words) w.clue = {"zu " + w.answer, ClueOrigin::kThesaurus};
    ASSERT_TRUE(ChooseSolutionWord(p, {"STERNE", "HEMDEN", "BLUME", "REGEN"}, 2));
    puzzles.push_back(p);
  }
  for (const Puzzle& p : puzzles) {
    SCOPED_TRACE(p.title);
    Puzzle back;
    std::string error;
    ASSERT_TRUE(ReadIpuz(WriteIpuz(p), &back, &error)) << error;
    EXPECT_EQ(back, p);
  }
}

TEST(IpuzTest, ReadsCircledCellsOfOtherOriginAsTheSolutionWord) {
  // No clues, no extension keys, a block mark of its own; the circles in number order give
  // the word.
  const std::string text = R"({"kind":["https://ipuz.org/crossword#1"], "block":"@",
      "dimensions":{"width":3,"height":1},
      "puzzle":[[{"cell":2,"style":{"shapebg":"circle"}},"@",{"cell":1,"style":{"shapebg":"circle"}}]],
      "solution":[["A","@","B"]]})";
  Puzzle p;
  std::string error;
  ASSERT_TRUE(ReadIpuz(text, &p, &error)) << error;
  EXPECT_EQ(p.solution.word, "BA");
  EXPECT_EQ(p.solution.cells, (std::vector<CellPos>{{2, 0}, {0, 0}}));
  EXPECT_EQ(p.cells, (std::vector<char32_t>{U'A', kClueCell, U'B'}));
}

TEST(IpuzTest, RefusesHostileInputWithAReason) {
  const json good = json::parse(WriteIpuz(Finished()));
  struct Case {
    const char* name;
    std::string text;
    std::string reason;  // a part of the error
  };
  auto with = [&](const char* pointer, json value) {
    json j = good;
    j[json::json_pointer(pointer)] = std::move(value);
    return j.dump();
  };
  auto without = [&](const char* pointer) {
    json j = good;
    const json::json_pointer ptr(pointer);
    j[ptr.parent_pointer()].erase(ptr.back());
    return j.dump();
  };
  const std::vector<Case> cases = {
      {"no JSON", "{\"kind\": [", "Kein gültiges JSON"},
      {"not UTF-8", "{\"title\": \"\xFF\"}", "Kein gültiges JSON"},
      {"an array", "[1,2]", "kein JSON-Objekt"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "kein JSON-Objekt"},
      {"no kind", without("/kind"), "\"kind\" fehlt"},
      {"other kind", with("/kind", {"http://ipuz.org/sudoku#1"}), "Kreuzworträtsel"},
      {"width a text", with("/dimensions/width", "5"), "keine ganze Zahl"},
      {"width huge", with("/dimensions/width", 1e12), "keine ganze Zahl"},
      {"width too big", with("/dimensions/width", 100000), "Unmögliche Rätselgröße"},
      {"width beyond any grid", with("/dimensions/width", 10000000), "außerhalb"},
      {"height zero", with("/dimensions/height", 0), "Unmögliche Rätselgröße"},
      {"rows missing", with("/puzzle", json::array()), "nicht 4 Zeilen"},
      {"row short", with("/solution/1", {"C", "#"}), "nicht 5 Felder"},
      {"no solution", without("/solution"), "\"solution\" fehlt"},
      {"two letters", with("/solution/1/0", "CH"), "kein einzelner Buchstabe"},
      {"letter a number", with("/solution/1/0", 7), "kein Text"},
      {"block only in solution", with("/solution/1/0", "#"), "Block in der Lösung"},
      {"cells off the grid", with("/clues/Across/0/cells/0", {9, 1}), "außerhalb"},
      {"cells no word", with("/clues/Across/0/cells/0", {1, 2}), "kein Wort beginnt"},
      {"cells too short", with("/clues/Across/0/cells", {{2, 1}}), "Länge"},
      {"answer differs", with("/clues/Across/0/answer", "XY"), "\"answer\" passt nicht"},
      {"location a letter", with("/clues/Across/0/location", {2, 1}), "kein Block"},
      {"location not a pair", with("/clues/Across/0/location", {1}), "kein Feld"},
      {"arrow wrong way", with("/clues/Across/0/org.kq:arrow", "down"), "Pfeil führt nicht"},
      {"arrow unknown", with("/clues/Across/0/org.kq:arrow", "zigzag"), "unbekannter Pfeil"},
      {"half unknown", with("/clues/Across/0/org.kq:half", "left"), "unbekannte Hälfte"},
      {"halves overlap", with("/clues/Across/0/org.kq:half", "bottom"), "überdecken sich"},
      {"origin unknown", with("/clues/Down/0/org.kq:origin", "magic"), "Herkunft"},
      {"solution word off its letters", with("/org.kq:solution-word/word", "ÄFF"),
       "passt nicht zu den Buchstaben"},
      {"solution word cell twice", with("/org.kq:solution-word/cells", {{3, 3}, {3, 3}, {3, 3}}),
       ""},
      {"solution word cell a block", with("/org.kq:solution-word/cells/0", {1, 1}),
       "keinen Buchstaben"},
      {"circle number twice",
       with("/puzzle/1/0", {{"cell", 1}, {"style", {{"shapebg", "circle"}}}}), "zweimal"},
  };
  for (const Case& c : cases) {
    Puzzle p;
    p.title = "unchanged";
    std::string error;
    EXPECT_FALSE(ReadIpuz(c.text, &p, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(p.title, "unchanged") << c.name;
  }
}

TEST(IpuzTest, EveryPrefixAndEveryByteChangeEndsCleanly) {
  const std::string good = WriteIpuz(Finished());
  Puzzle p;
  std::string error;
  for (std::size_t n = 0; n + 2 < good.size(); n += 7) {
    EXPECT_FALSE(ReadIpuz(good.substr(0, n), &p, &error)) << n;
  }
  for (std::size_t i = 0; i < good.size(); i += 5) {
    for (char byte : {'\0', '"', '9', '-', ']', '#'}) {
      std::string bad = good;
      bad[i] = byte;
      Puzzle q;
      if (ReadIpuz(bad, &q, &error)) {
        EXPECT_EQ(q.cells.size(), static_cast<std::size_t>(q.width) * q.height);
      }
    }
  }
}

}  // namespace
}  // namespace kq::clues
