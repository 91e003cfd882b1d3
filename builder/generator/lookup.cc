// Candidate lookup: crossing descriptions, the letter sets and the bounded candidate package.
#include "builder/generator/lookup.h"

#include <algorithm>
#include <cstring>

namespace kq {

GrepPak::GrepPak(int bytes) : buffer_(static_cast<size_t>(bytes > 0 ? bytes : 0)) {
  saved.x = saved.y = saved.len = -1;
  saved.text[0] = '\0';
}

void GrepPak::Empty() {
  count_ = 0;
  read_ = 0;
  write_ = 0;
}

void GrepPak::StartCollecting(int len, const SearchParameters& p, Random& random) {
  stride_ = len + 1;
  // Never more words than the buffer holds, whatever listMax a parameter file carries.
  const int fits = static_cast<int>(buffer_.size() / static_cast<size_t>(stride_));
  limit_ = std::clamp(p.list_max, 0, fits);
  accept_percent_ = p.accept_percent;
  budget_ = p.replace_budget;
  random_ = &random;
}

Receive GrepPak::Add(const uint8_t* codes, int len) {
  if (count_ < limit_) {
    std::memcpy(buffer_.data() + write_, codes, static_cast<size_t>(len));
    buffer_[write_ + static_cast<size_t>(len)] = 0;
    write_ += static_cast<size_t>(stride_);
    ++count_;
    return Receive::kContinue;
  }
  // An empty list has nothing to replace (listMax 0 or less from a parameter file).
  if (budget_ <= 0 || count_ == 0) return Receive::kStop;
  const int r = random_->Rand() % 100;
  if (r < accept_percent_) {
    --budget_;
    const int k = random_->Rand() % count_;
    std::memcpy(buffer_.data() + static_cast<size_t>(k) * static_cast<size_t>(stride_), codes,
                static_cast<size_t>(len));
  }
  return Receive::kContinue;
}

bool GrepPak::Next(char* text, const Alphabet& alphabet) {
  if (count_ <= 0) return false;
  size_t i = 0;
  for (; read_ < buffer_.size() && buffer_[read_] != 0; ++read_) {
    text[i++] = alphabet.Display(buffer_[read_]);
  }
  text[i] = '\0';
  ++read_;  // past the zero byte
  --count_;
  return true;
}

void GrepPak::CopyFrom(const GrepPak& other) {
  const size_t used = other.write_;
  buffer_.assign(used + 5, 0);
  std::memcpy(buffer_.data(), other.buffer_.data(), used);
  count_ = other.count_;
  read_ = 0;
  write_ = used;
  stride_ = other.stride_;
  saved = other.saved;
}

void CrossingSlots::Reset(const Simpelarr& grid) {
  width_ = grid.width();
  height_ = grid.height();
  slots_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 2, nullptr);
}

EtOrd** CrossingSlots::Entry(const Simpelarr& grid, int x, int y, uint8_t dir) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || dir > OrdBase::kDown ||
      grid.width() != width_ || grid.height() != height_) {
    return nullptr;
  }
  return &slots_[(static_cast<size_t>(dir) * height_ + y) * width_ + x];
}

EtOrd* CrossingSlots::Find(Simpelarr& grid, int x, int y, uint8_t dir, Prompter& prompter) {
  EtOrd** memo = Entry(grid, x, y, dir);
  if (memo == nullptr) return grid.FindSlot(x, y, dir, prompter);
  if (*memo != nullptr) return *memo;
  EtOrd* found = grid.FindSlot(x, y, dir, prompter);
  // Only a slot that holds the cell is the same answer next time (a fall-back is not).
  if (found != nullptr && found->len > 0) {
    const bool holds = dir == OrdBase::kDown
                           ? found->x == x && y >= found->y && y < found->y + found->len
                           : found->y == y && x >= found->x && x < found->x + found->len;
    if (holds) *memo = found;
  }
  return found;
}

