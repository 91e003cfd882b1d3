// The propagating filler: set-up from the grid, propagation, the search with restarts.
#include "builder/generator/propagate_filler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/cp1252.h"

namespace kq {

namespace {

constexpr int kSampleSize = 12;  // words weighed per decision
// What ten points of a word's score are worth against the crossing slots' freedom (in bits of
// the product of their word counts) when a word is picked: better words first, as long as
// they leave the crossings nearly as free.
constexpr double kBitsPerTenPoints = 0.5;
constexpr uint64_t kLubyUnit = 64;    // conflicts per unit of the restart schedule
constexpr uint32_t kCheckEvery = 64;  // decisions and conflicts between looks at the limits
// Supports come from walking the domain's words while it holds at most this many words per
// 64-bit block of its range, else from one intersection per position and letter.
constexpr int kWalkMembersPerBlock = 4;
// A slot with more words than this leaves its cells' letters alone: with that many words
// nearly every letter stays possible, and the work would cost more than the search it saves.
// (Cells of smaller domains, and so of every filled slot, are always narrowed, which keeps
// crossing words consistent.)
constexpr int kSupportLimit = 300;

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ..., i from 1.
uint64_t Luby(uint64_t i) {
  for (;;) {
    uint64_t k = 1;
    while ((uint64_t{1} << k) - 1 < i) ++k;
    if ((uint64_t{1} << k) - 1 == i) return uint64_t{1} << (k - 1);
    i -= (uint64_t{1} << (k - 1)) - 1;
  }
}

// 0..n-1 from the 15-bit source. REQUIRES: n > 0.
int RandBelow(Random& random, int n) {
  const uint32_t v =
      (static_cast<uint32_t>(random.Rand()) << 15) | static_cast<uint32_t>(random.Rand());
  return static_cast<int>(v % static_cast<uint32_t>(n));
}

// The first block in [lo, hi) where a and b share a bit, or -1.
int FirstCommon(const uint64_t* a, const uint64_t* b, int lo, int hi) {
  for (int i = lo; i < hi; ++i) {
    if (a[i] & b[i]) return i;
  }
  return -1;
}

int CountAnd(const uint64_t* a, const uint64_t* b, int lo, int hi) {
  int n = 0;
  for (int i = lo; i < hi; ++i) n += __builtin_popcountll(a[i] & b[i]);
  return n;
}

bool IsSingle(uint32_t m) {
  return m != 0 && (m & (m - 1)) == 0;
}

const char* DirName(int dir) {
  return dir == OrdBase::kDown ? "senkrecht" : "waagerecht";
}

}  // namespace

// The hot paths count bits; on x86-64 a second copy uses the processor's popcnt instruction
// where it has one (chosen once when the program is loaded).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KQ_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define KQ_POPCOUNT_CLONES
#endif

PropagateFiller::PropagateFiller(const PropagateIndex& index, const Alphabet& alphabet)
    : index_(index), alphabet_(alphabet) {
  for (auto& row : score_stamp_) std::fill(std::begin(row), std::end(row), 0);
}

// ---- set-up --------------------------------------------------------------------------

bool PropagateFiller::Setup(const Simpelarr& grid, PropagateResult& result) {
  width_ = grid.width();
  height_ = grid.height();
  const int ncells = width_ * height_;
  initial_.assign(ncells, ' ');
  mask_.assign(ncells, 0);
  across_.assign(ncells, -1);
  down_.assign(ncells, -1);
  covered_.assign(ncells, 0);
  slots_.clear();
  given_.clear();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const char c = grid.At(x, y);
      const int cell = y * width_ + x;
      initial_[cell] = c;
      if (c == '#') continue;
      if (c == ' ') {
        mask_[cell] = kAllLetters;
      } else {
        const uint8_t code = alphabet_.Code(c);
        // A character outside the alphabet fits no word: a run through it that still has
        // to be filled runs out of words at once.
        mask_[cell] = code != 0 ? LetterSet{1} << LetterNumber(code) : 0;
      }
    }
  }

  // Every run of two or more cells, across (rows) then down (columns).
  char text[200];
  for (int dir = 0; dir < 2; ++dir) {
    const int lines = dir == OrdBase::kAcross ? height_ : width_;
    const int along = dir == OrdBase::kAcross ? width_ : height_;
    for (int line = 0; line < lines; ++line) {
      int i = 0;
      while (i < along) {
        auto cell_at = [&](int j) {
          return dir == OrdBase::kAcross ? line * width_ + j : j * width_ + line;
        };
        if (initial_[cell_at(i)] == '#') {
          ++i;
          continue;
        }
        int j = i;
        bool open = false;
        while (j < along && initial_[cell_at(j)] != '#') open |= initial_[cell_at(j++)] == ' ';
        const int len = j - i;
        const int x = dir == OrdBase::kAcross ? i : line;
        const int y = dir == OrdBase::kAcross ? line : i;
        if (len >= 2) {
          for (int k = i; k < j; ++k) ++covered_[cell_at(k)];
          if (open && len > kMaxWordLength) {
            std::snprintf(text, sizeof text,
                          "Das Wort bei (%d,%d) hat %d Felder; gefüllt werden können höchstens %d",
                          x, y, len, kMaxWordLength);
            result.outcome = PropagateOutcome::kRefused;
            result.message = text;
            return false;
          }
          if (open) {
            Slot s{};
            s.x = x;
            s.y = y;
            s.dir = dir;
            s.len = len;
            for (int k = 0; k < len; ++k) {
              s.cells[k] = cell_at(i + k);
              (dir == OrdBase::kAcross ? across_ : down_)[s.cells[k]] =
                  static_cast<int>(slots_.size());
            }
            s.strip = &index_.StripFor(len);
            slots_.push_back(s);
          } else if (len <= kMaxWordLength) {
            // A complete run stands as given; no other run may repeat it.
            Given g{len, {}};
            bool known = true;
            for (int k = 0; k < len; ++k) {
              const uint8_t code = alphabet_.Code(initial_[cell_at(i + k)]);
              known = known && code != 0;
              g.letters[k] = static_cast<uint8_t>(LetterNumber(code));
            }
            if (known) given_.push_back(g);
          }
        }
        i = j;
      }
    }
  }
  for (int cell = 0; cell < ncells; ++cell) {
    if (initial_[cell] == ' ' && covered_[cell] == 0) {
      std::snprintf(text, sizeof text,
                    "Das leere Feld (%d,%d) gehört zu keinem Wort und kann nicht gefüllt werden",
                    cell % width_, cell / width_);
      result.outcome = PropagateOutcome::kRefused;
      result.message = text;
      return false;
    }
  }

  // Crossings and the slots of each length.
  by_length_.resize(kStripCount);
  for (auto& group : by_length_) group.clear();
  uint32_t dom_total = 0, seen_total = 0;
  int max_blocks = 1;
  for (size_t n = 0; n < slots_.size(); ++n) {
    Slot& s = slots_[n];
    for (int p = 0; p < s.len; ++p) {
      const int cell = s.cells[p];
      const int other = s.dir == OrdBase::kAcross ? down_[cell] : across_[cell];
      s.cross[p] = other;
      s.cross_pos[p] = 0;
      if (other >= 0) {
        const Slot& o = slots_[other];
        s.cross_pos[p] = static_cast<int8_t>(o.dir == OrdBase::kAcross ? cell % width_ - o.x
                                                                       : cell / width_ - o.y);
      }
    }
    by_length_[s.len].push_back(static_cast<int>(n));
    s.dom = dom_total;
    s.seen = seen_total;
    dom_total += static_cast<uint32_t>(s.strip->blocks());
    seen_total += static_cast<uint32_t>(s.len);
    max_blocks = std::max(max_blocks, s.strip->blocks());
  }

  // Every slot starts with every word of its length, and with every position to filter.
  dom_.assign(dom_total, 0);
  seen_.assign(seen_total, kAllLetters);
  residue_.assign(static_cast<size_t>(seen_total) * kLetterCount, 0);
  scratch_.assign(static_cast<size_t>(max_blocks), 0);
  for (Slot& s : slots_) {
    const int count = s.strip->count();
    uint64_t* d = dom_.data() + s.dom;
    for (int b = 0; b < count / 64; ++b) d[b] = ~uint64_t{0};
    if (count % 64 != 0) d[count / 64] = (uint64_t{1} << (count % 64)) - 1;
    s.lo = 0;
    s.hi = s.strip->blocks();
    s.count = count;
    s.dirty = (uint32_t{1} << s.len) - 1;
    s.recheck = true;
    s.queued = false;
    s.stamp = 0;
    s.weight = 1.0;
  }
  for (const Given& g : given_) {
    const int w = index_.StripFor(g.len).Find(g.letters);
    if (w < 0) continue;
    for (int n : by_length_[g.len]) dom_[slots_[n].dom + (w >> 6)] &= ~(uint64_t{1} << (w & 63));
  }

  queue_.assign(slots_.size() + 1, 0);
  head_ = tail_ = 0;
  for (size_t n = 0; n < slots_.size(); ++n) Enqueue(static_cast<int>(n));
  slot_trail_.clear();
  saved_blocks_.clear();
  cell_trail_.clear();
  levels_.clear();
  if (saved_blocks_.capacity() < 4 * static_cast<size_t>(dom_total)) {
    saved_blocks_.reserve(4 * static_cast<size_t>(dom_total));
  }
  instance_ = 0;
  next_instance_ = 0;
  wiped_ = -1;
  return true;
}

