// Parallel generation: worker threads with their own fill engines, one lock for the output.
#include "builder/generator/run_parallel.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// A worker's keyboard: Esc once the run is to stop, so the fill ends at its next poll.
class StopKeys : public KeyPoll {
 public:
  explicit StopKeys(const std::atomic<bool>& stop) : stop_(stop) {}
  std::optional<int> TakeKey() override {
    if (stop_.load(std::memory_order_relaxed)) return keys::kEscape;
    return std::nullopt;
  }

 private:
  const std::atomic<bool>& stop_;
};

}  // namespace

uint32_t JobSeed(uint32_t seed, int job) {
  // Distinct, well-spread seeds per job; job 0 keeps the run's own seed.
  return seed ^ (0x9E3779B9u * static_cast<uint32_t>(job));
}

bool RunParallel(ParallelRunSetup& setup) {
  if (!HasWalkForRun(setup.walk, setup.prompter)) return false;
  {
    Simpelarr probe =
        setup.with_letters ? ProjectWithLetters(setup.model) : ProjectWithoutLetters(setup.model);
    probe.BuildSlots();
    if (!CheckSlotLengths(probe, setup.prompter)) return false;
  }
  LockedPrompter prompter(setup.prompter);
  RunScope scope(prompter, setup.host, setup.output_folder);
  if (!scope.Begin()) return false;

  std::atomic<bool> stop{setup.run.produced >= setup.run.target};
  std::mutex output;  // naming, writing and the run counters
  const int jobs = setup.jobs < 1 ? 1 : setup.jobs;

  auto work = [&](int job) {
    Random random(JobSeed(setup.seed, job));
    uint32_t rotation = kInitialRotation;
    FillState state;
    state.simple_menu = true;
    StopKeys keys(stop);
    FillContext context{setup.dictionary, setup.alphabet, setup.walk, setup.parameters, rotation,
                        random,           setup.clock,    keys,       prompter,         nullptr};
    FillEngine engine(context, state);
    while (!stop.load()) {
      Simpelarr grid =
          setup.with_letters ? ProjectWithLetters(setup.model) : ProjectWithoutLetters(setup.model);
      {
        std::lock_guard<std::mutex> lock(output);
        ++setup.run.tries;
        setup.run.attempt_start = setup.clock.Now();
        state.produced = setup.run.produced;
        state.tries = setup.run.tries;
        state.attempt_start = setup.run.attempt_start;
      }
      int r = engine.GenerateOnce(grid, !setup.with_letters);
      if (r <= 0) continue;  // failed, or stopped (the loop condition ends it)
      std::lock_guard<std::mutex> lock(output);
      if (stop.load() || setup.run.produced >= setup.run.target) {
        stop = true;
        break;
      }
      if (!StoreRawCrossword(setup.run, prompter, setup.host, grid)) {
        if (!AskContinue(prompter)) stop = true;
        continue;
      }
      if (setup.run.produced >= setup.run.target) stop = true;
    }
  };

  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) workers.emplace_back(work, j);
  // This thread watches the front end's keys, as the run loop does between attempts.
  while (!stop.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (setup.keys.TakeKey() && !AskContinue(prompter)) stop = true;
  }
  for (auto& w : workers) w.join();
  scope.End();
  return true;
}

}  // namespace kq
