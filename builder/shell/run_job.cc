// Runs as values: the job copied from the application state, its execution on a worker and
// the result put back.
#include "builder/shell/run_job.h"

#include <utility>

namespace kq {
namespace {

// Passes every call on to the front end's host, except the model's new state: the run's
// model is the job's copy, so that the result carries it to the document.
class ResultHost : public ForwardingRunHost {
 public:
  ResultHost(RunHost& inner, bool& model_unnamed)
      : ForwardingRunHost(inner), model_unnamed_(model_unnamed) {}
  void MarkModifiedUnnamed() override { model_unnamed_ = true; }

 private:
  bool& model_unnamed_;
};

}  // namespace

RunJob MakeRunJob(AppState& app, RunBody body, std::string output_folder) {
  LoadedWork& w = app.work();
  return RunJob{.body = std::move(body),
                .changes = {.model = app.document().model(),
                            .walk = w.walk(),
                            .run = w.run(),
                            .fill_state = w.fill_state(),
                            .rotation = w.rotation(),
                            .random = w.random(),
                            .forced_settings = app.config().forced_word_settings(),
                            .forced_words = w.forced_words()},
                .parameters = w.parameters(),
                .strategy = w.strategy(),
                .alphabet = w.alphabet(),
                .dictionary = w.FillDictionary(),
                .scores = w.scores(),
                .propagate_index = w.shared_propagate_index(),
                .output_folder = std::move(output_folder),
                .stop_at_target = app.modes().simple_menu};
}

RunResult ExecuteRun(RunJob job, const RunServices& services) {
  RunChanges& c = job.changes;
  bool model_unnamed = false;
  {
    const FillContext context{.dictionary = job.dictionary,
                              .alphabet = job.alphabet,
                              .walk = c.walk,
                              .parameters = job.parameters,
                              .rotation = c.rotation,
                              .random = c.random,
                              .clock = services.clock,
                              .keys = services.keys,
                              .prompter = services.prompter,
                              .progress = services.progress,
                              .stop = services.stop,
                              .propagate_index = job.propagate_index.get(),
                              .scores = job.scores};
    std::unique_ptr<Filler> filler = MakeFiller(job.strategy, context, c.fill_state);
    ResultHost host(services.host, model_unnamed);
    RunContext ctx{.filler = *filler,
                   .walk = c.walk,
                   .fill_state = c.fill_state,
                   .run = c.run,
                   .model = c.model,
                   .random = c.random,
                   .clock = services.clock,
                   .keys = services.keys,
                   .prompter = services.prompter,
                   .host = host,
                   .output_folder = job.output_folder,
                   .stop_at_target = job.stop_at_target,
                   .stop = services.stop};
    RunWork work{ctx, c.forced_settings, c.forced_words};
    if (job.body) job.body(work);
  }
  return RunResult{.changes = std::move(c), .model_unnamed = model_unnamed};
}

void ApplyRunResult(AppState& app, RunResult result) {
  RunChanges& c = result.changes;
  LoadedWork& w = app.work();
  app.document().model() = std::move(c.model);
  w.walk() = std::move(c.walk);
  w.run() = std::move(c.run);
  w.fill_state() = std::move(c.fill_state);
  w.rotation() = c.rotation;
  w.random() = c.random;
  app.config().forced_word_settings() = std::move(c.forced_settings);
  w.forced_words() = std::move(c.forced_words);
  if (result.model_unnamed) app.document().MarkModifiedUnnamed();
}

}  // namespace kq
