// The fill: seeds, the depth-first search along the walk, back-jumps and the poll.
#include "builder/generator/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kq {

namespace {

constexpr char kWalkMissingText[] =
    "Vom Weg2 oben falsch genannt\nSind Sie sicher, daß es einen Weg zur Verfügung steht?";
constexpr int kPollBit = 128;

bool HasSpace(const char* text) { return std::strchr(text, ' ') != nullptr; }

// The cells of a slot as they stand in the grid (the slot's own text may be older).
std::string_view CellsOf(const Simpelarr& grid, const EtOrd& slot, std::string& buffer) {
  buffer.clear();
  for (int i = 0; i < slot.len; ++i) {
    const int x = slot.dir == OrdBase::kDown ? slot.x : slot.x + i;
    const int y = slot.dir == OrdBase::kDown ? slot.y + i : slot.y;
    if (x < 0 || y < 0 || x >= grid.width() || y >= grid.height()) break;
    buffer.push_back(grid.At(x, y));
  }
  return buffer;
}

// The jump a key asks for, 0 for a key without one.
int KeyJump(int key) {
  if (key == keys::kEscape) return kEscapeJump;
  int digit = -1;
  if (key >= keys::kDigit0 && key <= keys::kDigit0 + 9) digit = key - keys::kDigit0;
  if (key >= keys::kNumpad0 && key <= keys::kNumpad0 + 9) digit = key - keys::kNumpad0;
  if (digit < 0) return 0;
  return digit == 0 ? -20 : -2 * digit;
}

}  // namespace

FillEngine::FillEngine(const FillContext& context, FillState& state)
    : context_(context), state_(state) {}

FillEngine::~FillEngine() = default;

bool CheckSlotLengths(const Simpelarr& grid, Prompter& prompter) {
  for (const EtOrd& slot : grid.slots()) {
    if (slot.len <= kMaxFillableSlot) continue;
    bool open = false;
    for (int i = 0; i < slot.len && !open; ++i) {
      const int x = slot.dir == OrdBase::kDown ? slot.x : slot.x + i;
      const int y = slot.dir == OrdBase::kDown ? slot.y + i : slot.y;
      open = x < grid.width() && y < grid.height() && grid.At(x, y) == ' ';
    }
    if (!open) continue;
    char text[200];
    std::snprintf(text, sizeof text,
                  "Das Wort bei (%d,%d) hat %d Felder; gefüllt werden können höchstens %d",
                  slot.x, slot.y, slot.len, kMaxFillableSlot);
    prompter.Show(text, "Generieren", MsgIcon::kError);
    return false;
  }
  return true;
}

int FillEngine::GenerateOnce(Simpelarr& grid, bool seeding) {
  const Walk& walk = context_.walk;
  const auto& s = walk.seeds;
  if (seeding) {
    grid.BuildSlots();
    const size_t end = walk.End();
    if (s[0] > 0) {
      SeedLetter(grid, s[0], s[1], static_cast<uint8_t>(s[2]));
    } else if (s[0] == 0 && end > 0) {
      SeedLetter(grid, walk.stops[0].x, walk.stops[0].y, walk.stops[0].dir);
    }
    if (s[3] > 0) {
      SeedLetter(grid, s[3], s[4], static_cast<uint8_t>(s[5]));
    } else if (s[3] == 0 && end > 1) {
      SeedLetter(grid, walk.stops[1].x, walk.stops[1].y, walk.stops[1].dir);
    }
  }
  grid.BuildSlots();
  if (!CheckSlotLengths(grid, context_.prompter)) return kNoSlotJump;
  return SearchFrom(grid, 0);
}

void FillEngine::SeedLetter(Simpelarr& grid, int x, int y, uint8_t dir) {
  EtOrd* slot = grid.FindSlot(x, y, dir, context_.prompter);
  if (slot == nullptr || slot->len <= 0) return;
  const int p = context_.random.Rand() % slot->len;
  if (p < EtOrd::kMaxText && static_cast<size_t>(p) < std::strlen(slot->text) &&
      slot->text[p] == ' ') {
    slot->text[p] = context_.alphabet.RandomLetter(context_.random);
  }
  grid.WriteSlot(*slot, context_.prompter);
}

