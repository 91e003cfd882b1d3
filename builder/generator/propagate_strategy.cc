// The propagate strategy and the shared source of its index.
#include "builder/generator/propagate_strategy.h"

namespace kq {

std::shared_ptr<const PropagateIndex> PropagateIndexSource::Get(
    const std::shared_ptr<const BogPoint>& dictionary,
    const std::shared_ptr<const WordScores>& scores) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!index_ || !index_->Describes(*dictionary) || index_->scores() != scores.get()) {
    index_ = std::make_shared<const PropagateIndex>(dictionary, scores);
  }
  return index_;
}

void PropagateIndexSource::Forget() {
  std::lock_guard<std::mutex> lock(mutex_);
  index_.reset();
}

PropagateStrategy::PropagateStrategy(const FillContext& context, FillState& state,
                                     PropagateIndexSource* index_source)
    : context_(context), state_(state), source_(index_source ? index_source : &own_source_) {}

const PropagateIndex& PropagateStrategy::Index() {
  std::shared_ptr<const PropagateIndex> index = source_->Get(context_.dictionary, context_.scores);
  if (index != index_ || !filler_) {
    index_ = std::move(index);
    filler_ = std::make_unique<PropagateFiller>(*index_, context_.alphabet);
  }
  return *index_;
}

bool PropagateStrategy::CanFill(const Simpelarr& grid) {
  Simpelarr probe = grid;
  probe.BuildSlots();
  if (!CheckGridFillable(probe, *context_.dictionary, context_.alphabet, context_.prompter))
    return false;
  Index();
  const std::string refusal = filler_->Refusal(grid);
  if (refusal.empty()) return true;
  context_.prompter.Show(refusal, "Generieren", MsgIcon::kError);
  return false;
}

bool PropagateStrategy::MayFill(const Simpelarr& grid) {
  Index();
  return filler_->Refusal(grid).empty();
}

FillResult PropagateStrategy::Fill(Simpelarr& grid, bool /*seeding*/) {
  Index();
  PropagateLimits limits;
  limits.keys = &context_.keys;
  limits.stop = context_.stop;
  limits.clock = &context_.clock;
  limits.time_limit_ms = time_limit_ms_;
  if (context_.progress != nullptr && state_.draw_at_every_poll) {
    // A snapshot of the decided letters, in a grid of its own: the search edits no grid.
    Simpelarr shown = grid;
    limits.on_check = [&](const PropagateFiller& filler) {
      filler.Snapshot(shown);
      ProgressSnapshot snapshot;
      snapshot.grid = GridSnapshot::Of(shown);
      snapshot.produced = state_.produced;
      snapshot.tries = state_.tries;
      snapshot.attempt_start = state_.attempt_start;
      context_.progress->Draw(snapshot);
    };
  }
  last_ = filler_->Fill(grid, context_.random, limits);
  const uint64_t visits = last_.decisions + last_.conflicts;
  state_.visits += visits;
  FillResult result{FillOutcome::kNoSolution, visits};
  switch (last_.outcome) {
    case PropagateOutcome::kFilled:
      result.outcome = FillOutcome::kFilled;
      break;
    case PropagateOutcome::kStopped:
      result.outcome = FillOutcome::kStopped;
      break;
    case PropagateOutcome::kNoFill:
    case PropagateOutcome::kRefused:
      // No attempt on this grid can succeed: say why once and let the run end.
      context_.prompter.Show(last_.message, "Generieren", MsgIcon::kError);
      result.outcome = FillOutcome::kRefused;
      break;
    case PropagateOutcome::kLimit:
      context_.prompter.Show(last_.message, "Generieren", MsgIcon::kWarning);
      result.outcome = FillOutcome::kNoSolution;
      break;
  }
  return result;
}

}  // namespace kq