// ---- propagation ---------------------------------------------------------------------

void PropagateFiller::Enqueue(int s) {
  Slot& sl = slots_[s];
  if (sl.queued) return;
  sl.queued = true;
  queue_[tail_] = s;
  tail_ = tail_ + 1 == queue_.size() ? 0 : tail_ + 1;
}

void PropagateFiller::SaveSlot(Slot& s) {
  if (instance_ == 0 || s.stamp == instance_) return;
  const int n = static_cast<int>(&s - slots_.data());
  slot_trail_.push_back(
      SlotSave{n, s.lo, s.hi, s.count, s.stamp, static_cast<uint32_t>(saved_blocks_.size())});
  const uint64_t* d = dom_.data() + s.dom;
  saved_blocks_.insert(saved_blocks_.end(), d + s.lo, d + s.hi);
  const uint32_t* seen = &seen_[s.seen];
  for (int p = 0; p < s.len; ++p) saved_blocks_.push_back(seen[p]);
  s.stamp = instance_;
}

void PropagateFiller::SetCell(int cell, uint32_t mask) {
  if (instance_ != 0) cell_trail_.push_back(CellSave{cell, mask_[cell]});
  mask_[cell] = mask;
}

bool PropagateFiller::Propagate() {
  while (head_ != tail_) {
    const int s = queue_[head_];
    head_ = head_ + 1 == queue_.size() ? 0 : head_ + 1;
    slots_[s].queued = false;
    if (!Revise(s)) {
      while (head_ != tail_) {
        Slot& sl = slots_[queue_[head_]];
        sl.queued = false;
        sl.dirty = 0;
        sl.recheck = false;
        head_ = head_ + 1 == queue_.size() ? 0 : head_ + 1;
      }
      return false;
    }
  }
  return true;
}

