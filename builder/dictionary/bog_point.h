// The word store: one word strip (Ordstribe) per length, every word indexed by its letter at
// every position, with the lookups and enumerations the generator and the anagram search use.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "builder/dictionary/alphabet.h"
#include "platform/prompter.h"

namespace kq {

constexpr int kMinWordLength = 2;
constexpr int kMaxWordLength = 25;
constexpr int kStripCount = 26;  // strips for lengths 0..25; 0 and 1 stay empty
constexpr int kLetterCount = 32;
// Links are 24 bits wide, so a strip never holds more cells than this.
constexpr uint32_t kMaxStripCells = 0xFFFFFF;
// The rotation counter's value when the program starts.
constexpr uint32_t kInitialRotation = 12;

using LetterSet = uint32_t;  // bit k = letter number k
constexpr LetterSet kAllLetters = 0xFFFFFFFFu;

enum class Receive { kContinue, kStop };

// Crossing query record filled by the lookup and read by LettersAt.
struct CrossingQuery {
  char pattern[28];  // codes, ' ' = open, NUL-terminated
  int32_t asked;     // asked position, from 0
  char letter;       // code at the asked position, or ' '
  int32_t length;    // pattern length
  uint8_t unused;
  LetterSet letters;  // LettersAt adds to this; the caller clears it first
};

// A strip's blocks come from calloc, or are borrowed from a mapped file (and not freed here).
struct StripBlockDeleter {
  bool borrowed = false;
  void operator()(void* p) const;
};

// The words of one length. Cells are 32 bits: the letter code in the top byte, the link (cell
// index of the next member of the same letter chain, 0 = end) in the low 24 bits. Word slot 0
// is never used, so no member cell has index 0 and link 0 can mean "end" while the first word
// ever stored stays reachable. Slots are taken in ascending order and never reused.
class Ordstribe {
 public:
  struct Chain {
    int32_t count = 0;  // members reachable from head
    uint32_t head = 0;  // cell index of the newest member, 0 = empty
  };

  // The blocks and counters of a strip, as the store cache writes them and reads them back.
  struct Image {
    int32_t length = 0;
    int32_t word_count = 0;
    int32_t capacity = 0;
    int32_t increment = 0;
    int32_t next_slot = 1;
    uint32_t table_size = 0;
    uint32_t table_filled = 0;
    uint32_t table_room = 0;
    const Chain* chains = nullptr;         // chain_count()
    const LetterSet* pair_sets = nullptr;  // pair_set_count()
    const uint32_t* cells = nullptr;       // cell_count(): the slots taken and one empty slot
    const uint32_t* table = nullptr;       // table_size
    size_t chain_count() const { return static_cast<size_t>(length) * kLetterCount; }
    size_t pair_set_count() const { return chain_count() * static_cast<size_t>(length); }
    size_t cell_count() const { return (static_cast<size_t>(next_slot) + 1) * length; }
  };

  Ordstribe() = default;  // the empty strips of lengths 0 and 1
  Ordstribe(int length, int capacity, int increment);
  Ordstribe(const Ordstribe&) = delete;
  Ordstribe& operator=(const Ordstribe&) = delete;
  Ordstribe(Ordstribe&&) = default;
  Ordstribe& operator=(Ordstribe&&) = default;

  int length() const { return length_; }
  int word_count() const { return word_count_; }
  int capacity() const { return capacity_; }
  int increment() const { return increment_; }
  // Slots ever taken, including slot 0 (which is never a word).
  int next_slot() const { return next_slot_; }

  const Chain& chain(int position, int letter) const {
    return chains_[position * kLetterCount + letter];
  }
  // The letter index: the letters that words with `letter` at position `at` have at position
  // `other`. Exact while letter_index_exact(); a removal leaves the letters of the removed
  // word in it (a superset, still good for ruling pairs out) until RefreshLetterIndex.
  LetterSet PairLetters(int at, int letter, int other) const {
    return pair_sets_[(at * kLetterCount + letter) * length_ + other];
  }
  bool letter_index_exact() const { return letter_index_exact_; }
  // Rebuilds the letter index from the chains; nothing to do unless a word was removed.
  void RefreshLetterIndex();

  uint8_t CodeAt(uint32_t cell) const { return static_cast<uint8_t>(cells_[cell] >> 24); }
  uint32_t LinkAt(uint32_t cell) const { return cells_[cell] & kMaxStripCells; }
  const uint32_t* cells() const { return cells_.get(); }

