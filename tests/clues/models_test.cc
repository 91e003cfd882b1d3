// The clue-cell layout on the six bundled models and on raw crosswords made from them: every
// word gets exactly one clue cell next to its first letter, at most two clues a cell.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "builder/clues/layout.h"
#include "builder/clues/model_check.h"
#include "builder/clues/raw_reader.h"
#include "builder/dictionary/alphabet.h"
#include "builder/model/model_file.h"
#include "platform/prompter.h"

namespace kq::clues {
namespace {

// Whether arrow leads from cell to the first letter of word.
bool ArrowLeadsToWord(const PuzzleWord& w, CellPos c, Arrow arrow) {
  const CellPos s = w.start;
  if (w.direction == Direction::kAcross) {
    return (arrow == Arrow::kRight && c == CellPos{s.x - 1, s.y}) ||
           (arrow == Arrow::kDownThenRight && c == CellPos{s.x, s.y - 1}) ||
           (arrow == Arrow::kUpThenRight && c == CellPos{s.x, s.y + 1});
  }
  return (arrow == Arrow::kDown && c == CellPos{s.x, s.y - 1}) ||
         (arrow == Arrow::kRightThenDown && c == CellPos{s.x - 1, s.y}) ||
         (arrow == Arrow::kLeftThenDown && c == CellPos{s.x + 1, s.y});
}

CellPos StraightCell(const PuzzleWord& w) {
  return w.direction == Direction::kAcross ? CellPos{w.start.x - 1, w.start.y}
                                           : CellPos{w.start.x, w.start.y - 1};
}

// Checks a laid-out puzzle from the outside and answers its figures as the result counts them.
void ExpectSoundLayout(const Puzzle& p, const LayoutResult& r) {
  EXPECT_TRUE(r.ok());
  std::map<CellPos, std::vector<Half>> halves;
  int bent = 0;
  for (const PuzzleWord& w : p.words) {
    EXPECT_GE(w.length, 2);
    ASSERT_TRUE(w.placement.has_value()) << w.answer;
    const Placement& pl = *w.placement;
    EXPECT_TRUE(p.IsClueCell(pl.clue_cell)) << w.answer;
    EXPECT_TRUE(ArrowLeadsToWord(w, pl.clue_cell, pl.arrow)) << w.answer;
    halves[pl.clue_cell].push_back(pl.half);
    bent += pl.arrow != Arrow::kRight && pl.arrow != Arrow::kDown;
  }
  int shared = 0;
  for (const auto& [cell, hs] : halves) {
    if (hs.size() == 1) {
      EXPECT_EQ(hs[0], Half::kFull);
    } else {
      ASSERT_EQ(hs.size(), 2u) << cell.x << "," << cell.y;
      EXPECT_NE(hs[0], hs[1]);
      EXPECT_NE(hs[0], Half::kFull);
      EXPECT_NE(hs[1], Half::kFull);
      ++shared;
    }
  }
  // No bent arrow while its word's straight cell has room left.
  for (const PuzzleWord& w : p.words) {
    if (w.placement->arrow == Arrow::kRight || w.placement->arrow == Arrow::kDown) continue;
    const CellPos straight = StraightCell(w);
    if (p.IsClueCell(straight)) {
      EXPECT_EQ(halves[straight].size(), 2u) << w.answer << " bends past a free cell";
    }
  }
  int clue_cells = 0;
  for (char32_t c : p.cells) clue_cells += c == kClueCell;
  EXPECT_EQ(r.bent_arrows, bent);
  EXPECT_EQ(r.shared_cells, shared);
  EXPECT_EQ(r.empty_clue_cells, clue_cells - static_cast<int>(halves.size()));
}

TEST(ModelsLayoutTest, EveryWordOfTheSixModelsGetsOneClueCell) {
  RecordingPrompter prompter;
  Alphabet alphabet;
  alphabet.SetLanguage(lang::kGerman, prompter);
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("model " + std::to_string(n));
    Puzzle p;
    std::string error;
    ASSERT_TRUE(ReadRawCrossword(
        std::string(KQ_TEST_FIXTURES) + "/model" + std::to_string(n) + ".raw", &p, &error))
        << error;
    const LayoutResult r = LayOutClues(p);
    ExpectSoundLayout(p, r);

    // The model's own pattern gives the same figures, and the readiness check stays silent.
    Samling model;
    ASSERT_TRUE(
        ReadModelFile(std::string(KQ_SOURCE_DATA_DIR) + "/model" + std::to_string(n) + ".ktd",
                      model, alphabet, prompter));
    const LayoutResult m = CheckModelClueCells(model);
    EXPECT_TRUE(m.ok());
    EXPECT_EQ(std::tie(m.bent_arrows, m.shared_cells, m.empty_clue_cells),
              std::tie(r.bent_arrows, r.shared_cells, r.empty_clue_cells));
    WarnAboutClueCells(model, prompter);
    EXPECT_TRUE(prompter.messages().empty());
    std::cout << "model " << n << " (" << p.width << "x" << p.height << "): " << p.words.size()
              << " words, " << r.bent_arrows << " bent arrows, " << r.shared_cells
              << " double cells, " << r.empty_clue_cells << " empty clue cells\n";
  }
}

TEST(ModelsLayoutTest, TheReadinessWarningNamesTheProblemsOfAModel) {
  // A 4 x 2 model: clue cell only in the corner; its row and column words need it three
  // times, and the last column's down word has none.
  Samling model(4, 2);
  model.Get(1, 1).SetClue("");
  RecordingPrompter prompter;
  WarnAboutClueCells(model, prompter);
  ASSERT_EQ(prompter.messages().size(), 1u);
  const auto& m = prompter.messages()[0];
  EXPECT_EQ(m.caption, "Hinweisfelder");
  EXPECT_EQ(m.icon, MsgIcon::kWarning);
  EXPECT_NE(m.text.find("Senkrechtes Wort bei (4,1): kein Hinweisfeld"), std::string::npos)
      << m.text;
  EXPECT_NE(m.text.find("Hinweisfeld (1,1) bräuchte drei Hinweise"), std::string::npos) << m.text;
  // Letters standing in the model change nothing: the pattern counts.
  model.Get(2, 2).SetLetter('X');
  RecordingPrompter again;
  WarnAboutClueCells(model, again);
  ASSERT_EQ(again.messages().size(), 1u);
  EXPECT_EQ(again.messages()[0].text, m.text);
}

}  // namespace
}  // namespace kq::clues