KQ_POPCOUNT_CLONES bool PropagateFiller::Revise(int n) {
  Slot& s = slots_[n];
  const PropagateIndex::Strip& st = *s.strip;
  uint64_t* d = dom_.data() + s.dom;
  uint32_t* seen = &seen_[s.seen];

  // The words that lost a letter at a dirty position go.
  bool changed = false;
  uint32_t dirty = s.dirty;
  s.dirty = 0;
  while (dirty != 0) {
    const int p = __builtin_ctz(dirty);
    dirty &= dirty - 1;
    const uint32_t m = mask_[s.cells[p]];
    const uint32_t removed = seen[p] & ~m & st.LettersAt(p);
    const uint32_t kept = m & st.LettersAt(p);
    if (removed == 0) {
      if (seen[p] != m) {
        SaveSlot(s);
        seen[p] = m;
      }
      continue;
    }
    SaveSlot(s);
    if (__builtin_popcount(removed) <= __builtin_popcount(kept)) {
      for (uint32_t r = removed; r != 0; r &= r - 1) {
        const uint64_t* b = st.Bits(p, __builtin_ctz(r));
        for (int i = s.lo; i < s.hi; ++i) d[i] &= ~b[i];
      }
    } else {
      uint64_t* acc = scratch_.data();
      std::fill(acc + s.lo, acc + s.hi, 0);
      for (uint32_t k = kept; k != 0; k &= k - 1) {
        const uint64_t* b = st.Bits(p, __builtin_ctz(k));
        for (int i = s.lo; i < s.hi; ++i) acc[i] |= b[i];
      }
      for (int i = s.lo; i < s.hi; ++i) d[i] &= acc[i];
    }
    seen[p] = m;
    changed = true;
  }
  const bool recheck = s.recheck;
  s.recheck = false;
  if (!changed && !recheck) return true;

  SaveSlot(s);
  while (s.lo < s.hi && d[s.lo] == 0) ++s.lo;
  while (s.hi > s.lo && d[s.hi - 1] == 0) --s.hi;
  int count = 0;
  for (int i = s.lo; i < s.hi; ++i) count += __builtin_popcountll(d[i]);
  s.count = count;
  if (count == 0) {
    wiped_ = n;
    s.weight += 1.0;
    return false;
  }
  if (count == 1) RemoveDuplicates(n);

  // Each cell keeps only the letters some remaining word has there. Only cells that another
  // open slot crosses and whose letter is still open can tell the rest of the grid anything.
  int open[kMaxWordLength];
  int nopen = 0;
  for (int p = 0; p < s.len; ++p) {
    if (s.cross[p] >= 0 && !IsSingle(mask_[s.cells[p]])) open[nopen++] = p;
  }
  if (nopen == 0 || count > kSupportLimit) return true;
  uint32_t support[kMaxWordLength];
  const int span = s.hi - s.lo;
  if (count <= kWalkMembersPerBlock * span) {
    std::fill(support, support + nopen, 0);
    for (int i = s.lo; i < s.hi; ++i) {
      for (uint64_t v = d[i]; v != 0; v &= v - 1) {
        const uint8_t* word = st.Word(i * 64 + __builtin_ctzll(v));
        for (int j = 0; j < nopen; ++j) support[j] |= LetterSet{1} << word[open[j]];
      }
    }
  } else {
    for (int j = 0; j < nopen; ++j) {
      const int p = open[j];
      uint32_t sup = 0;
      int* residue = &residue_[(s.seen + p) * kLetterCount];
      for (uint32_t k = mask_[s.cells[p]] & st.LettersAt(p); k != 0; k &= k - 1) {
        const int letter = __builtin_ctz(k);
        const uint64_t* b = st.Bits(p, letter);
        // The block where a word with this letter was found last time is the likeliest.
        const int r = residue[letter];
        if (r >= s.lo && r < s.hi && (d[r] & b[r]) != 0) {
          sup |= LetterSet{1} << letter;
          continue;
        }
        const int found = FirstCommon(d, b, s.lo, s.hi);
        if (found >= 0) {
          sup |= LetterSet{1} << letter;
          residue[letter] = found;
        }
      }
      support[j] = sup;
    }
  }
  for (int j = 0; j < nopen; ++j) {
    const int p = open[j];
    const int cell = s.cells[p];
    const uint32_t sup = support[j] & mask_[cell];
    if (sup == mask_[cell]) continue;
    SetCell(cell, sup);
    seen[p] = sup;
    const int t = s.cross[p];
    if (t >= 0) {
      slots_[t].dirty |= uint32_t{1} << s.cross_pos[p];
      Enqueue(t);
    }
  }
  return true;
}

