// The solution word: letters picked from distinct cells, spread over the grid.
#include "builder/clues/solution_word.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <set>

#include "platform/cp1252.h"

namespace kq::clues {
namespace {

// A small seeded source (splitmix64): the same seed gives the same picks on every machine.
class Picks {
 public:
  explicit Picks(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

void AppendCodePoint(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The word's letters as grid cells hold them (upper case), or false when it holds a
// character no grid letter can be.
bool Letters(std::string_view word, std::vector<char32_t>* letters, std::string* upper) {
  std::string bytes;
  if (!Utf8ToCp1252(word, &bytes)) return false;
  letters->clear();
  for (char& c : bytes) {
    c = Cp1252Upper(c);
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == '#' || byte == 0x7F) return false;
    letters->push_back(Cp1252ToUnicode(byte));
  }
  *upper = Cp1252ToUtf8(bytes);
  return true;
}

// The letter cells of the grid, by letter, in reading order.
std::map<char32_t, std::vector<CellPos>> CellsByLetter(const Puzzle& puzzle) {
  std::map<char32_t, std::vector<CellPos>> by_letter;
  if (puzzle.width <= 0 || puzzle.height <= 0 ||
      puzzle.cells.size() != static_cast<std::size_t>(puzzle.width) * puzzle.height) {
    return by_letter;
  }
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      if (puzzle.IsLetter({x, y})) by_letter[puzzle.At({x, y})].push_back({x, y});
    }
  }
  return by_letter;
}

bool GridCanTake(const std::map<char32_t, std::vector<CellPos>>& by_letter,
                 const std::vector<char32_t>& letters) {
  std::map<char32_t, std::size_t> need;
  for (char32_t c : letters) ++need[c];
  for (const auto& [c, n] : need) {
    auto it = by_letter.find(c);
    if (it == by_letter.end() || it->second.size() < n) return false;
  }
  return true;
}

int Distance2(CellPos a, CellPos b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// One spread of the letters: each letter, scarcest first, takes the free cell of its letter
// farthest from the cells taken so far (ties by the seeded source). Answers the cells in the
// word's order and the smallest squared distance between two of them.
std::vector<CellPos> Spread(const std::map<char32_t, std::vector<CellPos>>& by_letter,
                            const std::vector<char32_t>& letters, Picks& picks, int* closest) {
  std::vector<std::size_t> order(letters.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return by_letter.at(letters[a]).size() < by_letter.at(letters[b]).size();
  });
  std::vector<CellPos> cells(letters.size());
  std::vector<CellPos> taken;
  std::set<CellPos> used;
  *closest = 1 << 30;
  for (std::size_t i : order) {
    const auto& options = by_letter.at(letters[i]);
    std::vector<CellPos> best;
    int best_distance = -1;
    for (const CellPos& p : options) {
      if (used.count(p)) continue;
      int d = 1 << 30;
      for (const CellPos& q : taken) d = std::min(d, Distance2(p, q));
      if (d > best_distance) {
        best_distance = d;
        best.clear();
      }
      if (d == best_distance) best.push_back(p);
    }
    const CellPos pick = best[picks.Below(best.size())];
    if (!taken.empty()) *closest = std::min(*closest, best_distance);
    cells[i] = pick;
    taken.push_back(pick);
    used.insert(pick);
  }
  return cells;
}

// Tries of the spread; the one whose closest two cells lie farthest apart wins.
constexpr int kSpreadTries = 16;

}  // namespace

bool PlaceSolutionWord(Puzzle& puzzle, std::string_view word, std::uint64_t seed) {
  if (word.empty()) {
    puzzle.solution = SolutionWord{};
    return true;
  }
  std::vector<char32_t> letters;
  std::string upper;
  if (!Letters(word, &letters, &upper)) return false;
  const auto by_letter = CellsByLetter(puzzle);
  if (!GridCanTake(by_letter, letters)) return false;
  Picks picks(seed);
  std::vector<CellPos> best;
  int best_closest = -1;
  for (int t = 0; t < kSpreadTries; ++t) {
    int closest = 0;
    std::vector<CellPos> cells = Spread(by_letter, letters, picks, &closest);
    if (closest > best_closest) {
      best_closest = closest;
      best = std::move(cells);
    }
  }
  puzzle.solution.word = std::move(upper);
  puzzle.solution.cells = std::move(best);
  return true;
}

bool ChooseSolutionWord(Puzzle& puzzle, const std::vector<std::string>& candidates,
                        std::uint64_t seed) {
  const auto by_letter = CellsByLetter(puzzle);
  // How often each letter stands in the grid, by its cp1252 byte; the candidates are many
  // (a clue database's words), so each is checked against this table without allocating.
  std::array<int, 256> have{};
  for (const auto& [letter, cells] : by_letter) {
    std::string byte;
    std::string utf8;
    AppendCodePoint(letter, utf8);
    if (Utf8ToCp1252(utf8, &byte) && byte.size() == 1) {
      have[static_cast<unsigned char>(byte[0])] = static_cast<int>(cells.size());
    }
  }
  std::set<std::string> answers;
  for (const PuzzleWord& w : puzzle.words) answers.insert(w.answer);
  std::vector<std::size_t> fitting;
  std::array<int, 256> need{};
  std::string bytes;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string& candidate = candidates[i];
    int letters = 0;
    for (char c : candidate) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (letters < kMinSolutionLetters || letters > kMaxSolutionLetters) continue;
    if (!Utf8ToCp1252(candidate, &bytes)) continue;
    bool fits = true;
    std::size_t k = 0;
    for (; k < bytes.size() && fits; ++k) {
      const auto b = static_cast<unsigned char>(Cp1252Upper(bytes[k]));
      fits = ++need[b] <= have[b];
    }
    for (std::size_t j = 0; j < k; ++j) {
      need[static_cast<unsigned char>(Cp1252Upper(bytes[j]))] = 0;
    }
    if (fits) fitting.push_back(i);
  }
  Picks picks(seed);
  while (!fitting.empty()) {
    const std::size_t at = picks.Below(fitting.size());
    const std::string& candidate = candidates[fitting[at]];
    // A word that stands in the grid would give itself away.
    std::string upper;
    std::vector<char32_t> unused;
    if (Letters(candidate, &unused, &upper) && !answers.count(upper)) {
      return PlaceSolutionWord(puzzle, candidate, picks.Next());
    }
    fitting.erase(fitting.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return false;
}

}  // namespace kq::clues
