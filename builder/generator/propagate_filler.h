// The propagating filler: arc consistency between slots and cells over word bitsets, the
// slot with the fewest words per conflict weight next, two-way branching, Luby restarts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/generator/propagate_index.h"
#include "builder/model/simpelarr.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/random.h"

namespace kq {

// How a fill ended.
enum class PropagateOutcome {
  kFilled,   // the grid holds a complete crossword
  kNoFill,   // proved: no fill exists with this store (message names the slot)
  kLimit,    // the time or conflict budget ran out (message names the slots that ran dry)
  kStopped,  // Esc, a digit key or the stop flag
  kRefused,  // the grid cannot be filled by any strategy (message says why)
};

struct PropagateResult {
  PropagateOutcome outcome = PropagateOutcome::kNoFill;
  std::string message;  // German, for the user; empty when filled or stopped
  uint64_t decisions = 0;
  uint64_t conflicts = 0;
  uint64_t restarts = 0;
};

class PropagateFiller;

// Where a fill looks to know when to end early. Everything is optional.
struct PropagateLimits {
  KeyPoll* keys = nullptr;         // Esc and the digit keys stop the fill
  const StopFlag* stop = nullptr;  // raised by another thread: stop
  Clock* clock = nullptr;          // for time_limit_ms
  uint32_t time_limit_ms = 0;      // 0: none
  uint64_t conflict_limit = 0;     // 0: none
  // Called at every look at the limits (every few dozen decisions) with the filler, whose
  // Snapshot shows where the search stands; may be empty.
  std::function<void(const PropagateFiller&)> on_check;
};

// One filler per thread; it keeps its buffers between fills (no allocation during a search
// once they have grown for a grid). The index and alphabet are shared read-only.
//
// Rules of a fill: every run of two or more letter cells becomes a word of the index, no
// word twice. Runs that are complete before the fill (forced words, the model's letters)
// stand as given and need not be words, but no other run may repeat them. Letters standing
// in the grid are kept. Same grid, same index and same random sequence: same crossword.
class PropagateFiller {
 public:
  PropagateFiller(const PropagateIndex& index, const Alphabet& alphabet);
  PropagateFiller(const PropagateFiller&) = delete;
  PropagateFiller& operator=(const PropagateFiller&) = delete;

  // Fills the empty cells of the grid. On kFilled the grid holds the crossword; otherwise it
  // is unchanged. Refuses (kRefused) a grid with an empty cell that lies in no run of two or
  // more cells, or an open run longer than the longest word.
  PropagateResult Fill(Simpelarr& grid, Random& random, const PropagateLimits& limits);

  // Why no fill of this grid can succeed, as Fill would say it without searching (a refused
  // grid, or a slot that no word fits once the given letters are propagated); empty when
  // nothing is known against it.
  std::string Refusal(const Simpelarr& grid);
  // After a Refusal or Fill that proved that no fill exists: the first cell (x, y) of the slot
  // whose words ran out; false when the last answer was no such proof.
  bool WipedCell(int* x, int* y) const;

  // While a fill runs (from on_check): the grid as given, with the cells whose letter is
  // decided by now filled in. REQUIRES: grid has the size of the grid being filled.
  void Snapshot(Simpelarr& grid) const;

 private:
  // ---- one open run (a variable) ----
  struct Slot {
    int x, y, dir, len;                // first cell (0-based), direction, length
    int cells[kMaxWordLength];         // cell index of each position
    int cross[kMaxWordLength];         // crossing open slot through each position, or -1
    int8_t cross_pos[kMaxWordLength];  // its position there
    const PropagateIndex::Strip* strip;
    uint32_t dom;          // first block of the domain in dom_
    int lo, hi;            // blocks outside [lo, hi) are zero
    int count;             // words in the domain
    uint32_t seen;         // first entry in seen_: the cell masks the domain reflects
    uint32_t dirty;        // positions whose cell lost letters since the last revision
    bool queued, recheck;  // in the queue; recompute every position's supports
    uint64_t stamp;        // level instance at which it was last saved
    double weight;         // conflicts it took part in (kept across restarts)
  };

  // ---- trail entries ----
  struct SlotSave {
    int slot, lo, hi, count;
    uint64_t stamp;
    uint32_t blocks_at;  // its blocks [lo, hi) then its seen masks in saved_blocks_
  };
  struct CellSave {
    int cell;
    uint32_t mask;
  };
  struct Given {
    int len;
    uint8_t letters[kMaxWordLength];
  };
  struct Level {
    int slot, word;
    size_t slot_mark, block_mark, cell_mark;
    uint64_t instance;
  };

  bool Setup(const Simpelarr& grid, PropagateResult& result);
  bool Propagate();
  bool Revise(int s);
  void Enqueue(int s);
  void SaveSlot(Slot& s);
  void SetCell(int cell, uint32_t mask);
  void UndoTo(const Level& level);
  void UndoAll();
  void Assign(int s, int word);
  void Refute(int s, int word);
  void RemoveDuplicates(int s);
  int SelectSlot() const;
  int ChooseValue(int s, Random& random);
  bool ShouldStop(const PropagateLimits& limits, uint32_t start, PropagateResult& result);
  void WriteSolution(Simpelarr& grid) const;
  std::string Describe(int s) const;
  std::string NoFillText() const;
  std::string Pattern(int s) const;

  const PropagateIndex& index_;
  const Alphabet& alphabet_;

  // ---- the grid ----
  int width_ = 0, height_ = 0;
  std::vector<char> initial_;                // per cell: the grid as given
  std::vector<uint32_t> mask_;               // per cell: letters still possible (0 for '#')
  std::vector<int> across_, down_;           // per cell: its open slot of each direction, or -1
  std::vector<uint8_t> covered_;             // per cell: runs of two or more cells through it
  std::vector<Given> given_;                 // complete runs, by their letters
  std::vector<Slot> slots_;                  // open runs
  std::vector<std::vector<int>> by_length_;  // open slots per length

  // ---- domains and trail ----
  std::vector<uint64_t> dom_;      // every slot's domain blocks
  std::vector<uint32_t> seen_;     // per slot and position
  std::vector<int> residue_;       // per slot, position and letter: block of a support
  std::vector<uint64_t> scratch_;  // one domain's blocks
  std::vector<SlotSave> slot_trail_;
  std::vector<uint64_t> saved_blocks_;
  std::vector<CellSave> cell_trail_;
  std::vector<Level> levels_;
  uint64_t instance_ = 0;  // the current level's instance (0: root, never undone)
  uint64_t next_instance_ = 0;

  // ---- propagation queue ----
  std::vector<int> queue_;  // ring of slot numbers
  size_t head_ = 0, tail_ = 0;
  int wiped_ = -1;  // the slot whose domain ran empty last

  // ---- value choice ----
  std::vector<int> sample_;
  int score_cache_[kMaxWordLength][kLetterCount];
  uint32_t score_stamp_[kMaxWordLength][kLetterCount];
  uint32_t score_round_ = 0;
};

}  // namespace kq
