// The walk strategy: walk checks, seeds, the depth-first search, back-jumps and the poll.
#include "builder/generator/engine.h"

#include <cstdio>
#include <cstring>

#include "builder/generator/finished_grid.h"
#include "builder/generator/propagate_filler.h"

namespace kq {

namespace {

constexpr char kWalkMissingText[] =
    "Vom Weg2 oben falsch genannt\nSind Sie sicher, daß es einen Weg zur Verfügung steht?";
constexpr char kNoSlotText[] = "Kann ein Wort nicht via skafordet finden\nFehler im Weg";
// The level result that carries a stop upwards; its value is never read as anything else.
constexpr int kStopJump = -10000;
// The level result of a stop without a slot.
constexpr int kNoSlotJump = -100;

bool HasSpace(const char* text) {
  return std::strchr(text, ' ') != nullptr;
}

// The jump a key asks for, 0 for a key without one (Esc is handled before).
int KeyJump(int key) {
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

bool FillEngine::Ready() {
  if (!context_.walk.empty()) return true;
  context_.prompter.Show(
      "Sie müssen einen passenden Weg\n Durch das Rätsel holen oder schaffen\nBevor Sie "
      "autogenerieren können",
      "Noch einmal");
  return false;
}

bool FillEngine::MayFill(const Simpelarr& grid) {
  if (!Filler::MayFill(grid)) return false;
  if (!proof_index_) proof_index_ = std::make_unique<PropagateIndex>(context_.dictionary);
  PropagateFiller proof(*proof_index_, context_.alphabet);
  return proof.Refusal(grid).empty();
}

bool FillEngine::CanFill(const Simpelarr& projected) {
  Prompter& prompter = context_.prompter;
  Simpelarr grid = projected;
  grid.BuildSlots();
  if (!CheckGridFillable(grid, dictionary(), context_.alphabet, prompter)) return false;

  const Walk& walk = context_.walk;
  const size_t end = walk.End();
  if (end >= walk.stops.size()) {
    prompter.Show(kWalkMissingText, "Generieren", MsgIcon::kError);
    return false;
  }
  if (end > kMaxWalkStops) {
    char text[160];
    std::snprintf(text, sizeof text, "Der Weg hat %zu Stationen; erlaubt sind höchstens %zu", end,
                  kMaxWalkStops);
    prompter.Show(text, "Generieren", MsgIcon::kError);
    return false;
  }
  // Which cells the stops' slots reach; every empty cell must be one of them, or the search
  // could never fill it.
  std::vector<bool> reached(static_cast<size_t>(grid.width()) * grid.height(), false);
  // The stops' slots are looked up as the search will; the search shows the mismatch message
  // itself when it gets there.
  SilentPrompter quiet;
  for (size_t i = 0; i < end; ++i) {
    const Vejstop& stop = walk.stops[i];
    if (stop.x > grid.width() || stop.y < 0 || stop.y >= grid.height()) {
      prompter.Show(kWalkMissingText, "Generieren", MsgIcon::kError);
      return false;
    }
    if (stop.x < grid.width() && grid.At(stop.x, stop.y) == '#') continue;  // skipped
    const EtOrd* slot = grid.FindSlot(stop.x, stop.y, stop.dir, quiet);
    if (slot == nullptr) {
      prompter.Show(kNoSlotText, "Bricht ab", MsgIcon::kError);
      return false;
    }
    for (int k = 0; k < slot->len; ++k) {
      const int x = slot->dir == OrdBase::kDown ? slot->x : slot->x + k;
      const int y = slot->dir == OrdBase::kDown ? slot->y + k : slot->y;
      if (x < grid.width() && y < grid.height()) {
        reached[static_cast<size_t>(y) * grid.width() + x] = true;
      }
    }
  }
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (grid.At(x, y) != ' ' || reached[static_cast<size_t>(y) * grid.width() + x]) continue;
      char text[160];
      std::snprintf(text, sizeof text, "Der Weg erreicht das Feld (%d,%d) nicht\nFehler im Weg", x,
                    y);
      prompter.Show(text, "Generieren", MsgIcon::kError);
      return false;
    }
  }
  return true;
}

FillResult FillEngine::Fill(Simpelarr& grid, bool seeding) {
  stopped_ = false;
  refused_ = false;
  attempt_visits_ = 0;
  if (!CanFill(grid)) return FillResult{FillOutcome::kRefused, 0};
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
  const int level = SearchFrom(grid, 0);
  FillResult result;
  result.visits = attempt_visits_;
  // What happened decides, not the number: a timed or key jump that went past the first stop
  // is no stop, and a stop unwinds every level whatever the walk's depth.
  if (stopped_) {
    result.outcome = FillOutcome::kStopped;
  } else if (level > 0) {
    result.outcome = FillOutcome::kFilled;
  } else if (refused_) {
    result.outcome = FillOutcome::kRefused;
  } else {
    result.outcome = FillOutcome::kNoSolution;
  }
  return result;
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
  letters_cache_->Bind(dictionary());
  crossing_slots_.Reset(grid);
  for (auto& group : slots_by_length_) group.clear();
  given_ = CompleteSlots(grid);
  for (const EtOrd& slot : grid.slots()) {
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
  if (stop.x < 0) {
    return FinishedGridIsSound(grid, given_, dictionary(), context_.alphabet, prompter) ? 1 : 0;
  }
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
    prompter.Show(kNoSlotText, "Bricht ab", MsgIcon::kError);
    refused_ = true;
    return kNoSlotJump;
  }
  ++state_.visits;
  ++attempt_visits_;

  if (const int jump = Poll(stop, grid); jump != 0) return jump;

  if (!HasSpace(slot->text)) {
    if (IsDuplicate(*slot)) return 0;
    if (slot->len == 1 || dictionary().ContainsWord(slot->text, context_.alphabet, prompter))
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
  const LookupContext lookup{dictionary(),      context_.alphabet, context_.parameters,
                             context_.rotation, context_.random,   letters_cache_.get()};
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
      if (stopped_) {
        *slot = mine.saved;
        grid.WriteSlot(*slot, prompter);
        return kStopJump;
      }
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

int FillEngine::Poll(const Vejstop& stop, const Simpelarr& grid) {
  ++state_.poll_counter;
  if ((state_.poll_counter & context_.poll_interval) == 0) return 0;

  if (context_.stop != nullptr && context_.stop->raised()) {
    stopped_ = true;
    return kStopJump;
  }
  if (const std::optional<int> key = context_.keys.TakeKey()) {
    char status[128];
    std::snprintf(status, sizeof status, "Weg Nr.: %d (%d,%d) korrigieren %d          ", stop.nr,
                  stop.x, stop.y, stop.dir);
    state_.status = status;
    DrawProgress(grid);
    // After a key jump the counter stays as it is, so the next visit polls again.
    if (*key == keys::kEscape) {
      stopped_ = true;
      return kStopJump;
    }
    if (const int jump = KeyJump(*key); jump != 0) return jump;
  } else if (state_.draw_at_every_poll) {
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
  } else if (static_cast<int64_t>(now - timer.last_tick) >
             static_cast<int64_t>(p.jump_interval) * 1000) {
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
  if (context_.progress == nullptr) return;
  ProgressSnapshot snapshot;
  snapshot.status = state_.status;
  snapshot.grid = GridSnapshot::Of(grid);
  snapshot.produced = state_.produced;
  snapshot.tries = state_.tries;
  snapshot.attempt_start = state_.attempt_start;
  context_.progress->Draw(snapshot);
}

}  // namespace kq
