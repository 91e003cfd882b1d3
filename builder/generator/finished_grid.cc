// The finished-crossword check.
#include "builder/generator/finished_grid.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kq {
namespace {

// The cells of a slot as they stand in the grid (the slot's own text may be older).
void CellsOf(const Simpelarr& grid, const EtOrd& slot, std::string& buffer) {
  buffer.clear();
  for (int i = 0; i < slot.len; ++i) {
    const int x = slot.dir == OrdBase::kDown ? slot.x : slot.x + i;
    const int y = slot.dir == OrdBase::kDown ? slot.y + i : slot.y;
    if (x < 0 || y < 0 || x >= grid.width() || y >= grid.height()) break;
    buffer.push_back(grid.At(x, y));
  }
}

}  // namespace

std::vector<bool> CompleteSlots(const Simpelarr& grid) {
  std::vector<bool> complete;
  complete.reserve(grid.slots().size());
  for (const EtOrd& slot : grid.slots()) {
    complete.push_back(std::strchr(slot.text, ' ') == nullptr);
  }
  return complete;
}

bool FinishedGridIsSound(const Simpelarr& grid, const std::vector<bool>& given,
                         const BogPoint& dictionary, const Alphabet& alphabet, Prompter& prompter) {
  // A letter cell no stop reached stays empty: such a grid is no crossword, whatever the runs
  // around it hold.
  for (int y = 0; y < grid.height(); ++y) {
    if (grid.Row(y).find(' ') != std::string_view::npos) return false;
  }
  // Slots that no stop of the walk visits are completed by crossing words and never checked
  // on the way; a finished grid must still hold every word once and only words.
  // (Runs once per finished grid, so its allocations cost nothing measurable.)
  std::vector<std::string> given_words, completed;
  std::string cells;
  const std::vector<EtOrd>& slots = grid.slots();
  for (size_t k = 0; k < slots.size(); ++k) {
    const EtOrd& slot = slots[k];
    if (slot.len < 2) continue;
    CellsOf(grid, slot, cells);
    if (k < given.size() && given[k]) {
      given_words.push_back(cells);
      continue;
    }
    if (!dictionary.ContainsWord(cells, alphabet, prompter)) return false;
    completed.push_back(cells);
  }
  std::sort(completed.begin(), completed.end());
  if (std::adjacent_find(completed.begin(), completed.end()) != completed.end()) return false;
  return std::none_of(given_words.begin(), given_words.end(), [&](const std::string& word) {
    return std::binary_search(completed.begin(), completed.end(), word);
  });
}

}  // namespace kq
