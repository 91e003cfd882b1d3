// The fill: a depth-first search along the walk that fills a character grid with words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/generator/lookup.h"
#include "builder/generator/progress.h"
#include "builder/generator/search_parameters.h"
#include "builder/generator/walk.h"
#include "builder/model/simpelarr.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq {

// Results of a search level and of GenerateOnce beyond 1 (filled) and 0 (no solution).
constexpr int kEscapeJump = -10000;    // Esc: the attempt ends (GenerateOnce answers < -200)
constexpr int kNoSlotJump = -100;      // a stop's slot could not be found, or the grid has a
                                       // slot too long to fill: the attempt is refused
// The longest slot the fill can fill while it still has empty cells.
constexpr int kMaxFillableSlot = kMaxWordLength;

// What a fill reads and calls. Everything is owned by the caller; the dictionary, alphabet,
// walk and parameters are not changed by the fill, so several fills may share them.
struct FillContext {
  const BogPoint& dictionary;
  const Alphabet& alphabet;
  const Walk& walk;                    // the walk and seeds in use
  const SearchParameters& parameters;
  uint32_t& rotation;                  // the enumerations' rotation counter
  Random& random;                      // every random choice: seeds, candidate refreshes
  Clock& clock;                        // tick count for the timed back-jumps
  KeyPoll& keys;                       // Esc and digit keys while the fill runs
  Prompter& prompter;
  FillProgress* progress = nullptr;    // may be null
};

// The timed back-jumps' timer: set up by the first check and never reset afterwards.
struct JumpTimer {
  bool started = false;
  uint32_t last_tick = 0;  // tick count of the start or the last jump
  int small_jumps = 0;     // small jumps since the last big one
};

// Search state that outlives one attempt (the run keeps it for the whole program run).
struct FillState {
  int poll_counter = 0;         // polls run while bit 7 is set: once in 128 stop visits
  JumpTimer timer;
  bool simple_menu = false;     // draw the progress at every poll, not only on a key
  // Run counters shown in the progress text; kept up to date by the run.
  int produced = 0;
  int tries = 0;
  std::time_t attempt_start = 0;
  std::string status;           // the last status line drawn
  uint64_t visits = 0;          // stop visits, for measurements
};

// One fill engine per thread of fills. It keeps its scratch buffers between attempts.
class FillEngine {
 public:
  FillEngine(const FillContext& context, FillState& state);
  ~FillEngine();
  FillEngine(const FillEngine&) = delete;
  FillEngine& operator=(const FillEngine&) = delete;

  // One attempt on a projected grid. When seeding, plants the walk's seed letters first.
  // Answers > 0 when the grid holds a filled crossword, 0 when there is no solution from
  // these seeds, < 0 when interrupted (Esc: < -200) or refused (kNoSlotJump, after a message,
  // for a slot longer than kMaxFillableSlot cells that still has an empty cell).
  int GenerateOnce(Simpelarr& grid, bool seeding);

  // Plants one random letter at a random position of the slot of dir through (x, y), when
  // that position is empty. Requires the grid's slot list to be built.
  void SeedLetter(Simpelarr& grid, int x, int y, uint8_t dir);

  // One search level for the stop at index `stop` of the walk; recursive. Requires the grid's
  // slot list to be built. Answers 1, 0 or a back-jump -k (k levels are abandoned).
  int SearchFrom(Simpelarr& grid, size_t stop);

 private:
  int Search(Simpelarr& grid, size_t stop);
  // At the end marker: every complete run of two or more cells that the search completed is
  // a word, and none twice. Slots complete before the search (forced words, letters of the
  // model) stand as they were given.
  bool FilledGridIsSound(const Simpelarr& grid);
  int Poll(const Vejstop& stop, const Simpelarr& grid);
  int TimerJump();
  void DrawProgress(const Simpelarr& grid);

  FillContext context_;
  FillState& state_;
  DB_Klasse query_;
  GrepPak package_;
  std::unique_ptr<LettersCache> letters_cache_;  // made at the first search
  CrossingSlots crossing_slots_;                 // the stops' and crossings' slots; reset
                                                 // whenever a search starts
  // The grid's slots grouped by length, for the duplicate test; rebuilt whenever a search
  // starts (the list does not change during a search, only the slots' texts do).
  std::vector<std::vector<const EtOrd*>> slots_by_length_;
  // Per slot (slot-list order): complete when the search started.
  std::vector<bool> given_;
  bool IsDuplicate(const EtOrd& slot) const;
  // Per recursion level, its own copy of the candidates (grown as deep as the walk).
  std::vector<std::unique_ptr<GrepPak>> levels_;
  size_t depth_ = 0;
};

// Shows a message and answers false when the grid has a slot longer than kMaxFillableSlot
// cells with an empty cell (the query and the dictionary cannot hold it).
bool CheckSlotLengths(const Simpelarr& grid, Prompter& prompter);

}  // namespace kq
