// The propagating filler behind the fill-strategy seam: its index shared between fills, its
// results told as the runs expect them.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "builder/generator/filler.h"
#include "builder/generator/propagate_filler.h"
#include "builder/generator/propagate_index.h"

namespace kq {

// Hands out the index of a store, made on first request and made afresh when the store has
// been replaced or changed. Shared by all fills of a run (and by the runs of a program), so
// the index is built once. Threads: any; Get is serialized.
class PropagateIndexSource {
 public:
  // With scores, the index carries them; an index made with other scores is made afresh.
  std::shared_ptr<const PropagateIndex> Get(const std::shared_ptr<const BogPoint>& dictionary,
                                            const std::shared_ptr<const WordScores>& scores = {});
  // Drops the index it keeps (and with it the store the index holds); fills that have it
  // keep theirs.
  void Forget();

 private:
  std::mutex mutex_;
  std::shared_ptr<const PropagateIndex> index_;
};

// The propagate strategy: needs no walk and no search parameters. A grid that cannot be
// filled at all (a cell in no word, an open slot longer than any word, or no fill with this
// dictionary, proved by the search) is refused after a message naming the cell or slot, so a
// run does not try it again; Esc, the digit keys and the stop flag stop it; an optional time
// limit ends it with a message naming the slots that ran out of words most often.
class PropagateStrategy : public Filler {
 public:
  // index_source may be null: the strategy then keeps an index of its own.
  PropagateStrategy(const FillContext& context, FillState& state,
                    PropagateIndexSource* index_source);

  FillStrategy strategy() const override { return FillStrategy::kPropagate; }
  bool UsesWalk() const override { return false; }
  const Alphabet* fill_alphabet() const override { return &context_.alphabet; }
  const BogPoint* fill_dictionary() const override { return context_.dictionary.get(); }
  // Sets up the grid and propagates once: false when no fill can exist.
  bool MayFill(const Simpelarr& grid) override;
  bool Ready() override { return true; }
  bool CanFill(const Simpelarr& grid) override;
  FillResult Fill(Simpelarr& grid, bool seeding) override;

  // Ends each attempt after this many milliseconds of the context's clock (0: none).
  void set_time_limit_ms(uint32_t ms) { time_limit_ms_ = ms; }
  // What the last attempt came to, with its counts and message.
  const PropagateResult& last() const { return last_; }

 private:
  const PropagateIndex& Index();

  FillContext context_;
  FillState& state_;
  PropagateIndexSource* source_;
  PropagateIndexSource own_source_;
  std::shared_ptr<const PropagateIndex> index_;
  std::unique_ptr<PropagateFiller> filler_;
  uint32_t time_limit_ms_ = 0;
  PropagateResult last_;
};

}  // namespace kq