void PropagateFiller::RemoveDuplicates(int n) {
  const Slot& s = slots_[n];
  const int w = s.lo * 64 + __builtin_ctzll(dom_[s.dom + s.lo]);
  const int block = w >> 6;
  const uint64_t bit = uint64_t{1} << (w & 63);
  for (int t : by_length_[s.len]) {
    if (t == n) continue;
    Slot& o = slots_[t];
    uint64_t& b = dom_[o.dom + block];
    if ((b & bit) == 0) continue;
    SaveSlot(o);
    b &= ~bit;
    o.recheck = true;
    Enqueue(t);
  }
}

// ---- search --------------------------------------------------------------------------

void PropagateFiller::Assign(int n, int word) {
  Slot& s = slots_[n];
  SaveSlot(s);
  uint64_t* d = dom_.data() + s.dom;
  std::fill(d + s.lo, d + s.hi, 0);
  d[word >> 6] = uint64_t{1} << (word & 63);
  s.lo = word >> 6;
  s.hi = s.lo + 1;
  s.recheck = true;
  Enqueue(n);
}

void PropagateFiller::Refute(int n, int word) {
  Slot& s = slots_[n];
  SaveSlot(s);
  dom_[s.dom + (word >> 6)] &= ~(uint64_t{1} << (word & 63));
  s.recheck = true;
  Enqueue(n);
}

