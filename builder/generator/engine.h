// The walk strategy: a depth-first search along the walk that fills a character grid with
// words, with the walk's back-jump counts, timed back-jumps and the user's digit keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "builder/generator/filler.h"
#include "builder/generator/lookup.h"
#include "builder/generator/lookup_cache.h"
#include "builder/generator/propagate_index.h"

namespace kq {

// The most stops a walk may have before its end marker. The search goes one level deeper per
// stop, so a longer walk is refused before the search rather than exhausting the stack; a
// useful walk has about one stop per slot.
constexpr size_t kMaxWalkStops = 4000;

// One walk filler per thread of fills (Filler's thread contract). It keeps its scratch
// buffers between attempts.
class FillEngine : public Filler {
 public:
  FillEngine(const FillContext& context, FillState& state);
  ~FillEngine() override;
  FillEngine(const FillEngine&) = delete;
  FillEngine& operator=(const FillEngine&) = delete;

  FillStrategy strategy() const override { return FillStrategy::kWalk; }
  bool UsesWalk() const override { return true; }
  const Alphabet* fill_alphabet() const override { return &context_.alphabet; }
  const BogPoint* fill_dictionary() const override { return context_.dictionary.get(); }
  // The slot patterns' test, then a proof by propagating letters between the slots (its word
  // index is built at the first call), so that forced words that leave no fill are seen
  // before a search along the walk that could never end.
  bool MayFill(const Simpelarr& grid) override;
  // Without a walk shows "Sie müssen einen passenden Weg..." / "Noch einmal".
  bool Ready() override;
  // CheckGridFillable, then the walk: an end marker ("Vom Weg2 oben falsch genannt..." /
  // "Generieren" without one, or for a stop outside the grid), at most kMaxWalkStops stops,
  // a slot for every stop ("Kann ein Wort nicht via skafordet finden..." / "Bricht ab"), and
  // every empty cell in the slot of some stop.
  bool CanFill(const Simpelarr& grid) override;
  // One attempt (GenerateOnce): when seeding, plants the walk's seed letters first, then
  // searches from the first stop. Stopped when Esc is read or the stop flag is raised.
  FillResult Fill(Simpelarr& grid, bool seeding) override;

  // Plants one random letter at a random position of the slot of dir through (x, y), when
  // that position is empty. Requires the grid's slot list to be built.
  void SeedLetter(Simpelarr& grid, int x, int y, uint8_t dir);

 private:
  // Search levels answer 1 (filled to the end marker), 0 (this level failed; the caller tries
  // its next candidate) or a back-jump -k (k levels give up their slot).
  int SearchFrom(Simpelarr& grid, size_t stop);
  int Search(Simpelarr& grid, size_t stop);
  int Poll(const Vejstop& stop, const Simpelarr& grid);
  int TimerJump();
  void DrawProgress(const Simpelarr& grid);
  bool IsDuplicate(const EtOrd& slot) const;
  const BogPoint& dictionary() const { return *context_.dictionary; }

  // --- What the search reads and keeps ---
  FillContext context_;                          // holds the dictionary alive
  std::unique_ptr<PropagateIndex> proof_index_;  // for MayFill; built when first needed
  FillState& state_;                             // lasting state: poll counter, timer, counters
  // --- Scratch of one attempt ---
  DB_Klasse query_;                              // the candidate query of the current level
  GrepPak package_;                              // the shared candidate package
  std::unique_ptr<LettersCache> letters_cache_;  // made at the first search
  CrossingSlots crossing_slots_;                 // the stops' and crossings' slots; reset
                                                 // whenever a search starts
  // The grid's slots grouped by length, for the duplicate test; rebuilt whenever a search
  // starts (the list does not change during a search, only the slots' texts do).
  std::vector<std::vector<const EtOrd*>> slots_by_length_;
  std::vector<bool> given_;  // per slot: complete when the search started
  // Per recursion level, its own copy of the candidates (grown as deep as the walk).
  std::vector<std::unique_ptr<GrepPak>> levels_;
  // --- How the attempt ends ---
  bool stopped_ = false;  // Esc or the stop flag: every level gives up at once
  bool refused_ = false;  // a stop without a slot
  uint64_t attempt_visits_ = 0;
};

}  // namespace kq
