// The word store: strip capacities, insertion with growth, removal, lookups.
#include "builder/dictionary/bog_point.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "builder/dictionary/image_sum.h"

namespace kq {

namespace {

constexpr char kMemoryText[] = "Nicht genug memory/ Das Programm kann nicht mehrere Wörter lesen";
constexpr char kMemoryCaption[] = "FATAL ERROR";
constexpr char kRemoveFailedText[] = "Mislungener Versuch  zu löschen";

// A zeroed block. calloc leaves the pages of a large block untouched until they are written,
// so the preset capacity of a store costs address space, not memory.
template <class T>
T* NewBlock(size_t count) {
  return static_cast<T*>(std::calloc(count == 0 ? 1 : count, sizeof(T)));
}
uint32_t* NewCells(size_t count) {
  return NewBlock<uint32_t>(count);
}
// A small block the strip cannot do without: its lack is as fatal as any other allocation.
template <class T>
T* NeededBlock(size_t count) {
  T* p = NewBlock<T>(count);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// A copy of `count` elements in a block of `room` (>= count) zeroed ones; null when the
// memory cannot be had.
template <class T>
T* CopyBlock(const T* from, size_t count, size_t room) {
  T* p = NewBlock<T>(room);
  if (p != nullptr && count != 0) std::memcpy(p, from, count * sizeof(T));
  return p;
}

// Word table entries: 0 is empty (slot 0 never holds a word), kGone a removed word. Otherwise
// the slot number is in the low kSlotBits bits and hash bits above: a strip holds at most
// 0xFFFFFF / 2 - 2 slots, below 2^23, so neither 0 nor kGone is ever a stored entry.
constexpr uint32_t kGone = 0xFFFFFFFFu;
constexpr uint32_t kMinTable = 16;
constexpr int kSlotBits = 23;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;

// The hash bits an entry keeps: taken after a further mix, as the table index comes from the
// hash's high bits.
uint32_t TagOf(uint32_t hash) {
  return (hash * 0x9E3779B1u) & ~kSlotMask;
}
uint32_t Entry(uint32_t slot, uint32_t hash) {
  return slot | TagOf(hash);
}
// The first table index for a hash: the table may have any size, so the hash is scaled to it.
uint32_t Home(uint32_t hash, uint32_t size) {
  return static_cast<uint32_t>((static_cast<uint64_t>(hash) * size) >> 32);
}
uint32_t After(uint32_t j, uint32_t size) {
  return j + 1 == size ? 0 : j + 1;
}
uint32_t SlotOf(uint32_t entry) {
  return entry & kSlotMask;
}

// Eight codes at a time, read without passing the word's end.
uint32_t HashCodes(const uint8_t* codes, int len) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(len);
  int i = 0;
  for (; i + 8 <= len; i += 8) {
    uint64_t v;
    std::memcpy(&v, codes + i, 8);
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  if (i < len) {
    uint64_t v = 0;
    std::memcpy(&v, codes + i, static_cast<size_t>(len - i));
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  h *= 0x94D049BB133111EBull;
  return static_cast<uint32_t>(h >> 32);
}

// The most slots a strip of this length can have: (slots + 2) * length cells fit the links.
int MaxCapacity(int length) {
  return static_cast<int>(kMaxStripCells / length) - 2;
}

}  // namespace

void StripBlockDeleter::operator()(void* p) const {
  if (!borrowed) std::free(p);
}

Ordstribe::Ordstribe(int length, int capacity, int increment)
    : length_(length), capacity_(capacity), increment_(increment) {
  if (capacity_ > MaxCapacity(length_)) capacity_ = MaxCapacity(length_);
  if (capacity_ < 0) capacity_ = 0;
  chains_ = Block<Chain>(NeededBlock<Chain>(static_cast<size_t>(length_) * kLetterCount));
  pair_sets_ = Block<LetterSet>(
      NeededBlock<LetterSet>(static_cast<size_t>(length_) * kLetterCount * length_));
  cells_ = Block<uint32_t>(NewCells(static_cast<size_t>(capacity_ + 2) * length_));
  if (!cells_) {
    // Start small; the first insertions grow the strip (or report the shortage then).
    capacity_ = 0;
    cells_ = Block<uint32_t>(NeededBlock<uint32_t>(static_cast<size_t>(2) * length_));
  }
  room_slots_ = capacity_ + 2;
}

bool Ordstribe::RebuildTable(uint32_t size) {
  Block<uint32_t> fresh(NewCells(size));
  if (!fresh) return false;
  uint8_t codes[kMaxWordLength];
  uint32_t filled = 0;
  for (uint32_t k = 0; k < table_size_; ++k) {
    const uint32_t entry = table_[k];
    if (entry == 0 || entry == kGone) continue;
    const uint32_t* w = cells_.get() + static_cast<size_t>(SlotOf(entry)) * length_;
    for (int i = 0; i < length_; ++i) codes[i] = static_cast<uint8_t>(w[i] >> 24);
    uint32_t j = Home(HashCodes(codes, length_), size);
    while (fresh[j] != 0) j = After(j, size);
    fresh[j] = entry;
    ++filled;
  }
  table_ = std::move(fresh);
  table_size_ = size;
  table_filled_ = filled;
  table_room_ = size / 2;
  return true;
}

uint32_t Ordstribe::FindEntry(const uint8_t* codes, uint32_t hash) const {
  if (table_size_ == 0) return kNoEntry;
  const uint32_t tag = TagOf(hash);
  // The table is never more than two thirds full, so the probe meets an empty entry.
  for (uint32_t j = Home(hash, table_size_);; j = After(j, table_size_)) {
    const uint32_t entry = table_[j];
    if (entry == 0) return kNoEntry;
    if ((entry & ~kSlotMask) == tag && entry != kGone &&
        IsWordAt(SlotOf(entry) * static_cast<uint32_t>(length_), 0, codes)) {
      return j;
    }
  }
}

bool Ordstribe::Contains(const uint8_t* codes) const {
  return FindEntry(codes, HashCodes(codes, length_)) != kNoEntry;
}

bool Ordstribe::ReserveEntry() {
  if (table_filled_ + 1 <= table_room_) return true;
  // Rebuild from the live words only, dropping removed entries, at most a third full: the
  // table grows with the words actually stored (not with the preset capacity, whose cells
  // mostly stay untouched) and does not keep growing under repeated insert and remove.
  const uint64_t live = static_cast<uint64_t>(word_count_) + 1;
  return RebuildTable(static_cast<uint32_t>(std::max<uint64_t>(kMinTable, 3 * live)));
}

void Ordstribe::PutEntry(uint32_t slot, uint32_t hash) {
  uint32_t j = Home(hash, table_size_);
  while (table_[j] != 0) j = After(j, table_size_);
  table_[j] = Entry(slot, hash);
  ++table_filled_;
}

bool Ordstribe::IsWordAt(uint32_t cell, int position, const uint8_t* codes) const {
  const uint32_t* w = cells_.get() + (cell - position);
  for (int i = 0; i < length_; ++i) {
    if ((w[i] >> 24) != codes[i]) return false;
  }
  return true;
}

bool Ordstribe::MoveCells(int64_t slots) {
  uint32_t* fresh = NewCells(static_cast<size_t>(slots) * length_);
  if (fresh == nullptr) return false;
  // Links are indices into the block, so one copy moves every chain; heads stay valid. Cells
  // past the slots taken are zero in both blocks.
  std::memcpy(fresh, cells_.get(), static_cast<size_t>(next_slot_) * length_ * 4);
  cells_ = Block<uint32_t>(fresh);
  room_slots_ = slots;
  return true;
}

bool Ordstribe::Grow(Prompter& prompter) {
  const long long new_capacity = static_cast<long long>(capacity_) + increment_;
  bool grown = false;
  if (increment_ > 0 && new_capacity <= MaxCapacity(length_)) {
    // A reservation may already hold the room; then growing only raises the capacity.
    grown = new_capacity + 2 <= room_slots_ || MoveCells(new_capacity + 2);
  }
  if (!grown) {
    prompter.Show(kMemoryText, kMemoryCaption, MsgIcon::kError);
    return false;
  }
  capacity_ = static_cast<int32_t>(new_capacity);
  return true;
}

bool Ordstribe::Reserve(int more) {
  if (more <= 0 || length_ == 0) return true;
  if (!Own()) return false;
  // The capacity the strip will report after `more` insertions, at most: raised by whole
  // increments until it holds the slots taken, and never beyond what the links can address.
  const int64_t slots_needed = static_cast<int64_t>(next_slot_) - 1 + more;
  int64_t capacity = capacity_;
  if (slots_needed > capacity && increment_ > 0) {
    capacity += (slots_needed - capacity + increment_ - 1) / increment_ * increment_;
  }
  capacity = std::min<int64_t>(capacity, std::max(MaxCapacity(length_), capacity_));
  if (capacity + 2 > room_slots_ && !MoveCells(capacity + 2)) return false;
  // The word table at most two thirds full after the batch, so no insertion of it rebuilds
  // it; sized exactly, as any size will do.
  const uint64_t entries = static_cast<uint64_t>(table_filled_) + static_cast<uint64_t>(more);
  if (entries > table_room_) {
    const uint64_t live = static_cast<uint64_t>(word_count_) + static_cast<uint64_t>(more);
    const uint64_t size = std::max<uint64_t>(kMinTable, (3 * live + 1) / 2);
    if (size > (uint64_t{1} << 31) || !RebuildTable(static_cast<uint32_t>(size))) return false;
    table_room_ = static_cast<uint32_t>(size * 2 / 3);
  }
  return true;
}

bool Ordstribe::Store(const uint8_t* codes, uint32_t hash, Prompter& prompter) {
  if (!Own()) {
    prompter.Show(kMemoryText, kMemoryCaption, MsgIcon::kError);
    return false;
  }
  if (next_slot_ > capacity_ && !Grow(prompter)) return false;
  if (!ReserveEntry()) {
    prompter.Show(kMemoryText, kMemoryCaption, MsgIcon::kError);
    return false;
  }
  const uint32_t slot = static_cast<uint32_t>(next_slot_);
  const uint32_t first = slot * static_cast<uint32_t>(length_);
  ++next_slot_;
  PutEntry(slot, hash);
  uint32_t* cells = cells_.get() + first;
  const int n = length_;
  LetterSet bits[kMaxWordLength];
  for (int i = 0; i < n; ++i) {
    Chain& chain = chains_[i * kLetterCount + (codes[i] & 31)];
    cells[i] = (static_cast<uint32_t>(codes[i]) << 24) | chain.head;
    chain.head = first + static_cast<uint32_t>(i);
    ++chain.count;
    bits[i] = LetterSet{1} << (codes[i] & 31);
  }
  IndexLetters(codes, bits);
  ++word_count_;
  return true;
}

bool Ordstribe::Add(const uint8_t* codes, Prompter& prompter) {
  return Store(codes, HashCodes(codes, length_), prompter);
}

bool Ordstribe::Insert(const uint8_t* codes, Prompter& prompter) {
  EnsureChecked();
  const uint32_t hash = HashCodes(codes, length_);
  if (FindEntry(codes, hash) != kNoEntry) return true;
  return Store(codes, hash, prompter);
}

void Ordstribe::Unlink(const uint8_t* codes, Prompter& prompter) {
  if (!Own()) {
    prompter.Show(kMemoryText, kMemoryCaption, MsgIcon::kError);
    return;
  }
  bool found_somewhere = false;
  for (int i = 0; i < length_; ++i) {
    Chain& chain = chains_[i * kLetterCount + (codes[i] & 31)];
    bool unlinked = false;
    if (chain.head != 0 && IsWordAt(chain.head, i, codes)) {
      chain.head = LinkAt(chain.head);
      unlinked = true;
    } else {
      for (uint32_t cur = chain.head; cur != 0;) {
        const uint32_t next = LinkAt(cur);
        if (next == 0) break;
        if (IsWordAt(next, i, codes)) {
          cells_[cur] = (cells_[cur] & ~kMaxStripCells) | LinkAt(next);
          unlinked = true;
          break;
        }
        cur = next;
      }
    }
    if (unlinked) {
      --chain.count;
      found_somewhere = true;
    } else {
      std::string caption(reinterpret_cast<const char*>(codes), length_);
      prompter.Show(kRemoveFailedText, caption);
    }
  }
  // A word that was in no chain was never counted; keep the count equal to the words held.
  if (found_somewhere) {
    const uint32_t entry = FindEntry(codes, HashCodes(codes, length_));
    if (entry != kNoEntry) table_[entry] = kGone;
    --word_count_;
    letter_index_exact_ = false;
  }
}

void Ordstribe::IndexLetters(const uint8_t* codes) {
  LetterSet bits[kMaxWordLength];
  for (int j = 0; j < length_; ++j) bits[j] = LetterSet{1} << (codes[j] & 31);
  IndexLetters(codes, bits);
}

void Ordstribe::IndexLetters(const uint8_t* codes, const LetterSet* bits) {
  // One row of the index per position ORed with the word's letters as sets: locals and
  // restrict pointers let the compiler do the row in vector registers.
  const int n = length_;
  LetterSet* const index = pair_sets_.get();
  for (int i = 0; i < n; ++i) {
    LetterSet* __restrict row = index + (i * kLetterCount + (codes[i] & 31)) * n;
    const LetterSet* __restrict from = bits;
    for (int j = 0; j < n; ++j) row[j] |= from[j];
  }
}

void Ordstribe::Prefetch(const uint8_t* codes) const {
  if (table_size_ != 0) __builtin_prefetch(&table_[Home(HashCodes(codes, length_), table_size_)]);
}

void Ordstribe::RefreshLetterIndex() {
  if (letter_index_exact_) return;
  if (!Own()) return;  // the index stays a superset, which lookups allow for
  std::fill_n(pair_sets_.get(), static_cast<size_t>(length_) * kLetterCount * length_, 0);
  // Every stored word is on exactly one chain of position 0.
  uint8_t codes[kMaxWordLength];
  for (int letter = 0; letter < kLetterCount; ++letter) {
    for (uint32_t c = chains_[letter].head; c != 0; c = LinkAt(c)) {
      for (int i = 0; i < length_; ++i) codes[i] = CodeAt(c + i);
      IndexLetters(codes);
    }
  }
  letter_index_exact_ = true;
}

Ordstribe::Image Ordstribe::image() const {
  EnsureChecked();
  Image im;
  im.length = length_;
  im.word_count = word_count_;
  im.capacity = capacity_;
  im.increment = increment_;
  im.next_slot = next_slot_;
  im.table_size = table_size_;
  im.table_filled = table_filled_;
  im.table_room = table_room_;
  im.chains = chains_.get();
  im.pair_sets = pair_sets_.get();
  im.cells = cells_.get();  // slots from next_slot_ on are never written: zero
  im.table = table_.get();
  return im;
}

namespace {

// The rules of Ordstribe::Borrow on the counters; empty when they hold.
const char* CounterProblem(int length, const Ordstribe::Image& im) {
  if (im.length != length) return "the strip's length";
  if (im.capacity < 0 || im.capacity > MaxCapacity(length) || im.increment < 0 ||
      im.increment > MaxCapacity(length)) {
    return "the capacity";
  }
  // A change writes slot next_slot after at most one growth, inside capacity + 2 slots.
  if (im.next_slot < 1 || im.next_slot > im.capacity + 1) return "the next slot";
  if (im.word_count < 0 || im.word_count > im.next_slot - 1) return "the word count";
  if (im.table_size == 0) {
    if (im.next_slot != 1 || im.table_filled != 0 || im.table_room != 0) return "the word table";
  } else if (im.table_size < kMinTable || im.table_size > (uint32_t{1} << 31) ||
             im.table_room >= im.table_size || im.table_filled > im.table_room) {
    // Filling stops at table_room, so a probe always meets an empty entry.
    return "the word table's size";
  }
  return nullptr;
}

// Adds the cells (Image::cell_count() of them) to the sum and checks, in the same pass over
// memory, that every link points to an earlier cell of a taken slot (so chains end, and every
// word read from a member stays inside the block) and that slot 0 and the spare slot are
// empty. The sum must stand at a whole number of lanes (the chains and the letter index
// before the cells are).
bool CellsSound(const uint32_t* cells, int length, int next_slot, ImageSum* sum) {
  constexpr size_t kLanes = ImageSum::kLanes;
  const size_t len = static_cast<size_t>(length);
  const size_t taken = static_cast<size_t>(next_slot) * len;
  const size_t count = taken + len;
  uint32_t bad = 0;
  const auto one = [&](size_t c) {
    const uint32_t w = cells[c];
    sum->AddOne(w);
    if (c < len || c >= taken) {
      bad |= w;
    } else {
      const uint32_t link = w & kMaxStripCells;
      bad |= static_cast<uint32_t>(link != 0) & static_cast<uint32_t>(link - len >= c - len);
    }
  };
  // Word by word up to the first whole block of lanes past slot 0 and after the last whole
  // block inside the taken slots; whole blocks in between, without branches, so that the loop
  // runs on whole vectors (a link below len wraps round and fails the comparison as a link at
  // or past its own cell does).
  const size_t from = std::min((len + kLanes - 1) / kLanes * kLanes, taken);
  const size_t to = std::max(from, taken / kLanes * kLanes);
  for (size_t c = 0; c < from; ++c) one(c);
  // Vectors of four lanes (the compiler's vector types, on any processor): the sums, the cells
  // of a block and the links' verdicts side by side. Links stay below 2^24, so signed
  // comparisons serve.
  using Sums = uint32_t __attribute__((vector_size(16)));
  using Lanes = int32_t __attribute__((vector_size(16)));
  static_assert(kLanes == 8);
  Sums a[2];
  Sums b[2];
  std::memcpy(a, sum->a, sizeof a);
  std::memcpy(b, sum->b, sizeof b);
  Lanes lane_bad = {0, 0, 0, 0};
  const int32_t first = static_cast<int32_t>(len);
  Lanes at = {0, 1, 2, 3};
  at += static_cast<int32_t>(from);
  for (size_t c = from; c < to; c += kLanes) {
    Sums w[2];
    std::memcpy(w, cells + c, sizeof w);
    for (int h = 0; h < 2; ++h) {
      a[h] += w[h];
      b[h] += a[h];
      const Lanes link = reinterpret_cast<Lanes>(w[h] & kMaxStripCells);
      lane_bad |= (link != 0) & ((link < first) | (link >= at));
      at += 4;
    }
  }
  std::memcpy(sum->a, a, sizeof a);
  std::memcpy(sum->b, b, sizeof b);
  sum->words += to - from;
  for (int k = 0; k < 4; ++k) bad |= static_cast<uint32_t>(lane_bad[k]);
  for (size_t c = to; c < count; ++c) one(c);
  return bad == 0;
}

// Every entry of the word table is empty, removed or a taken slot's; *filled counts the
// entries that are not empty.
bool TableSound(const uint32_t* table, uint32_t size, int next_slot, uint32_t* filled) {
  const uint32_t last = static_cast<uint32_t>(next_slot) - 1;  // slots 1..last are taken
  uint32_t bad = 0;
  uint32_t count = 0;
  for (uint32_t k = 0; k < size; ++k) {
    const uint32_t entry = table[k];
    count += static_cast<uint32_t>(entry != 0);
    // SlotOf(entry) - 1 wraps round for slot 0.
    bad |= static_cast<uint32_t>(entry != 0) & static_cast<uint32_t>(entry != kGone) &
           static_cast<uint32_t>(SlotOf(entry) - 1 >= last);
  }
  *filled = count;
  return bad == 0;
}

}  // namespace

uint64_t Ordstribe::Checksum(const Image& im) {
  ImageSum sum;
  sum.Add(im.chains, im.chain_count() * sizeof(Chain) / 4);
  sum.Add(im.pair_sets, im.pair_set_count());
  sum.Add(im.cells, im.cell_count());
  sum.Add(im.table, im.table_size);
  return sum.Value();
}

bool Ordstribe::Borrow(int length, const Image& im, std::shared_ptr<const void> backing,
                       DeferredCheck check, std::string* why) {
  if (const char* problem = CounterProblem(length, im)) {
    *why = problem;
    return false;
  }
  length_ = length;
  word_count_ = im.word_count;
  capacity_ = im.capacity;
  increment_ = im.increment;
  next_slot_ = im.next_slot;
  room_slots_ = static_cast<int64_t>(im.next_slot) + 1;
  letter_index_exact_ = true;
  table_size_ = im.table_size;
  table_filled_ = im.table_filled;
  table_room_ = im.table_room;
  // Read-only memory: Own() copies it before anything is written.
  chains_ = Block<Chain>(const_cast<Chain*>(im.chains), StripBlockDeleter{true});
  pair_sets_ = Block<LetterSet>(const_cast<LetterSet*>(im.pair_sets), StripBlockDeleter{true});
  cells_ = Block<uint32_t>(const_cast<uint32_t*>(im.cells), StripBlockDeleter{true});
  table_ = Block<uint32_t>(const_cast<uint32_t*>(im.table), StripBlockDeleter{true});
  backing_ = std::move(backing);
  pending_ = std::make_unique<Pending>();
  pending_->check = std::move(check);
  return true;
}

bool Ordstribe::BlocksSound(uint64_t checksum, std::string* why) const {
  const int length = length_;
  const uint32_t taken = static_cast<uint32_t>(next_slot_) * static_cast<uint32_t>(length);
  for (int p = 0; p < length; ++p) {
    int64_t members = 0;
    for (int letter = 0; letter < kLetterCount; ++letter) {
      const Chain& chain = chains_[p * kLetterCount + letter];
      if (chain.count < 0 || (chain.head == 0) != (chain.count == 0) ||
          (chain.head != 0 &&
           (chain.head < static_cast<uint32_t>(length) || chain.head >= taken ||
            chain.head % static_cast<uint32_t>(length) != static_cast<uint32_t>(p)))) {
        *why = "a chain head";
        return false;
      }
      members += chain.count;
    }
    // Every word is on one chain of each position.
    if (members != word_count_) {
      *why = "the chain counts";
      return false;
    }
  }
  const Image im = {length_,       word_count_,      capacity_,     increment_,
                    next_slot_,    table_size_,      table_filled_, table_room_,
                    chains_.get(), pair_sets_.get(), cells_.get(),  table_.get()};
  ImageSum sum;
  sum.Add(im.chains, im.chain_count() * sizeof(Chain) / 4);
  sum.Add(im.pair_sets, im.pair_set_count());
  if (!CellsSound(im.cells, length, im.next_slot, &sum)) {
    *why = "a link";
    return false;
  }
  sum.Add(im.table, im.table_size);
  // With no more entries filled than table_room < table_size, an empty one remains.
  uint32_t filled = 0;
  if (!TableSound(im.table, im.table_size, im.next_slot, &filled)) {
    *why = "a word table entry";
    return false;
  }
  if (filled != im.table_filled) {
    *why = "the word table's fill";
    return false;
  }
  if (sum.Value() != checksum) {
    *why = "the checksum";
    return false;
  }
  return true;
}

void Ordstribe::CheckDeferred() const {
  std::call_once(pending_->once, [this] {
    // Nothing has read the strip yet (every reader waits here), so it may still change.
    auto* self = const_cast<Ordstribe*>(this);
    std::string why;
    if (!BlocksSound(pending_->check.checksum, &why)) {
      self->TakeContents(pending_->check.rebuild());
    } else if (pending_->check.passed) {
      pending_->check.passed();
    }
    pending_->done.store(true, std::memory_order_release);
  });
}

void Ordstribe::TakeContents(Ordstribe&& other) {
  length_ = other.length_;
  word_count_ = other.word_count_;
  capacity_ = other.capacity_;
  increment_ = other.increment_;
  next_slot_ = other.next_slot_;
  room_slots_ = other.room_slots_;
  letter_index_exact_ = other.letter_index_exact_;
  chains_ = std::move(other.chains_);
  cells_ = std::move(other.cells_);
  pair_sets_ = std::move(other.pair_sets_);
  table_ = std::move(other.table_);
  table_size_ = other.table_size_;
  table_filled_ = other.table_filled_;
  table_room_ = other.table_room_;
  backing_ = std::move(other.backing_);
}

bool Ordstribe::Own() {
  EnsureChecked();
  if (!backing_) {
    pending_.reset();
    return true;
  }
  const Image im = image();
  // The room every change expects: capacity + 2 slots.
  const size_t room = (static_cast<size_t>(capacity_) + 2) * static_cast<size_t>(length_);
  Block<Chain> chains(CopyBlock(im.chains, im.chain_count(), im.chain_count()));
  Block<LetterSet> pair_sets(CopyBlock(im.pair_sets, im.pair_set_count(), im.pair_set_count()));
  Block<uint32_t> cells(CopyBlock(im.cells, static_cast<size_t>(next_slot_) * length_,
                                  std::max(room, im.cell_count())));
  Block<uint32_t> table(CopyBlock(im.table, table_size_, table_size_));
  if (!chains || !pair_sets || !cells || (table_size_ != 0 && !table)) return false;
  chains_ = std::move(chains);
  pair_sets_ = std::move(pair_sets);
  cells_ = std::move(cells);
  if (table_size_ != 0) table_ = std::move(table);
  room_slots_ = static_cast<int64_t>(std::max(room, im.cell_count()) / length_);
  backing_.reset();
  pending_.reset();
  return true;
}

// ---- BogPoint ----------------------------------------------------------------------------

int BogPoint::CapacityFor(int len, int total) {
  const long long t = total;
  switch (len) {
    case 2:
      return 400;
    case 3:
      return static_cast<int>(t / 100);
    case 4:
      return static_cast<int>(3 * t / 117);
    case 5:
      return static_cast<int>(5 * t / 117);
    case 6:
      return static_cast<int>(9 * t / 117);
    case 7:
      return static_cast<int>(13 * t / 117);
    case 8:
    case 9:
      return static_cast<int>(12 * t / 117);
    case 10:
      return static_cast<int>(11 * t / 117);
    case 11:
      return static_cast<int>(9 * t / 117);
    case 12:
    case 13:
      return static_cast<int>(7 * t / 117);
    case 14:
      return static_cast<int>(5 * t / 117);
    case 15:
    case 16:
      return static_cast<int>(4 * t / 117);
    case 17:
      return static_cast<int>(3 * t / 100);
    case 18:
    case 19:
      return static_cast<int>(2 * t / 117);
    case 20:
      return static_cast<int>(t / 100);
    default:
      return len >= 21 && len <= 25 ? static_cast<int>(t / 200) : 0;
  }
}

int BogPoint::IncrementFor(int len) {
  switch (len) {
    case 2:
      return 50;
    case 3:
      return 100;
    case 7:
    case 8:
    case 9:
    case 10:
      return 1000;
    case 19:
      return 250;
    case 20:
      return 100;
    default:
      if (len >= 4 && len <= 18) return 500;
      return len >= 21 && len <= 25 ? 100 : 0;
  }
}

BogPoint::BogPoint(int total) {
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    strips_[len] = Ordstribe(len, CapacityFor(len, total), IncrementFor(len));
  }
}

int BogPoint::ChainCount(int len, int position, int letter) const {
  if (!InRange(len) || position < 0 || position >= len || letter < 0 || letter >= kLetterCount)
    return 0;
  return Checked(len).chain(position, letter).count;
}

BogPoint::Start BogPoint::FindStart(const Ordstribe& s, const uint8_t* pattern) const {
  Start st;
  int32_t best = 0;
  int32_t second = 0;
  for (int i = 0; i < s.length(); ++i) {
    if (pattern[i] == ' ') continue;
    const int32_t count = s.chain(i, pattern[i] & 31).count;
    if (st.rarest < 0 || count < best) {
      st.second = st.rarest;
      second = best;
      st.rarest = i;
      best = count;
    } else if (st.second < 0 || count < second) {
      st.second = i;
      second = count;
    }
  }
  return st;
}

bool BogPoint::PairsPossible(const Ordstribe& s, const uint8_t* pattern, int rarest) {
  const int letter = pattern[rarest] & 31;
  for (int i = 0; i < s.length(); ++i) {
    if (pattern[i] == ' ' || i == rarest) continue;
    if (((s.PairLetters(rarest, letter, i) >> (pattern[i] & 31)) & 1u) == 0) return false;
  }
  return true;
}

bool BogPoint::MatchesAt(const Ordstribe& s, const uint32_t* w, const uint8_t* pattern) {
  for (int i = 0; i < s.length(); ++i) {
    if (pattern[i] != ' ' && (w[i] >> 24) != pattern[i]) return false;
  }
  return true;
}

bool BogPoint::MatchExists(int len, const uint8_t* pattern) const {
  if (!InRange(len)) return false;
  const Ordstribe& s = Checked(len);
  bool all_fixed = true;
  for (int i = 0; i < len && all_fixed; ++i) all_fixed = pattern[i] != ' ';
  if (all_fixed) return s.Contains(pattern);
  const Start st = FindStart(s, pattern);
  if (st.rarest < 0) return s.word_count() > 0;
  if (st.second < 0) return s.chain(st.rarest, pattern[st.rarest] & 31).count > 0;
  if (!PairsPossible(s, pattern, st.rarest)) return false;
  const uint32_t* cells = s.cells();
  const int r = st.rarest;
  const int sp = st.second;
  for (uint32_t c = s.chain(r, pattern[r] & 31).head; c != 0; c = cells[c] & kMaxStripCells) {
    const uint32_t* w = cells + (c - r);
    if ((w[r] >> 24) != pattern[r] || (w[sp] >> 24) != pattern[sp]) continue;
    if (MatchesAt(s, w, pattern)) return true;
  }
  return false;
}

bool BogPoint::ContainsCodes(const uint8_t* codes, int len) const {
  return MatchExists(len, codes);
}

bool BogPoint::LettersAt(int len, CrossingQuery& q) const {
  if (!InRange(len) || q.asked < 0 || q.asked >= len) return false;
  const uint8_t* pattern = reinterpret_cast<const uint8_t*>(q.pattern);
  const int p = q.asked;
  if (q.letter != ' ') {
    q.letters |= LetterSet{1} << (static_cast<uint8_t>(q.letter) & 31);
    return MatchExists(len, pattern);
  }
  const Ordstribe& s = Checked(len);
  const uint32_t* cells = s.cells();
  const Start st = FindStart(s, pattern);
  if (st.rarest < 0) {
    bool any = false;
    for (int letter = 0; letter < kLetterCount; ++letter) {
      if (s.chain(p, letter).head != 0) {
        q.letters |= LetterSet{1} << letter;
        any = true;
      }
    }
    return any;
  }
  const int r = st.rarest;
  const uint32_t head = s.chain(r, pattern[r] & 31).head;
  if (st.second < 0) {
    if (s.letter_index_exact()) {
      q.letters |= s.PairLetters(r, pattern[r] & 31, p);
      return head != 0;
    }
    LetterSet found = 0;
    for (uint32_t c = head; c != 0; c = cells[c] & kMaxStripCells) {
      found |= LetterSet{1} << ((cells[c - r + p] >> 24) & 31);
    }
    q.letters |= found;
    return head != 0;
  }
  if (!PairsPossible(s, pattern, r)) return false;
  const int sp = st.second;
  bool any = false;
  LetterSet found = 0;
  for (uint32_t c = head; c != 0; c = cells[c] & kMaxStripCells) {
    const uint32_t* w = cells + (c - r);
    if ((w[sp] >> 24) != pattern[sp]) continue;
    if (!MatchesAt(s, w, pattern)) continue;
    found |= LetterSet{1} << ((w[p] >> 24) & 31);
    any = true;
  }
  q.letters |= found;
  return any;
}

// ---- operations on display characters and on codes ---------------------------------------

namespace {

// Converts a word through the alphabet; the buffer keeps short words off the heap.
class Converted {
 public:
  Converted(std::string_view word, const Alphabet& a, Prompter& p) {
    if (word.size() < sizeof small_) {
      len_ = a.ToCodes(word, small_, p);
      data_ = small_;
    } else {
      large_ = a.ToCodes(word, p);
      len_ = static_cast<int>(large_.size());
      data_ = reinterpret_cast<const uint8_t*>(large_.data());
    }
  }
  const uint8_t* data() const { return data_; }
  int size() const { return len_; }