void PropagateFiller::UndoTo(const Level& level) {
  while (slot_trail_.size() > level.slot_mark) {
    const SlotSave& e = slot_trail_.back();
    Slot& s = slots_[e.slot];
    // Blocks outside the saved range were zero then and still are: domains only shrink
    // within a level.
    std::copy(saved_blocks_.begin() + e.blocks_at,
              saved_blocks_.begin() + e.blocks_at + (e.hi - e.lo), dom_.data() + s.dom + e.lo);
    const size_t seen_at = e.blocks_at + static_cast<size_t>(e.hi - e.lo);
    for (int p = 0; p < s.len; ++p) {
      seen_[s.seen + p] = static_cast<uint32_t>(saved_blocks_[seen_at + p]);
    }
    s.lo = e.lo;
    s.hi = e.hi;
    s.count = e.count;
    s.stamp = e.stamp;
    saved_blocks_.resize(e.blocks_at);
    slot_trail_.pop_back();
  }
  while (cell_trail_.size() > level.cell_mark) {
    mask_[cell_trail_.back().cell] = cell_trail_.back().mask;
    cell_trail_.pop_back();
  }
}

int PropagateFiller::SelectSlot() const {
  int best = -1;
  double best_score = std::numeric_limits<double>::infinity();
  for (size_t n = 0; n < slots_.size(); ++n) {
    const Slot& s = slots_[n];
    if (s.count <= 1) continue;
    const double score = s.count / s.weight;
    if (score < best_score) {
      best_score = score;
      best = static_cast<int>(n);
    }
  }
  return best;
}

