// The clue-cell layout: a min-cost flow from the words to the clue cells around their first
// letters.
#include "builder/clues/layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace kq::clues {
namespace {

// Costs, in decreasing weight: one bent arrow outweighs any number of shared cells, one
// shared cell outweighs any choice among candidates of equal kind. A grid of at most 100 x 100
// (the largest read) has at most 10000 words and cells, so each level's total stays below one
// unit of the next, and every path cost far inside 64 bits.
constexpr std::int64_t kBentCost = 10'000'000'000;
constexpr std::int64_t kShareCost = 100'000;
// Plus the candidate's rank (0..2): the earlier candidate of each word is preferred.

struct Candidate {
  CellPos cell;
  Arrow arrow;
};

bool IsBent(Arrow arrow) {
  return arrow != Arrow::kRight && arrow != Arrow::kDown;
}

// The cells that may carry the clue of word, in order of preference.
std::vector<Candidate> CandidatesOf(const Puzzle& puzzle, const PuzzleWord& word) {
  const CellPos s = word.start;
  std::vector<Candidate> all;
  if (word.direction == Direction::kAcross) {
    all = {{{s.x - 1, s.y}, Arrow::kRight},
           {{s.x, s.y - 1}, Arrow::kDownThenRight},
           {{s.x, s.y + 1}, Arrow::kUpThenRight}};
  } else {
    all = {{{s.x, s.y - 1}, Arrow::kDown},
           {{s.x - 1, s.y}, Arrow::kRightThenDown},
           {{s.x + 1, s.y}, Arrow::kLeftThenDown}};
  }
  std::vector<Candidate> usable;
  for (const Candidate& c : all) {
    if (puzzle.IsClueCell(c.cell)) usable.push_back(c);
  }
  return usable;
}

// A min-cost flow network small enough for successive shortest paths with potentials.
class FlowNetwork {
 public:
  explicit FlowNetwork(int nodes) : edges_of_(static_cast<std::size_t>(nodes)) {}

  // Adds an edge of capacity 1 (and its residual); answers its index.
  int AddEdge(int from, int to, std::int64_t cost) {
    edges_.push_back({to, 1, cost});
    edges_of_[static_cast<std::size_t>(from)].push_back(static_cast<int>(edges_.size()) - 1);
    edges_.push_back({from, 0, -cost});
    edges_of_[static_cast<std::size_t>(to)].push_back(static_cast<int>(edges_.size()) - 1);
    return static_cast<int>(edges_.size()) - 2;
  }

  bool Used(int edge) const { return edges_[static_cast<std::size_t>(edge)].capacity == 0; }

  // Pushes as many units as possible from source to sink, each along a cheapest path, which
  // leaves a maximum flow of least cost (primal-dual). Each phase finds the distances with
  // Dijkstra's algorithm on reduced costs (the costs start non-negative, so zero potentials
  // are valid), moves the potentials by them, capped at the sink's distance, which keeps
  // every reduced cost non-negative, and then augments along paths of reduced cost zero
  // (cheapest paths all) until none is found.
  void Run(int source, int sink) {
    const std::size_t n = edges_of_.size();
    potential_.assign(n, 0);
    std::vector<std::int64_t> dist(n);
    constexpr std::int64_t kInf = std::numeric_limits<std::int64_t>::max() / 4;
    using Entry = std::pair<std::int64_t, int>;
    std::vector<Entry> heap;
    const auto later = [](const Entry& a, const Entry& b) { return a > b; };
    for (;;) {
      std::fill(dist.begin(), dist.end(), kInf);
      heap.clear();
      dist[static_cast<std::size_t>(source)] = 0;
      heap.push_back({0, source});
      while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const auto [d, node] = heap.back();
        heap.pop_back();
        const auto u = static_cast<std::size_t>(node);
        if (d != dist[u]) continue;
        for (int e : edges_of_[u]) {
          const Edge& edge = edges_[static_cast<std::size_t>(e)];
          if (edge.capacity == 0) continue;
          const auto to = static_cast<std::size_t>(edge.to);
          const std::int64_t nd = d + edge.cost + potential_[u] - potential_[to];
          if (nd < dist[to]) {
            dist[to] = nd;
            heap.push_back({nd, edge.to});
            std::push_heap(heap.begin(), heap.end(), later);
          }
        }
      }
      const std::int64_t to_sink = dist[static_cast<std::size_t>(sink)];
      if (to_sink >= kInf) return;
      for (std::size_t i = 0; i < n; ++i) potential_[i] += std::min(dist[i], to_sink);
      dead_.assign(n, 0);
      while (Augment(source, sink)) {
      }
    }
  }

