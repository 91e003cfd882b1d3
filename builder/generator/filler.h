// The seam between the runs and the fill strategies: what a filler reads (FillContext), what
// it keeps between attempts (FillState), what it answers (FillResult), and the factory.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/dictionary/word_scores.h"
#include "builder/generator/fill_result.h"
#include "builder/generator/progress.h"
#include "builder/generator/search_parameters.h"
#include "builder/generator/walk.h"
#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace kq {

class PropagateIndexSource;

// The ways a grid can be filled.
enum class FillStrategy {
  kWalk,       // the depth-first search along the walk, with its back-jumps (the default)
  kPropagate,  // constraint propagation over slots and cells; needs no walk
};

// "walk", "propagate".
const char* FillStrategyName(FillStrategy strategy);
// The strategy of a name as FillStrategyName gives it; false for any other text.
bool ParseFillStrategy(std::string_view name, FillStrategy* strategy);

// Stop visits between two polls of the keys, the stop flag and the timer, unless the context
// says otherwise.
constexpr int kDefaultPollInterval = 128;

// What a fill reads and calls. Everything but the dictionary is owned by the caller and must
// outlive the filler; the filler holds the dictionary itself, so a store that a template load
// replaces stays alive until the fill that uses it is gone. The dictionary, alphabet, walk
// and parameters are not changed by a fill, so several fills may share them.
// Threads: the filler calls clock, keys, prompter and progress on the thread that fills; the
// stop flag may be raised from any thread.
struct FillContext {
  std::shared_ptr<const BogPoint> dictionary;
  const Alphabet& alphabet;
  const Walk& walk;  // the walk and seeds in use (the walk strategy)
  const SearchParameters& parameters;
  uint32_t& rotation;  // the enumerations' rotation counter
  Random& random;      // every random choice: seeds, candidate refreshes
  Clock& clock;        // tick count for the timed back-jumps
  KeyPoll& keys;       // Esc and digit keys while the fill runs
  Prompter& prompter;
  FillProgress* progress = nullptr;          // may be null
  const StopFlag* stop = nullptr;            // raised: the fill ends as stopped; may be null
  int poll_interval = kDefaultPollInterval;  // a power of two; 1 polls at every visit
  // Where the propagate strategy gets its word index, so that the fills of a run (and of a
  // program) share one; null: each filler builds its own. Thread-safe; owned by the caller.
  PropagateIndexSource* propagate_index = nullptr;
  // The scores of the dictionary's words: the propagate strategy prefers higher ones when it
  // picks a word; the walk search ignores them. May be null.
  std::shared_ptr<const WordScores> scores = nullptr;
};

// The timed back-jumps' timer: set up by the first check and never reset afterwards.
struct JumpTimer {
  bool started = false;
  uint32_t last_tick = 0;  // tick count of the start or the last jump
  int small_jumps = 0;     // small jumps since the last big one
};

// Fill state that outlives one attempt (the run keeps it for the whole program run).
struct FillState {
  int poll_counter = 0;  // polls run while the poll interval's bit is set
  JumpTimer timer;
  bool draw_at_every_poll = false;  // draw the progress at every poll, not only on a key
  // Run counters shown in the progress text; kept up to date by the run.
  int produced = 0;
  int tries = 0;
  std::time_t attempt_start = 0;
  std::string status;   // the last status line drawn
  uint64_t visits = 0;  // stop visits of every attempt, for measurements
};

// A fill strategy. One filler per thread of fills; it keeps its scratch buffers between
// attempts. Threads: every call on the one thread that fills.
class Filler {
 public:
  virtual ~Filler() = default;

  virtual FillStrategy strategy() const = 0;
  // Whether the strategy fills along the walk (forced-word attempts build one for it).
  virtual bool UsesWalk() const = 0;
  // Whether the filler has what it needs before any grid is looked at. False after a message
  // (the walk strategy without a walk: "Sie müssen einen passenden Weg..." / "Noch einmal").
  virtual bool Ready() = 0;
  // Whether grids projected like this one can be filled at all: no open slot longer than the
  // dictionary's words, words in the dictionary, and what the strategy needs of the grid
  // (the walk strategy: a walk that ends, stays inside the grid and reaches every empty
  // cell). False after a message naming the fault. Runs ask this once before their first
  // attempt; Fill asks it again and answers kRefused.
  virtual bool CanFill(const Simpelarr& grid) = 0;
  // One attempt on a projected grid ('#' clue cells, letters, ' ' empty cells). When seeding,
  // plants random seed letters first. On kFilled the grid holds a finished crossword (every
  // letter cell a letter, FinishedGridIsSound); otherwise its empty cells are empty again
  // (seed letters may stay).
  virtual FillResult Fill(Simpelarr& grid, bool seeding) = 0;
  // The alphabet and dictionary the filler works with; null for a filler that has none.
  virtual const Alphabet* fill_alphabet() const { return nullptr; }
  virtual const BogPoint* fill_dictionary() const { return nullptr; }
  // A quick test, without messages, of whether a grid with some words set (the forced words)
  // may still be filled: false when it certainly cannot. The default asks, for every slot
  // with letters set and cells open, whether some word of the dictionary fits it; the
  // propagating filler checks all slots against each other.
  virtual bool MayFill(const Simpelarr& grid);
};

// Makes the filler of a strategy on context, keeping state. A strategy that is not built into
// this program gives a filler whose Ready says so ("Das Füllverfahren ... ist nicht
// verfügbar") and refuses every attempt.
std::unique_ptr<Filler> MakeFiller(FillStrategy strategy, const FillContext& context,
                                   FillState& state);

// The projection an attempt fills: clue cells '#', letter cells empty, or with their letters.
Simpelarr ProjectForFill(const Samling& model, bool with_letters);

// The checks every strategy makes of a grid before filling it (the slot-length probe):
// false, after a message, when an open slot is longer than kMaxFillableSlot cells, or when the
// grid has an empty cell and the dictionary holds no word at all, or when a letter cell holds
// a character that is no letter of the alphabet.
bool CheckGridFillable(const Simpelarr& grid, const BogPoint& dictionary, const Alphabet& alphabet,
                       Prompter& prompter);

// The longest slot a fill can fill while it still has empty cells.
constexpr int kMaxFillableSlot = kMaxWordLength;

}  // namespace kq
