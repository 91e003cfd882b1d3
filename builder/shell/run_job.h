// A run as a value: the window copies what a run needs out of the application state into a
// job, a worker owns the job while the run works, and the result is applied to the
// application state afterwards, on the thread that owns it. The application state is thus
// never touched by the worker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "builder/shell/app_state.h"

namespace kq {

// What a run's body works with on the worker: the run context over the job's copies, and
// the job's forced words with their settings (the forced-word run draws into them).
struct RunWork {
  RunContext& ctx;
  ForcedWordSettings& forced_settings;
  Tvang& forced_words;
};
using RunBody = std::function<void(RunWork& work)>;

// What a run changes: copied from the application state into the job, worked on by the run,
// and handed back in its result.
struct RunChanges {
  Samling model;  // the document's model
  Walk walk;
  RunState run;
  FillState fill_state;
  uint32_t rotation = 0;
  Random random;
  ForcedWordSettings forced_settings;
  Tvang forced_words;
};

// Everything a run reads and changes, copied from the application state.
struct RunJob {
  RunBody body;
  RunChanges changes;
  // What the run only reads: the work's parameters, strategy and alphabet; the dictionary
  // fills get (read-only, shared), its scores, and the word index cache of the propagating
  // filler (thread-safe, shared with the application state).
  SearchParameters parameters;
  FillStrategy strategy = FillStrategy::kWalk;
  Alphabet alphabet;
  std::shared_ptr<const BogPoint> dictionary;
  std::shared_ptr<const WordScores> scores;
  std::shared_ptr<PropagateIndexSource> propagate_index;
  // Absolute: the folder the raw crosswords go to.
  std::string output_folder;
  bool stop_at_target = true;
};

// What a run changed, to be applied to the application state.
struct RunResult {
  RunChanges changes;
  // The run left its last crossword in the model as a new, unsaved document.
  bool model_unnamed = false;
};

// Copies what a run of body needs from app; output_folder must be absolute. GUI thread.
RunJob MakeRunJob(AppState& app, RunBody body, std::string output_folder);

// The services a run works with on the worker; all owned by the caller and safe to use from
// the worker (the clock, the key queue, a prompter that asks through the GUI thread, a host
// that passes its calls on).
struct RunServices {
  Clock& clock;
  KeyPoll& keys;
  Prompter& prompter;
  RunHost& host;
  FillProgress* progress = nullptr;
  const StopFlag* stop = nullptr;
};

// Runs the job's body on the calling thread (the worker) and answers what it changed.
RunResult ExecuteRun(RunJob job, const RunServices& services);

// Puts a run's result into app: the model (a new unsaved document when the run said so), the
// walk, the counters, the random source and the forced words. GUI thread.
void ApplyRunResult(AppState& app, RunResult result);

}  // namespace kq