int FillEngine::SearchFrom(Simpelarr& grid, size_t index) {
  if (!letters_cache_) letters_cache_ = std::make_unique<LettersCache>();
  letters_cache_->Bind(context_.dictionary);
  crossing_slots_.Reset(grid);
  for (auto& group : slots_by_length_) group.clear();
  given_.clear();
  for (const EtOrd& slot : grid.slots()) {
    given_.push_back(!HasSpace(slot.text));
    const size_t len = slot.len > 0 ? static_cast<size_t>(slot.len) : 0;
    if (slots_by_length_.size() <= len) slots_by_length_.resize(len + 1);
    slots_by_length_[len].push_back(&slot);
  }
  return Search(grid, index);
}

bool FillEngine::IsDuplicate(const EtOrd& slot) const {
  // The same test as Simpelarr::IsDuplicate, over the slots of the same length only.
  const size_t len = slot.len > 0 ? static_cast<size_t>(slot.len) : 0;
  if (len >= slots_by_length_.size()) return false;
  const char first = slot.text[0];
  for (const EtOrd* other : slots_by_length_[len]) {
    if (other == &slot || other->text[0] != first) continue;
    if (std::strncmp(other->text, slot.text, sizeof slot.text) == 0) return true;
  }
  return false;
}

int FillEngine::Search(Simpelarr& grid, size_t index) {
  Prompter& prompter = context_.prompter;
  const std::vector<Vejstop>& stops = context_.walk.stops;
  if (index >= stops.size()) {
    prompter.Show(kWalkMissingText, "Generieren", MsgIcon::kError);
    return 0;
  }
  const Vejstop& stop = stops[index];
  if (stop.x < 0) return FilledGridIsSound(grid) ? 1 : 0;
  if (stop.x > grid.width() || stop.y < 0 || stop.y >= grid.height()) {
    prompter.Show(kWalkMissingText, "Generieren", MsgIcon::kError);
    return 0;
  }
  // A stop at x == width lies past the last column: not a clue cell; the slot lookup clamps.
  if (stop.x < grid.width() && grid.At(stop.x, stop.y) == '#') {
    char caption[40];
    std::snprintf(caption, sizeof caption, "(%d,%d)", stop.x, stop.y);
    prompter.Show("Probiert ein Wort im Suchwortfeld zu finden\nFehler im Weg", caption,
                  MsgIcon::kWarning);
    return Search(grid, index + 1);
  }

  EtOrd* slot = crossing_slots_.FindAndRead(grid, stop.x, stop.y, stop.dir, prompter);
  if (slot == nullptr) {
    prompter.Show("Kann ein Wort nicht via skafordet finden\nFehler im Weg", "Bricht ab",
                  MsgIcon::kError);
    return kNoSlotJump;
  }
  ++state_.visits;

  if (const int jump = Poll(stop, grid); jump != 0) return jump;

  if (!HasSpace(slot->text)) {
    if (IsDuplicate(*slot)) return 0;
    if (slot->len == 1 || context_.dictionary.ContainsWord(slot->text, context_.alphabet, prompter))
      return Search(grid, index + 1);
    return 0;
  }

  // Describe the slot and every crossing slot through its cells.
  package_.saved = *slot;
  query_.slot = slot;
  query_.length = slot->len;
  std::strncpy(query_.pattern, slot->text, kMaxQueryPattern);
  query_.pattern[kMaxQueryPattern] = '\0';
  const int cells = slot->len < kMaxCrossings ? slot->len : kMaxCrossings;
  for (int i = 0; i < cells; ++i) {
    if (slot->dir == OrdBase::kAcross) {
      DescribeCrossing(grid, query_, OrdBase::kDown, i, slot->x + i, slot->y, prompter,
                       &crossing_slots_);
    } else {
      DescribeCrossing(grid, query_, OrdBase::kAcross, i, slot->x, slot->y + i, prompter,
                       &crossing_slots_);
    }
  }
  const LookupContext lookup{context_.dictionary, context_.alphabet, context_.parameters,
                             context_.rotation,   context_.random,   letters_cache_.get()};
  if (!LookupCandidates(query_, package_, lookup)) return -stop.rc;

  // This level's own copy of its candidates; deeper levels refill the program package.
  if (levels_.size() <= index) levels_.resize(index + 1);
  if (!levels_[index]) levels_[index] = std::make_unique<GrepPak>(0);
  GrepPak& mine = *levels_[index];
  mine.CopyFrom(package_);
  mine.Next(slot->text, context_.alphabet);

  for (;;) {
    if (!IsDuplicate(*slot)) {
      grid.WriteSlot(*slot, prompter);
      const int e = Search(grid, index + 1);
      if (e > 0) return 1;
      if (e < 0) {
        *slot = mine.saved;
        grid.WriteSlot(*slot, prompter);
        return e + 1;
      }
    }
    if (!mine.Next(slot->text, context_.alphabet)) break;
  }
  *slot = mine.saved;
  grid.WriteSlot(*slot, prompter);
  return 0;
}