  // Stores a word of exactly length() codes that is not yet present; grows when full.
  // False (after the memory message) when the strip cannot grow.
  bool Add(const uint8_t* codes, Prompter& prompter);
  // Stores a word of exactly length() codes unless it is present, with one probe of the word
  // table for both. False (after the memory message) only when the strip cannot grow.
  bool Insert(const uint8_t* codes, Prompter& prompter);
  // Whether the word (length() codes) is stored: one probe of the word table.
  bool Contains(const uint8_t* codes) const;
  // Makes room for `more` further words at once: the cell store and the word table are sized
  // for them, so that the next `more` insertions neither copy the cells nor rebuild the table.
  // The capacity the strip reports still grows by its increment, word by word, exactly as
  // without the reservation; cells beyond it are reserved address space that is never touched.
  // False when the memory cannot be had: nothing changes, and insertion grows step by step.
  bool Reserve(int more);
  // Asks the processor to fetch the word table entry where Insert(codes) will look first, so
  // that a loader can hide that cache miss behind the insertion of the words before.
  void Prefetch(const uint8_t* codes) const;
  // Unlinks a stored word from its chains; shows the failed-removal message per chain that
  // lacks it. The word count drops by one (callers remove only words they found).
  void Unlink(const uint8_t* codes, Prompter& prompter);

  // The strip as it stands, for writing it out; valid until the strip changes. Only a strip
  // whose letter index is exact is written out.
  Image image() const;
  // The checksum of an image's blocks (ImageSum over chains, letter index, cells and table).
  static uint64_t Checksum(const Image& image);

  // What a borrowed strip checks on its first use, and what it does when the check fails.
  struct DeferredCheck {
    uint64_t checksum = 0;               // of the image's blocks, as they were written
    std::function<Ordstribe()> rebuild;  // the strip made again from its list
    std::function<void()> passed;        // told when the blocks passed (may be empty)
  };
  // Takes over a strip of `length` letters from an image whose blocks live in `backing` (a
  // mapped file), without copying them: they are copied only when the strip first changes.
  // Only the counters are checked here (false, with what is wrong in *why, and the strip left
  // as it was, when they break a rule). The blocks are checked on the strip's first use, by
  // whichever thread comes first, in one pass: their checksum must be check.checksum, and
  // every rule a lookup or a change relies on to stay inside the strip and to end must hold
  // (links point to earlier cells of the strip, chain heads and table entries to taken slots,
  // the counts agree). When not, the strip becomes check.rebuild() before anything is read
  // from it. So a strip that is never used costs nothing, and no lookup ever reads a block
  // that has not passed.
  bool Borrow(int length, const Image& image, std::shared_ptr<const void> backing,
              DeferredCheck check, std::string* why);
  // Runs a borrowed strip's deferred check unless it has run; cheap once it has. The readers
  // above read a borrowed strip only after it (BogPoint runs it on every way in); the
  // changes run it themselves. Threads: any, at once.
  void EnsureChecked() const {
    if (pending_ != nullptr && !pending_->done.load(std::memory_order_acquire)) CheckDeferred();
  }

 private:
  // Copies borrowed blocks into memory of the strip's own before a change; false when the
  // memory cannot be had (the strip stays as it was).
  bool Own();
  void CheckDeferred() const;
  // Whether the borrowed blocks pass the deferred check (what fails in *why).
  bool BlocksSound(uint64_t checksum, std::string* why) const;
  // Takes every member of `other` but the pending check.
  void TakeContents(Ordstribe&& other);
  bool Grow(Prompter& prompter);
  // A cell store for `slots` word slots holding the cells of the slots taken so far.
  bool MoveCells(int64_t slots);
  bool IsWordAt(uint32_t cell, int position, const uint8_t* codes) const;
  void IndexLetters(const uint8_t* codes);
  void IndexLetters(const uint8_t* codes, const LetterSet* bits);  // bits[j]: letter j's set
  // Takes the next slot for a word known to be absent; `hash` is HashCodes of it.
  bool Store(const uint8_t* codes, uint32_t hash, Prompter& prompter);
  // The word table: open addressing with linear probing over the slot numbers of the stored
  // words, so the duplicate test of an insertion is one probe instead of a chain walk. At most
  // half full (removed entries included) as it grows word by word, at most two thirds when
  // sized by Reserve, so every probe ends at an empty entry.
  // An entry holds the slot number in its low 23 bits (a strip has fewer slots) and 9 bits
  // of the word's hash above, so a probe compares cells only when those bits agree.
  static constexpr uint32_t kNoEntry = 0xFFFFFFFFu;
  // The table index of the word (hash: HashCodes of it), else kNoEntry.
  uint32_t FindEntry(const uint8_t* codes, uint32_t hash) const;
  bool ReserveEntry();  // room for one more entry
  void PutEntry(uint32_t slot, uint32_t hash);
  bool RebuildTable(uint32_t size);