 private:
  // Finds and augments one path of reduced cost zero from source to sink, depth first with a
  // stack of its own (paths may be as long as the network is large). Nodes from which no such
  // path leads stay marked for the phase; that may end a phase early but never makes a path
  // dearer.
  bool Augment(int source, int sink) {
    struct Step {
      int node;
      std::size_t next;  // the node's next edge to try
    };
    std::vector<Step> stack{{source, 0}};
    std::vector<int> path;  // the edges from source to the top of the stack
    dead_[static_cast<std::size_t>(source)] = 1;
    while (!stack.empty()) {
      const auto u = static_cast<std::size_t>(stack.back().node);
      if (stack.back().node == sink) {
        for (int e : path) {
          edges_[static_cast<std::size_t>(e)].capacity -= 1;
          edges_[static_cast<std::size_t>(e ^ 1)].capacity += 1;
        }
        for (const Step& step : stack) dead_[static_cast<std::size_t>(step.node)] = 0;
        return true;
      }
      const std::vector<int>& out = edges_of_[u];
      bool advanced = false;
      while (stack.back().next < out.size() && !advanced) {
        const int e = out[stack.back().next++];
        const Edge& edge = edges_[static_cast<std::size_t>(e)];
        const auto to = static_cast<std::size_t>(edge.to);
        if (edge.capacity == 0 || dead_[to]) continue;
        if (edge.cost + potential_[u] - potential_[to] != 0) continue;
        dead_[to] = 1;
        path.push_back(e);
        stack.push_back({edge.to, 0});
        advanced = true;
      }
      if (!advanced) {
        stack.pop_back();
        if (!path.empty()) path.pop_back();
      }
    }
    return false;
  }

  struct Edge {
    int to;
    int capacity;
    std::int64_t cost;
  };
  std::vector<Edge> edges_;  // an edge at 2k, its residual at 2k + 1
  std::vector<std::vector<int>> edges_of_;
  std::vector<std::int64_t> potential_;
  std::vector<char> dead_;  // per phase: no path of reduced cost zero from here
};

// "(column,row)" counted from 1, as the builder's grid counts cells.
std::string Position(CellPos p) {
  return "(" + std::to_string(p.x + 1) + "," + std::to_string(p.y + 1) + ")";
}

std::string WordLabel(const PuzzleWord& word) {
  std::string label =
      word.direction == Direction::kAcross ? "Waagerechtes Wort" : "Senkrechtes Wort";
  label += " bei " + Position(word.start);
  if (!word.answer.empty()) label += " (" + word.answer + ")";
  return label;
}

}  // namespace