 private:
  uint8_t small_[128];
  std::string large_;
  const uint8_t* data_ = nullptr;
  int len_ = 0;
};

}  // namespace

bool BogPoint::InsertCodes(const uint8_t* codes, int len, Prompter& p) {
  if (!InRange(len)) return true;
  return strips_[len].Insert(codes, p);
}

void BogPoint::Prefetch(const uint8_t* codes, int len) const {
  if (InRange(len)) strips_[len].Prefetch(codes);
}

bool BogPoint::Reserve(int len, int more) {
  return !InRange(len) || strips_[len].Reserve(more);
}

void BogPoint::RemoveCodes(const uint8_t* codes, int len, Prompter& p) {
  if (!InRange(len)) return;
  strips_[len].Unlink(codes, p);
}

void BogPoint::RefreshLetterIndex() {
  for (Ordstribe& s : strips_) s.RefreshLetterIndex();
}

void BogPoint::InsertWord(std::string_view word, const Alphabet& a, Prompter& p) {
  Converted c(word, a, p);
  InsertCodes(c.data(), c.size(), p);
}

void BogPoint::RemoveWord(std::string_view word, const Alphabet& a, Prompter& p) {
  Converted c(word, a, p);
  RemoveCodes(c.data(), c.size(), p);
}

bool BogPoint::ContainsWord(std::string_view word, const Alphabet& a, Prompter& p) const {
  Converted c(word, a, p);
  if (!InRange(c.size())) return true;
  return MatchExists(c.size(), c.data());
}

bool BogPoint::Untouched() const {
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    if (Checked(len).next_slot() != 1) return false;
  }
  return true;
}

void BogPoint::ReplaceStrip(int len, Ordstribe&& strip) {
  if (InRange(len) && strip.length() == len) strips_[len] = std::move(strip);
}

uint64_t BogPoint::ContentsFingerprint() const {
  uint64_t f = 0;
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    f = f * 1000003u + static_cast<uint64_t>(Checked(len).next_slot());
    f = f * 1000003u + static_cast<uint64_t>(Checked(len).word_count());
  }
  return f;
}

}  // namespace kq