  int32_t length_ = 0;
  int32_t word_count_ = 0;
  int32_t capacity_ = 0;
  int32_t increment_ = 0;
  int32_t next_slot_ = 1;
  int64_t room_slots_ = 0;  // word slots the cell store has room for: capacity_ + 2 or more
  bool letter_index_exact_ = true;
  template <class T>
  using Block = std::unique_ptr<T[], StripBlockDeleter>;
  Block<Chain> chains_;         // length_ * 32 chains, position-major
  Block<uint32_t> cells_;       // room_slots_ * length_ cells (borrowed: Image::cell_count())
  Block<LetterSet> pair_sets_;  // length_ * 32 * length_ letter sets
  Block<uint32_t> table_;       // slot numbers; 0 empty, ~0 removed
  std::shared_ptr<const void> backing_;  // what borrowed blocks live in; null when none is
  // The deferred check of a borrowed strip, until the strip is changed (then null). Its flag
  // is set, after the check, under its once_flag; readers that see it set see the strip as
  // the check left it.
  struct Pending {
    DeferredCheck check;
    std::once_flag once;
    std::atomic<bool> done{false};
  };
  std::unique_ptr<Pending> pending_;
  uint32_t table_size_ = 0;    // entries; 0 before the first word
  uint32_t table_filled_ = 0;  // live and removed entries
  uint32_t table_room_ = 0;    // entries allowed before a rebuild
};

class BogPoint {
 public:
  // An empty store with the capacity distribution for a total of `total` words.
  explicit BogPoint(int total);

  // Capacity and increment of strip `len` for a store of `total` words (0 for lengths 0, 1).
  static int CapacityFor(int len, int total);
  static int IncrementFor(int len);

  // Operations on display characters (converted through the alphabet in force).
  // Stores the word (cut at its first space) unless it is present or of length < 2 or > 25.
  void InsertWord(std::string_view word, const Alphabet& a, Prompter& p);
  // Removes a word; callers remove only words ContainsWord reports present.
  void RemoveWord(std::string_view word, const Alphabet& a, Prompter& p);
  // True also for words of length < 2 or > 25 and words the alphabet refuses.
  bool ContainsWord(std::string_view word, const Alphabet& a, Prompter& p) const;

  // The same on letter codes (len codes, no terminator needed). Lengths outside 2..25 are
  // ignored by the first two; InsertCodes answers false when the strip could not grow.
  bool InsertCodes(const uint8_t* codes, int len, Prompter& p);
  // Makes room in the strip of length len for `more` further words (Ordstribe::Reserve):
  // a loader that knows how many words follow sizes each strip once. Changes nothing the
  // store reports; false when the memory cannot be had (insertion then grows as usual).
  // Threads: strips are independent, so a loader may fill different strips on different
  // threads at once (Reserve, Prefetch and InsertCodes touch only the strip of len); nothing
  // else may use the store meanwhile.
  bool Reserve(int len, int more);
  // Ordstribe::Prefetch on the strip of length len (nothing outside 2..25).
  void Prefetch(const uint8_t* codes, int len) const;
  void RemoveCodes(const uint8_t* codes, int len, Prompter& p);
  // Makes the letter index exact again after removals (call once after a batch of them).
  // Lookups give the same answers either way; until then LettersAt on a pattern with one
  // fixed letter walks that letter's chain instead of reading the index.
  void RefreshLetterIndex();

  // Hot paths on letter codes; const: the store is read-only (and shared between threads)
  // while fills run. Patterns hold len codes with ' ' for an open position.
  bool ContainsCodes(const uint8_t* codes, int len) const;
  bool MatchExists(int len, const uint8_t* pattern) const;
  bool LettersAt(int len, CrossingQuery& q) const;

  // Receivers are callables Receive(const uint8_t* word_codes, int len); the codes are
  // zero-terminated. The rotation counter (kInitialRotation at start-up) belongs to the
  // caller's state and advances whenever a pattern has no fixed letter.
  // Pattern in display chars; '?', '.' and ' ' are open.
  template <class Receiver>
  void ForEachMatch(std::string_view pattern, const Alphabet& a, uint32_t& rotation,
                    Receiver&& receive) const;
  // As ForEachMatch; a word passes only if its letter at every open position j is in sets[j]
  // (sets has one entry per pattern position).
  template <class Receiver>
  void ForEachMatchInSets(std::string_view pattern, const LetterSet* sets, const Alphabet& a,
                          uint32_t& rotation, Receiver&& receive) const;
  // Code-pattern variants (len codes, ' ' open). sets == nullptr: no restriction.
  template <class Receiver>
  void ForEachMatchCodes(int len, const uint8_t* pattern, uint32_t& rotation,
                         Receiver&& receive) const;
  template <class Receiver>
  void ForEachMatchInSetsCodes(int len, const uint8_t* pattern, const LetterSet* sets,
                               uint32_t& rotation, Receiver&& receive) const;