LayoutResult LayOutClues(Puzzle& puzzle) {
  LayoutResult result;
  if (puzzle.width <= 0 || puzzle.height <= 0 ||
      puzzle.cells.size() != static_cast<std::size_t>(puzzle.width) * puzzle.height) {
    for (PuzzleWord& word : puzzle.words) word.placement.reset();
    return result;
  }
  const int word_count = static_cast<int>(puzzle.words.size());
  std::vector<std::vector<Candidate>> candidates(puzzle.words.size());
  std::map<CellPos, int> cell_index;  // candidate clue cell -> its number among them
  std::vector<CellPos> cells;
  for (int w = 0; w < word_count; ++w) {
    PuzzleWord& word = puzzle.words[static_cast<std::size_t>(w)];
    word.placement.reset();
    candidates[static_cast<std::size_t>(w)] = CandidatesOf(puzzle, word);
    for (const Candidate& c : candidates[static_cast<std::size_t>(w)]) {
      if (cell_index.emplace(c.cell, static_cast<int>(cells.size())).second) {
        cells.push_back(c.cell);
      }
    }
  }

  // Nodes: 0 the source, 1..words the words, then the cells, last the sink.
  const int cell_base = word_count + 1;
  const int sink = cell_base + static_cast<int>(cells.size());
  FlowNetwork network(sink + 1);
  std::vector<std::vector<int>> choice_edges(puzzle.words.size());
  for (int w = 0; w < word_count; ++w) {
    const auto& cands = candidates[static_cast<std::size_t>(w)];
    if (cands.empty()) continue;
    network.AddEdge(0, 1 + w, 0);
    for (std::size_t rank = 0; rank < cands.size(); ++rank) {
      const std::int64_t cost =
          (IsBent(cands[rank].arrow) ? kBentCost : 0) + static_cast<std::int64_t>(rank);
      choice_edges[static_cast<std::size_t>(w)].push_back(
          network.AddEdge(1 + w, cell_base + cell_index[cands[rank].cell], cost));
    }
  }
  for (std::size_t c = 0; c < cells.size(); ++c) {
    network.AddEdge(cell_base + static_cast<int>(c), sink, 0);
    network.AddEdge(cell_base + static_cast<int>(c), sink, kShareCost);
  }
  network.Run(0, sink);

  // The clues each cell received, and the words left out.
  std::map<CellPos, std::vector<int>> clues_of;
  for (int w = 0; w < word_count; ++w) {
    PuzzleWord& word = puzzle.words[static_cast<std::size_t>(w)];
    const auto& cands = candidates[static_cast<std::size_t>(w)];
    const auto& edges = choice_edges[static_cast<std::size_t>(w)];
    for (std::size_t k = 0; k < edges.size(); ++k) {
      if (!network.Used(edges[k])) continue;
      word.placement = Placement{cands[k].cell, cands[k].arrow, Half::kFull};
      clues_of[cands[k].cell].push_back(w);
      if (IsBent(cands[k].arrow)) ++result.bent_arrows;
    }
  }
  for (int w = 0; w < word_count; ++w) {
    const PuzzleWord& word = puzzle.words[static_cast<std::size_t>(w)];
    if (word.placement) continue;
    LayoutProblem problem;
    problem.word = w;
    const auto& cands = candidates[static_cast<std::size_t>(w)];
    if (cands.empty()) {
      problem.kind = LayoutProblem::Kind::kNoClueCell;
      problem.where = word.start;
      problem.text = WordLabel(word) + ": kein Hinweisfeld neben dem ersten Buchstaben";
    } else {
      // A maximum flow leaves no free room in any of the word's cells.
      problem.kind = LayoutProblem::Kind::kCellOverfull;
      problem.where = cands.front().cell;
      problem.text = "Hinweisfeld " + Position(problem.where) +
                     " bräuchte drei Hinweise: " + WordLabel(word) + " bleibt ohne Hinweisfeld";
    }
    result.problems.push_back(std::move(problem));
  }

  // Halves of shared cells: the word starting higher up on top; in one row the across word,
  // then the earlier word.
  for (auto& [cell, ws] : clues_of) {
    if (ws.size() < 2) continue;
    ++result.shared_cells;
    auto key = [&](int w) {
      const PuzzleWord& word = puzzle.words[static_cast<std::size_t>(w)];
      return std::make_tuple(word.start.y, word.direction == Direction::kAcross ? 0 : 1, w);
    };
    std::sort(ws.begin(), ws.end(), [&](int a, int b) { return key(a) < key(b); });
    puzzle.words[static_cast<std::size_t>(ws[0])].placement->half = Half::kTop;
    puzzle.words[static_cast<std::size_t>(ws[1])].placement->half = Half::kBottom;
  }
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      const CellPos p{x, y};
      if (puzzle.IsClueCell(p) && !clues_of.count(p)) ++result.empty_clue_cells;
    }
  }
  return result;
}

}  // namespace kq::clues
