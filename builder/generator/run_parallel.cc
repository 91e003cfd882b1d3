// Parallel generation: worker threads with their own fillers, one lock for the output.
#include "builder/generator/run_parallel.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "builder/generator/propagate_strategy.h"

namespace kq {
namespace {

// Shows one message at a time for all threads.
class LockedPrompter : public Prompter {
 public:
  explicit LockedPrompter(Prompter& inner) : inner_(inner) {}
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return inner_.Show(text, caption, icon, buttons);
  }

 private:
  Prompter& inner_;
  std::mutex mutex_;
};

}  // namespace

uint32_t JobSeed(uint32_t seed, int job) {
  // Distinct, well-spread seeds per job; job 0 keeps the run's own seed.
  return seed ^ (0x9E3779B9u * static_cast<uint32_t>(job));
}

bool RunParallel(ParallelRunSetup& setup) {
  LockedPrompter prompter(setup.prompter);
  // One word index for every worker of the propagate strategy, built once.
  PropagateIndexSource index_source;
  // A fill context on the shared work, with one thread's own sources.
  auto context_of = [&](Random& random, uint32_t& rotation, KeyPoll& keys, const StopFlag* stop) {
    return FillContext{.dictionary = setup.dictionary,
                       .alphabet = setup.alphabet,
                       .walk = setup.walk,
                       .parameters = setup.parameters,
                       .rotation = rotation,
                       .random = random,
                       .clock = setup.clock,
                       .keys = keys,
                       .prompter = prompter,
                       .stop = stop,
                       .propagate_index = &index_source,
                       .scores = setup.scores};
  };
  {
    Random random(setup.seed);
    uint32_t rotation = kInitialRotation;
    NoKeys no_keys;
    FillState state;
    const FillContext probe = context_of(random, rotation, no_keys, nullptr);
    if (!CanRun(*MakeFiller(setup.strategy, probe, state), setup.model, setup.with_letters)) {
      return false;
    }
  }
  RunScope scope(prompter, setup.host, setup.run, setup.output_folder);
  if (!scope.Begin()) return false;

  // Ends every worker's fill at its next poll and every worker's loop.
  StopFlag stop;
  if (setup.run.produced >= setup.run.target) stop.Raise();
  std::mutex output;  // naming, writing and the run counters
  const int jobs = setup.jobs < 1 ? 1 : setup.jobs;

  auto work = [&](int job) {
    Random random(JobSeed(setup.seed, job));
    uint32_t rotation = kInitialRotation;
    FillState state;
    state.draw_at_every_poll = true;
    NoKeys no_keys;  // the calling thread reads the front end's keys
    const FillContext context = context_of(random, rotation, no_keys, &stop);
    std::unique_ptr<Filler> filler = MakeFiller(setup.strategy, context, state);
    while (!stop.raised()) {
      Simpelarr grid = ProjectForFill(setup.model, setup.with_letters);
      {
        std::lock_guard<std::mutex> lock(output);
        ++setup.run.tries;
        setup.run.attempt_start = setup.clock.Now();
        state.produced = setup.run.produced;
        state.tries = setup.run.tries;
        state.attempt_start = setup.run.attempt_start;
      }
      const FillResult r = filler->Fill(grid, !setup.with_letters);
      if (r.refused()) stop.Raise();
      if (!r.filled()) continue;  // failed, stopped or refused: the loop condition decides
      std::lock_guard<std::mutex> lock(output);
      if (stop.raised() || setup.run.produced >= setup.run.target) {
        stop.Raise();
        break;
      }
      if (!StoreRawCrossword(setup.run, setup.output_folder, prompter, setup.host, grid)) {
        if (!AskContinue(prompter)) stop.Raise();
        continue;
      }
      if (setup.run.produced >= setup.run.target) stop.Raise();
    }
  };

  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) workers.emplace_back(work, j);
  // This thread watches the front end's keys and stop flag, as the run loop does between
  // attempts.
  while (!stop.raised()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (setup.stop != nullptr && setup.stop->raised()) stop.Raise();
    if (setup.keys.TakeKey() && !AskContinue(prompter)) stop.Raise();
  }
  for (auto& w : workers) w.join();
  scope.End();
  return true;
}

}  // namespace kq