  // Walks the chain of letter number `letter` at `position` of the strip of length len,
  // newest first, handing each member word's codes to f (Receive(const uint8_t*, int)).
  template <class F>
  void ForEachInChain(int len, int position, int letter, F&& f) const;

  int WordCount(int len) const { return InRange(len) ? Checked(len).word_count() : 0; }
  // A value that changes whenever a word is inserted (slots are never reused, so the next
  // free slot moves) or removed (the count drops): caches built from the store compare it.
  uint64_t ContentsFingerprint() const;
  // Words of every length.
  int TotalWords() const {
    int n = 0;
    for (int len = kMinWordLength; len <= kMaxWordLength; ++len) n += WordCount(len);
    return n;
  }
  int Capacity(int len) const { return InRange(len) ? Checked(len).capacity() : 0; }
  int Increment(int len) const { return InRange(len) ? Checked(len).increment() : 0; }
  // Member count of one chain (0 outside the store's ranges).
  int ChainCount(int len, int position, int letter) const;
  const Ordstribe& strip(int len) const { return Checked(len); }
  // Whether no word was ever stored (nor removed): the store is as its constructor made it.
  bool Untouched() const;
  // Puts `strip` (of length len, 2..25; see Ordstribe::Borrow) in place of the strip of that
  // length.
  void ReplaceStrip(int len, Ordstribe&& strip);

 private:
  static bool InRange(int len) { return len >= kMinWordLength && len <= kMaxWordLength; }
  // The strip of length len, its deferred check run (see Ordstribe::Borrow): every read of a
  // strip goes through here, once per lookup.
  const Ordstribe& Checked(int len) const {
    strips_[len].EnsureChecked();
    return strips_[len];
  }

  // The rarest and second-rarest fixed positions of a pattern (-1 when absent).
  struct Start {
    int rarest = -1;
    int second = -1;
  };
  Start FindStart(const Ordstribe& s, const uint8_t* pattern) const;
  // False when two fixed letters of the pattern never occur together in one word (the letter
  // index only over-approximates, so true proves nothing).
  static bool PairsPossible(const Ordstribe& s, const uint8_t* pattern, int rarest);
  // Whether the word whose first cell is w matches the pattern at every fixed position.
  static bool MatchesAt(const Ordstribe& s, const uint32_t* w, const uint8_t* pattern);

  // Enumeration core. kSets: also check open positions against sets.
  template <bool kSets, class Receiver>
  void Enumerate(int len, const uint8_t* pattern, const LetterSet* sets, uint32_t& rotation,
                 bool raise_first, Receiver& receive) const;