KQ_POPCOUNT_CLONES int PropagateFiller::ChooseValue(int n, Random& random) {
  const Slot& s = slots_[n];
  const uint64_t* d = dom_.data() + s.dom;
  sample_.clear();
  // A run of consecutive words from a random place: the index order is shuffled already.
  const int span = s.hi - s.lo;
  const int first = s.lo + RandBelow(random, span);
  const int bit = RandBelow(random, 64);
  for (int k = 0; k <= span && static_cast<int>(sample_.size()) < kSampleSize; ++k) {
    const int b = s.lo + (first - s.lo + k) % span;
    uint64_t v = d[b];
    if (k == 0) v &= ~uint64_t{0} << bit;
    if (k == span) v = d[first] & ~(~uint64_t{0} << bit);
    for (; v != 0 && static_cast<int>(sample_.size()) < kSampleSize; v &= v - 1) {
      sample_.push_back(b * 64 + __builtin_ctzll(v));
    }
  }

  // The word that leaves the crossing slots the most words (product of their counts), with a
  // bonus for a higher score.
  if (++score_round_ == 0) {
    for (auto& row : score_stamp_) std::fill(std::begin(row), std::end(row), 0);
    score_round_ = 1;
  }
  int best = sample_[0];
  double best_score = -std::numeric_limits<double>::infinity();
  for (int w : sample_) {
    double score = 0;
    for (int p = 0; p < s.len; ++p) {
      const int t = s.cross[p];
      if (t < 0 || IsSingle(mask_[s.cells[p]])) continue;
      const int letter = s.strip->Letter(w, p);
      if (score_stamp_[p][letter] != score_round_) {
        const Slot& o = slots_[t];
        score_stamp_[p][letter] = score_round_;
        score_cache_[p][letter] =
            CountAnd(dom_.data() + o.dom, o.strip->Bits(s.cross_pos[p], letter), o.lo, o.hi);
      }
      const int c = score_cache_[p][letter];
      if (c == 0) {
        score = -std::numeric_limits<double>::infinity();
        break;
      }
      score += std::log2(static_cast<double>(c));
    }
    score += kBitsPerTenPoints * (s.strip->Score(w) - kDefaultScore) / 10.0;
    if (score > best_score) {
      best_score = score;
      best = w;
    }
  }
  return best;
}

bool PropagateFiller::ShouldStop(const PropagateLimits& limits, uint32_t start,
                                 PropagateResult& result) {
  if (limits.on_check) limits.on_check(*this);
  if (limits.keys != nullptr) {
    while (const std::optional<int> key = limits.keys->TakeKey()) {
      const int k = *key;
      if (k == keys::kEscape || (k >= keys::kDigit0 && k <= keys::kDigit0 + 9) ||
          (k >= keys::kNumpad0 && k <= keys::kNumpad0 + 9)) {
        result.outcome = PropagateOutcome::kStopped;
        return true;
      }
    }
  }
  if (limits.stop != nullptr && limits.stop->raised()) {
    result.outcome = PropagateOutcome::kStopped;
    return true;
  }
  bool over = limits.conflict_limit != 0 && result.conflicts >= limits.conflict_limit;
  if (!over && limits.clock != nullptr && limits.time_limit_ms != 0) {
    over = limits.clock->TickMs() - start >= limits.time_limit_ms;
  }
  if (!over) return false;
  // The slots that ran out of words most often are where the grid is too tight.
  std::vector<int> order(slots_.size());
  for (size_t n = 0; n < order.size(); ++n) order[n] = static_cast<int>(n);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return slots_[a].weight > slots_[b].weight; });
  std::string text =
      "Keine Füllung innerhalb der Grenze gefunden; am häufigsten gingen die Wörter aus ";
  const size_t named = std::min<size_t>(order.size(), 3);
  for (size_t k = 0; k < named; ++k) {
    text += k == 0 ? "beim Wort " : ", beim Wort ";
    text += Describe(order[k]);
  }
  result.outcome = PropagateOutcome::kLimit;
  result.message = text;
  return true;
}

std::string PropagateFiller::Pattern(int n) const {
  const Slot& s = slots_[n];
  std::string p;
  for (int k = 0; k < s.len; ++k) {
    const char c = initial_[s.cells[k]];
    p.push_back(c == ' ' ? '?' : c);
  }
  return Cp1252ToUtf8(p);
}

std::string PropagateFiller::Describe(int n) const {
  const Slot& s = slots_[n];
  char text[160];
  std::snprintf(text, sizeof text, "bei (%d,%d) %s mit %d Feldern (%s)", s.x, s.y, DirName(s.dir),
                s.len, Pattern(n).c_str());
  return text;
}

