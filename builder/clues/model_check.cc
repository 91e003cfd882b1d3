// The clue-cell check of a crossword model.
#include "builder/clues/model_check.h"

#include <cstddef>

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

}  // namespace kq::clues