  Ordstribe strips_[kStripCount];
};

// ---- templates -------------------------------------------------------------------------

template <class F>
void BogPoint::ForEachInChain(int len, int position, int letter, F&& f) const {
  if (!InRange(len) || position < 0 || position >= len || letter < 0 || letter >= kLetterCount)
    return;
  const Ordstribe& s = Checked(len);
  const uint32_t* cells = s.cells();
  uint8_t word[kMaxWordLength + 1];
  word[len] = 0;
  for (uint32_t c = s.chain(position, letter).head; c != 0; c = cells[c] & kMaxStripCells) {
    const uint32_t* w = cells + (c - position);
    for (int i = 0; i < len; ++i) word[i] = static_cast<uint8_t>(w[i] >> 24);
    if (f(static_cast<const uint8_t*>(word), len) == Receive::kStop) return;
  }
}

template <bool kSets, class Receiver>
void BogPoint::Enumerate(int len, const uint8_t* pattern, const LetterSet* sets, uint32_t& rotation,
                         bool raise_first, Receiver& receive) const {
  if (len < kMinWordLength || len > kMaxWordLength) return;
  const Ordstribe& s = Checked(len);
  const uint32_t* cells = s.cells();
  uint8_t word[kMaxWordLength + 1];
  word[len] = 0;
  const Start st = FindStart(s, pattern);

  // Open positions and their sets, gathered once so the per-word check is a short loop.
  int open_pos[kMaxWordLength];
  int open_count = 0;
  int fixed_pos[kMaxWordLength];
  int fixed_count = 0;
  for (int i = 0; i < len; ++i) {
    if (pattern[i] == ' ') {
      if (kSets && sets[i] != kAllLetters) open_pos[open_count++] = i;
    } else if (i != st.rarest && i != st.second) {
      fixed_pos[fixed_count++] = i;
    }
  }
  auto passes_sets = [&](const uint32_t* w) {
    if constexpr (kSets) {
      for (int k = 0; k < open_count; ++k) {
        const int j = open_pos[k];
        if (((sets[j] >> ((w[j] >> 24) & 31)) & 1u) == 0) return false;
      }
    }
    return true;
  };
  auto emit = [&](const uint32_t* w) {
    for (int i = 0; i < len; ++i) word[i] = static_cast<uint8_t>(w[i] >> 24);
    return receive(static_cast<const uint8_t*>(word), len) == Receive::kStop;
  };

  if (st.rarest < 0) {
    // No fixed letter: rotate the start position and the start letter between calls.
    int q;
    if (raise_first) {
      ++rotation;
      q = static_cast<int>(rotation % static_cast<uint32_t>(len));
    } else {
      q = static_cast<int>(rotation % static_cast<uint32_t>(len));
      ++rotation;
    }
    rotation = (rotation + 1) % kLetterCount;
    const int start = static_cast<int>(rotation);
    for (int k = 0; k < kLetterCount; ++k) {
      const int letter = (start + k) % kLetterCount;
      for (uint32_t c = s.chain(q, letter).head; c != 0; c = cells[c] & kMaxStripCells) {
        const uint32_t* w = cells + (c - q);
        if (passes_sets(w) && emit(w)) return;
      }
    }
    return;
  }

  const int r = st.rarest;
  const uint32_t r_code = pattern[r];
  const uint32_t* r_cells = cells - r;  // r_cells[c] is the word start's cell for member c
  if (st.second < 0) {
    for (uint32_t c = s.chain(r, pattern[r] & 31).head; c != 0; c = cells[c] & kMaxStripCells) {
      if ((cells[c] >> 24) != r_code) continue;
      const uint32_t* w = r_cells + c;
      if (passes_sets(w) && emit(w)) return;
    }
    return;
  }
  if (!PairsPossible(s, pattern, r)) return;
  const int sp = st.second;
  const uint32_t s_code = pattern[sp];
  for (uint32_t c = s.chain(r, pattern[r] & 31).head; c != 0; c = cells[c] & kMaxStripCells) {
    const uint32_t* w = r_cells + c;
    if ((w[r] >> 24) != r_code || (w[sp] >> 24) != s_code) continue;
    bool match = true;
    for (int k = 0; k < fixed_count; ++k) {
      const int i = fixed_pos[k];
      if ((w[i] >> 24) != pattern[i]) {
        match = false;
        break;
      }
    }
    if (match && passes_sets(w) && emit(w)) return;
  }
}

template <class Receiver>
void BogPoint::ForEachMatchCodes(int len, const uint8_t* pattern, uint32_t& rotation,
                                 Receiver&& receive) const {
  Enumerate<false>(len, pattern, nullptr, rotation, false, receive);
}

template <class Receiver>
void BogPoint::ForEachMatchInSetsCodes(int len, const uint8_t* pattern, const LetterSet* sets,
                                       uint32_t& rotation, Receiver&& receive) const {
  if (sets == nullptr) {
    Enumerate<false>(len, pattern, nullptr, rotation, true, receive);
  } else {
    Enumerate<true>(len, pattern, sets, rotation, true, receive);
  }
}

template <class Receiver>
void BogPoint::ForEachMatch(std::string_view pattern, const Alphabet& a, uint32_t& rotation,
                            Receiver&& receive) const {
  const int n = static_cast<int>(pattern.size());
  if (n < kMinWordLength || n > kMaxWordLength) return;
  uint8_t codes[kMaxWordLength + 1];
  a.PatternToCodes(pattern, codes);
  Enumerate<false>(n, codes, nullptr, rotation, false, receive);
}

template <class Receiver>
void BogPoint::ForEachMatchInSets(std::string_view pattern, const LetterSet* sets,
                                  const Alphabet& a, uint32_t& rotation, Receiver&& receive) const {
  const int n = static_cast<int>(pattern.size());
  if (n < kMinWordLength || n > kMaxWordLength) return;
  uint8_t codes[kMaxWordLength + 1];
  a.PatternToCodes(pattern, codes);
  Enumerate<true>(n, codes, sets, rotation, true, receive);
}

}  // namespace kq