void PropagateFiller::Snapshot(Simpelarr& grid) const {
  for (size_t cell = 0; cell < initial_.size(); ++cell) {
    char c = initial_[cell];
    if (c == ' ' && IsSingle(mask_[cell])) {
      c = alphabet_.Display(static_cast<uint8_t>(0x40 | __builtin_ctz(mask_[cell])));
    }
    grid.At(static_cast<int>(cell) % width_, static_cast<int>(cell) / width_) = c;
  }
}

void PropagateFiller::WriteSolution(Simpelarr& grid) const {
  for (const Slot& s : slots_) {
    const int w = s.lo * 64 + __builtin_ctzll(dom_[s.dom + s.lo]);
    for (int p = 0; p < s.len; ++p) {
      const int cell = s.cells[p];
      if (initial_[cell] != ' ') continue;
      grid.At(cell % width_, cell / width_) =
          alphabet_.Display(static_cast<uint8_t>(0x40 | s.strip->Letter(w, p)));
    }
  }
}

std::string PropagateFiller::NoFillText() const {
  // The slot that ran out of words is where the proof ended, not the one culprit: the words
  // of the slots crossing it leave it none.
  return "Das Rätsel lässt sich mit diesem Wörterbuch nicht füllen: keine Verbindung von "
         "Wörtern passt zusammen in das Wort " +
         Describe(wiped_) + " und die Wörter, die es kreuzen";
}

bool PropagateFiller::WipedCell(int* x, int* y) const {
  if (wiped_ < 0 || static_cast<size_t>(wiped_) >= slots_.size()) return false;
  *x = slots_[static_cast<size_t>(wiped_)].x;
  *y = slots_[static_cast<size_t>(wiped_)].y;
  return true;
}

std::string PropagateFiller::Refusal(const Simpelarr& grid) {
  PropagateResult result;
  if (!Setup(grid, result)) return result.message;
  if (!Propagate()) return NoFillText();
  return "";
}

PropagateResult PropagateFiller::Fill(Simpelarr& grid, Random& random,
                                      const PropagateLimits& limits) {
  PropagateResult result;
  if (!Setup(grid, result)) return result;
  auto no_fill = [&] {
    result.outcome = PropagateOutcome::kNoFill;
    result.message = NoFillText();
  };
  if (!Propagate()) {
    no_fill();
    return result;
  }
  const uint32_t start = limits.clock != nullptr ? limits.clock->TickMs() : 0;
  uint64_t restart_at = Luby(1) * kLubyUnit;
  uint64_t luby_index = 1;
  uint64_t conflicts_at_restart = 0;
  uint32_t events = 0;
  for (;;) {
    if (++events >= kCheckEvery) {
      events = 0;
      if (ShouldStop(limits, start, result)) {
        UndoAll();
        return result;
      }
    }
    const int n = SelectSlot();
    if (n < 0) {
      WriteSolution(grid);
      result.outcome = PropagateOutcome::kFilled;
      return result;
    }
    const int word = ChooseValue(n, random);
    ++result.decisions;
    ++next_instance_;
    levels_.push_back(Level{n, word, slot_trail_.size(), saved_blocks_.size(), cell_trail_.size(),
                            next_instance_});
    instance_ = next_instance_;
    Assign(n, word);
    bool ok = Propagate();
    while (!ok) {
      ++result.conflicts;
      ++events;
      if (levels_.empty()) {
        no_fill();
        return result;
      }
      const Level level = levels_.back();
      levels_.pop_back();
      UndoTo(level);
      instance_ = levels_.empty() ? 0 : levels_.back().instance;
      Refute(level.slot, level.word);
      ok = Propagate();
    }
    if (result.conflicts - conflicts_at_restart >= restart_at) {
      UndoAll();
      ++result.restarts;
      conflicts_at_restart = result.conflicts;
      restart_at = Luby(++luby_index) * kLubyUnit;
    }
  }
}

void PropagateFiller::UndoAll() {
  if (!levels_.empty()) UndoTo(levels_.front());
  levels_.clear();
  instance_ = 0;
}

}  // namespace kq