EtOrd* CrossingSlots::FindAndRead(Simpelarr& grid, int x, int y, uint8_t dir, Prompter& prompter) {
  EtOrd** memo = Entry(grid, x, y, dir);
  if (memo != nullptr && *memo != nullptr) {
    // Remembered, hence read at least once since Reset: start and length are the run's, and
    // the slot holds the cell, so every cell copied lies inside the grid.
    EtOrd& slot = **memo;
    const int n = slot.len < EtOrd::kMaxText ? slot.len : EtOrd::kMaxText;
    const size_t step = slot.dir == OrdBase::kDown ? static_cast<size_t>(grid.width()) : 1;
    const char* cell = &grid.At(slot.x, slot.y);
    for (int k = 0; k < n; ++k, cell += step) slot.text[k] = *cell;
    slot.text[n] = '\0';
    return &slot;
  }
  EtOrd* found = Find(grid, x, y, dir, prompter);
  if (found != nullptr) grid.ReadSlot(*found);
  return found;
}

namespace {

// Fills q from the crossing slot of direction dir through (x, y), as just read from the grid.
bool DescribeRead(CrossingQuery& q, const EtOrd& slot, uint8_t dir, int x, int y) {
  // ReadSlot keeps min(len, kMaxText) cells in text.
  const size_t n = static_cast<size_t>(slot.len < EtOrd::kMaxText ? slot.len : EtOrd::kMaxText);
  // A complete crossing needs no description; one too long for the record cannot be asked
  // (the fill refuses such grids before it starts).
  const bool open = std::memchr(slot.text, ' ', n) != nullptr;
  if (!open || n > sizeof q.pattern - 1) {
    std::memset(&q, 0, sizeof q);
    return false;
  }
  std::memcpy(q.pattern, slot.text, n + 1);
  q.length = slot.len;
  q.asked = dir == OrdBase::kDown ? y - slot.y : x - slot.x;
  q.letter = q.asked >= 0 && static_cast<size_t>(q.asked) < n ? slot.text[q.asked] : '\0';
  return true;
}

}  // namespace

bool DescribeCrossing(Simpelarr& grid, DB_Klasse& query, uint8_t dir, int i, int x, int y,
                      Prompter& prompter, CrossingSlots* memo) {
  CrossingQuery& q = query.crossings[i];
  EtOrd* found = nullptr;
  if (memo != nullptr) {
    found = memo->FindAndRead(grid, x, y, dir, prompter);
  } else {
    found = grid.FindSlot(x, y, dir, prompter);
    if (found != nullptr) grid.ReadSlot(*found);
  }
  if (found != nullptr) return DescribeRead(q, *found, dir, x, y);
  EtOrd temporary;
  temporary.x = x;
  temporary.y = y;
  temporary.dir = dir;
  temporary.len = 0;
  grid.ReadSlot(temporary);
  return DescribeRead(q, temporary, dir, x, y);
}

bool LookupCandidates(DB_Klasse& query, GrepPak& package, const LookupContext& context) {
  package.Empty();
  LetterSet sets[kMaxCrossings] = {};
  const int length = std::min(query.length, kMaxCrossings);
  for (int i = 0; i < length; ++i) {
    sets[i] = 0;
    CrossingQuery& q = query.crossings[i];
    if (q.letter != ' ') continue;
    if (q.length < 2) {
      sets[i] = kAllLetters;
      continue;
    }
    q.letters = 0;
    context.alphabet.PatternToCodes(std::string_view(q.pattern, static_cast<size_t>(q.length)),
                                    reinterpret_cast<uint8_t*>(q.pattern));
    const bool any = context.letters_cache != nullptr
                         ? context.letters_cache->LettersAt(context.dictionary, q.length, q)
                         : context.dictionary.LettersAt(q.length, q);
    if (!any) return false;
    sets[i] = q.letters;
  }
  const size_t n = std::strlen(query.pattern);
  if (n < 2) return false;
  package.StartCollecting(static_cast<int>(n), context.parameters, context.random);
  context.dictionary.ForEachMatchInSets(
      std::string_view(query.pattern, n), sets, context.alphabet, context.rotation,
      [&package](const uint8_t* codes, int len) { return package.Add(codes, len); });
  return package.count() > 0;
}

}  // namespace kq