bool FillEngine::FilledGridIsSound(const Simpelarr& grid) {
  // Slots that have no stop of their own are completed by crossing words and never checked
  // on the way; a filled grid must still hold every word once and only words. Words given
  // before the search (forced words, letters of the model) need not be dictionary words, but
  // no completed slot may repeat one.
  // (Runs only at the end marker, so its allocations cost nothing measurable.)
  std::vector<std::string> given, completed;
  std::string cells;
  const std::vector<EtOrd>& slots = grid.slots();
  for (size_t k = 0; k < slots.size(); ++k) {
    const EtOrd& slot = slots[k];
    if (slot.len < 2) continue;
    CellsOf(grid, slot, cells);
    // A cell no stop reaches stays empty (a walk fault the search cannot mend).
    if (cells.find(' ') != std::string::npos) continue;
    if (k < given_.size() && given_[k]) {
      given.push_back(cells);
      continue;
    }
    if (!context_.dictionary.ContainsWord(cells, context_.alphabet, context_.prompter))
      return false;
    completed.push_back(cells);
  }
  std::sort(completed.begin(), completed.end());
  if (std::adjacent_find(completed.begin(), completed.end()) != completed.end()) return false;
  return std::none_of(given.begin(), given.end(), [&](const std::string& word) {
    return std::binary_search(completed.begin(), completed.end(), word);
  });
}

int FillEngine::Poll(const Vejstop& stop, const Simpelarr& grid) {
  ++state_.poll_counter;
  if ((state_.poll_counter & kPollBit) == 0) return 0;

  if (const std::optional<int> key = context_.keys.TakeKey()) {
    char status[128];
    std::snprintf(status, sizeof status, "Weg Nr.: %d (%d,%d) korrigieren %d          ", stop.nr,
                  stop.x, stop.y, stop.dir);
    state_.status = status;
    DrawProgress(grid);
    // After a key jump the counter stays as it is, so the next visit polls again.
    if (const int jump = KeyJump(*key); jump != 0) return jump;
  } else if (state_.simple_menu) {
    DrawProgress(grid);
  }
  return TimerJump();
}

int FillEngine::TimerJump() {
  JumpTimer& timer = state_.timer;
  const SearchParameters& p = context_.parameters;
  const uint32_t now = context_.clock.TickMs();
  int jump = 0;
  if (!timer.started) {
    timer.started = true;
    timer.last_tick = now;
  } else if (static_cast<int64_t>(now - timer.last_tick) > static_cast<int64_t>(p.jump_interval) * 1000) {
    timer.last_tick = now;
    ++timer.small_jumps;
    if (timer.small_jumps <= p.small_before_big) {
      jump = p.small_jump;
    } else {
      timer.small_jumps = 0;
      jump = p.big_jump;
    }
  }
  // A negative jump value (possible through a parameter file) would read as success.
  if (jump < 0) jump = 0;
  state_.poll_counter = jump;
  return -jump;
}

void FillEngine::DrawProgress(const Simpelarr& grid) {
  if (context_.progress != nullptr) {
    context_.progress->Draw(state_.status, grid, state_.produced, state_.tries,
                            state_.attempt_start);
  }
}

}  // namespace kq
