// The finishing pipeline: words, clues, layout, solution word.
#include "builder/clues/finish.h"

#include <map>
#include <string>

#include "builder/clues/grid_words.h"
#include "builder/clues/solution_word.h"

namespace kq::clues {
namespace {

bool HasFittingClue(const PuzzleWord& word) {
  return !word.clue.text.empty() && !word.clue.marked();
}

bool IsBent(Arrow arrow) {
  return arrow != Arrow::kRight && arrow != Arrow::kDown;
}

// The figures of a layout that was kept as it came (a puzzle read from ipuz).
LayoutResult CountLayout(const Puzzle& puzzle) {
  LayoutResult result;
  std::map<CellPos, int> clues_in_cell;
  for (const PuzzleWord& word : puzzle.words) {
    if (IsBent(word.placement->arrow)) ++result.bent_arrows;
    ++clues_in_cell[word.placement->clue_cell];
  }
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      if (!puzzle.IsClueCell({x, y})) continue;
      const auto it = clues_in_cell.find({x, y});
      if (it == clues_in_cell.end()) ++result.empty_clue_cells;
    }
  }
  for (const auto& [cell, count] : clues_in_cell) {
    if (count == 2) ++result.shared_cells;
    if (count > 2) {
      LayoutProblem problem{LayoutProblem::Kind::kCellOverfull, -1, cell, ""};
      problem.text = "Hinweiszelle bei (" + std::to_string(cell.x + 1) + "," +
                     std::to_string(cell.y + 1) + "): " + std::to_string(count) +
                     " Hinweise, höchstens zwei haben Platz";
      result.problems.push_back(std::move(problem));
    }
  }
  return result;
}

// Appends one code point as UTF-8.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    *out += static_cast<char>(c);
  } else if (c < 0x800) {
    *out += static_cast<char>(0xC0 | (c >> 6));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out += static_cast<char>(0xE0 | (c >> 12));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (c >> 18));
    *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string UpperCaseWord(std::string_view word) {
  std::string out;
  for (size_t i = 0; i < word.size();) {
    const auto b = static_cast<unsigned char>(word[i]);
    char32_t c = b;
    size_t n = 1;
    if (b >= 0xC0 && b < 0xE0 && i + 1 < word.size()) {
      c = ((b & 0x1F) << 6) | (static_cast<unsigned char>(word[i + 1]) & 0x3F);
      n = 2;
    } else if (b >= 0x80) {
      out += word.substr(i, 1);  // other sequences pass as they are, byte by byte
      ++i;
      continue;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 0x20;
    AppendUtf8(c, &out);
    i += n;
  }
  return out;
}

bool FinishPuzzle(Puzzle& puzzle, const ClueLibrary* library, const FinishOptions& options,
                  FinishSummary* summary, LayoutResult* layout, std::string* error) {
  FinishSummary sum;
  LayoutResult lay;
  if (puzzle.words.empty()) puzzle.words = FindWords(puzzle);
  sum.words = static_cast<int>(puzzle.words.size());

  std::vector<bool> had_clue;
  for (const PuzzleWord& word : puzzle.words) had_clue.push_back(HasFittingClue(word));
  if (library != nullptr) ChooseClues(puzzle, *library, options.seed);
  for (size_t i = 0; i < puzzle.words.size(); ++i) {
    const PuzzleWord& word = puzzle.words[i];
    if (!HasFittingClue(word)) {
      ++sum.left_open;
      if (word.clue.marked()) ++sum.marked;
    } else if (!had_clue[i]) {
      ++sum.clued_automatically;
    }
  }

  bool laid_out = !puzzle.words.empty();
  for (const PuzzleWord& word : puzzle.words) laid_out = laid_out && word.placement.has_value();
  lay = laid_out ? CountLayout(puzzle) : LayOutClues(puzzle);
  sum.bent_arrows = lay.bent_arrows;
  sum.shared_cells = lay.shared_cells;
  bool ok = lay.ok();
  if (!ok && error != nullptr) {
    error->clear();
    for (const LayoutProblem& problem : lay.problems) {
      if (!error->empty()) *error += '\n';
      *error += problem.text;
    }
  }

  if (ok && !options.solution_word.empty()) {
    const std::string word = UpperCaseWord(options.solution_word);
    if (!PlaceSolutionWord(puzzle, word, options.seed)) {
      ok = false;
      if (error != nullptr) {
        *error = "Das Lösungswort " + word + " passt nicht in das Gitter";
      }
    }
  } else if (ok && puzzle.solution.word.empty() && library != nullptr) {
    ChooseSolutionWord(puzzle, library->SolutionWordCandidates(), options.seed);
  }
  sum.solution_word = puzzle.solution.word;
  if (summary != nullptr) *summary = sum;
  if (layout != nullptr) *layout = std::move(lay);
  return ok;
}

}  // namespace kq::clues
