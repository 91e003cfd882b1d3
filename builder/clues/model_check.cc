// The clue-cell check of a crossword model.
#include "builder/clues/model_check.h"

#include <cstddef>
#include <string>

#include "builder/clues/grid_words.h"

namespace kq::clues {

LayoutResult CheckModelClueCells(const Samling& model) {
  Puzzle pattern;
  pattern.width = model.width();
  pattern.height = model.height();
  pattern.cells.reserve(static_cast<std::size_t>(pattern.width) * pattern.height);
  for (int y = 1; y <= model.height(); ++y) {
    for (int x = 1; x <= model.width(); ++x) {
      pattern.cells.push_back(model.Get(x, y).is_clue() ? kClueCell : U'A');
    }
  }
  pattern.words = FindWords(pattern);
  // The letters are stand-ins: the problems name the words by position only.
  for (PuzzleWord& word : pattern.words) word.answer.clear();
  return LayOutClues(pattern);
}

void WarnAboutClueCells(const Samling& model, Prompter& prompter) {
  const LayoutResult result = CheckModelClueCells(model);
  if (result.ok()) return;
  std::string text =
      "Nicht jedes Wort dieses Modells bekommt ein Hinweisfeld neben seinem ersten Buchstaben "
      "(höchstens zwei Hinweise je Feld). Die fertigen Rätsel lassen sich so nicht gestalten.\n"
      "Positionen als (Spalte,Zeile), von links oben ab 1 gezählt:\n";
  const int count = static_cast<int>(result.problems.size());
  for (int i = 0; i < count && i < kMaxNamedProblems; ++i) {
    text += "\n" + result.problems[static_cast<std::size_t>(i)].text;
  }
  if (count > kMaxNamedProblems) {
    text += "\n... und " + std::to_string(count - kMaxNamedProblems) + " weitere";
  }
  prompter.Show(text, "Hinweisfelder", MsgIcon::kWarning);
}

}  // namespace kq::clues
