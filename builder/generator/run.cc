// Generation attempts and runs.
#include "builder/generator/run.h"

#include <optional>

#include "builder/generator/raw_crossword.h"
#include "platform/cp1252.h"
#include "platform/file_info.h"

namespace kq {
namespace {

constexpr int kFolderWarning = 600;

// The output folder as the system names it (absolute, links resolved), as a raw crossword's
// full path carries it.
std::string FullFolder(const std::string& folder) {
  if (auto full = EnterableFolder(folder, "")) return *full;
  return folder;
}

AttemptResult Attempt(RunContext& ctx, bool with_letters) {
  ctx.run.attempt_start = ctx.clock.Now();
  Simpelarr grid = ProjectForFill(ctx.model, with_letters);
  ++ctx.run.tries;
  SyncFillCounters(ctx);
  ctx.host.DrawCounts(ctx.run.produced, ctx.run.tries, ctx.run.attempt_start);
  const FillResult r = ctx.filler.Fill(grid, !with_letters);
  if (!r.filled()) return AttemptResult{OutcomeOf(r), r.visits};
  const bool stored = StoreRawCrossword(ctx.run, ctx.output_folder, ctx.prompter, ctx.host, grid);
  SyncFillCounters(ctx);
  if (!with_letters) CopyCrosswordIntoModel(grid, ctx.model);
  return AttemptResult{stored ? AttemptOutcome::kWritten : AttemptOutcome::kNotWritten, r.visits};
}

}  // namespace

AttemptOutcome OutcomeOf(const FillResult& result) {
  switch (result.outcome) {
    case FillOutcome::kFilled:
      return AttemptOutcome::kWritten;
    case FillOutcome::kNoSolution:
      return AttemptOutcome::kNoSolution;
    case FillOutcome::kStopped:
      return AttemptOutcome::kStopped;
    case FillOutcome::kRefused:
      return AttemptOutcome::kRefused;
  }
  return AttemptOutcome::kNoSolution;
}

void SyncFillCounters(RunContext& ctx) {
  ctx.fill_state.produced = ctx.run.produced;
  ctx.fill_state.tries = ctx.run.tries;
  ctx.fill_state.attempt_start = ctx.run.attempt_start;
  ctx.fill_state.draw_at_every_poll = ctx.stop_at_target;
}

void CopyCrosswordIntoModel(const Simpelarr& grid, Samling& model) {
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (grid.At(x, y) != '#') model.Get(x + 1, y + 1).SetLetter(grid.At(x, y));
    }
  }
}

RunContext OnHost(const RunContext& ctx, RunHost& host) {
  return RunContext{.filler = ctx.filler,
                    .walk = ctx.walk,
                    .fill_state = ctx.fill_state,
                    .run = ctx.run,
                    .model = ctx.model,
                    .random = ctx.random,
                    .clock = ctx.clock,
                    .keys = ctx.keys,
                    .prompter = ctx.prompter,
                    .host = host,
                    .output_folder = ctx.output_folder,
                    .stop_at_target = ctx.stop_at_target,
                    .stop = ctx.stop,
                    .hands_over = ctx.hands_over};
}

bool GoOnAfter(RunContext& ctx, const AttemptResult& result) {
  if (ctx.stop != nullptr && ctx.stop->raised()) return false;
  if (result.outcome == AttemptOutcome::kRefused) return false;
  if (result.outcome == AttemptOutcome::kStopped || result.outcome == AttemptOutcome::kNotWritten) {
    ctx.host.ShowPointer(true);
    if (!AskContinue(ctx.prompter)) return false;
    ctx.host.ShowPointer(false);
  }
  // A run that hands over ends with the raw crossword that took it past its target, the one
  // handed over with activation, whatever the menu and before any key is taken.
  if (ctx.hands_over && result.outcome == AttemptOutcome::kWritten &&
      ctx.run.produced > ctx.run.target) {
    return false;
  }
  if (ctx.keys.TakeKey()) {
    ctx.host.ShowPointer(true);
    if (!AskContinue(ctx.prompter)) return false;
    ctx.host.ShowPointer(false);
  }
  // Its target is the last count that goes on; the simple menu's is the count that ends.
  const bool reached =
      ctx.hands_over ? ctx.run.produced > ctx.run.target : ctx.run.produced >= ctx.run.target;
  return !(ctx.stop_at_target && reached);
}

std::unique_ptr<IdlePriority> RunHost::EnterIdlePriority() {
  auto priority = std::make_unique<IdlePriority>();
  if (!priority->ok()) return nullptr;
  return priority;
}

bool StoreRawCrossword(RunState& run, const std::string& folder, Prompter& prompter, RunHost& host,
                       const Simpelarr& grid) {
  std::string reason;
  const std::optional<std::string> name =
      WriteNextRawCrossword(grid, run.name_counter, prompter, folder, &reason);
  if (!name) {
    if (!host.ReportWriteFailure(reason)) {
      prompter.Show(TextForMessage(RawName(grid.width(), run.name_counter - 1, grid.height())),
                    "Ungültiger Dateiname");
    }
    return false;
  }
  std::string path = FullFolder(folder) + "/" + *name;
  if (path.size() > kMaxPath) path.resize(kMaxPath);
  run.last_raw = path;
  ++run.produced;
  // Once per run: the warning would otherwise stop every attempt after it.
  if (!run.folder_warned && CountOrdinaryFiles(folder, kFolderWarning) + 1 > kFolderWarning) {
    run.folder_warned = true;
    prompter.Show(
        "Der Ordner enthält über 600 Rohrätsel\n Entweder einige löschen oder einen anderen "
        "Ordner wählen (Ordner unter Generieren wählen)",
        "Achtung", MsgIcon::kError);
  }
  host.RawCrosswordWritten(path, grid);
  return true;
}

AttemptResult AttemptWithoutLetters(RunContext& ctx) {
  return Attempt(ctx, false);
}
AttemptResult AttemptWithLetters(RunContext& ctx) {
  return Attempt(ctx, true);
}

bool AskContinue(Prompter& prompter) {
  return prompter.Show("Das Generieren von Rätseln abgebrochen\nWollen Sie fortsetzen?",
                       "Wünschen Sie mehrere?", MsgIcon::kQuestion,
                       MsgButtons::kYesNo) == MsgAnswer::kYes;
}

bool CanRun(Filler& filler, const Samling& model, bool with_letters) {
  return filler.Ready() && filler.CanFill(ProjectForFill(model, with_letters));
}

bool RunScope::Begin() {
  run_.folder_warned = false;
  priority_ = host_.EnterIdlePriority();
  if (!priority_) prompter_.Show("SetPriorityCLASS virkede ikke", "ØV");
  // A folder that cannot be entered (or a relative name, which names no folder here) stops
  // the run rather than scattering raw crosswords into whatever folder happens to be at hand.
  if (output_folder_.empty() || output_folder_[0] != '/' || !EnterableFolder(output_folder_, "")) {
    prompter_.Show(
        "Der Ausgabeordner kann nicht geöffnet werden:\n" + TextForMessage(output_folder_),
        "Generieren", MsgIcon::kError);
    priority_.reset();
    return false;
  }
  entered_ = true;
  host_.ShowPointer(false);
  host_.ShowStatusText(kRunProgressText);
  return true;
}

void RunScope::End() {
  if (!entered_) return;
  host_.ShowStatusText("");
  host_.ShowPointer(true);
  priority_.reset();
  entered_ = false;
}

bool RunGeneration(RunContext& ctx, bool with_letters) {
  if (!CanRun(ctx.filler, ctx.model, with_letters)) return false;
  RunScope scope(ctx);
  if (!scope.Begin()) return false;
  for (;;) {
    // A run that hands over keeps last_raw to the raw crossword of the attempt at hand.
    if (ctx.hands_over) ctx.run.last_raw.clear();
    const AttemptResult r = with_letters ? AttemptWithLetters(ctx) : AttemptWithoutLetters(ctx);
    if (!GoOnAfter(ctx, r)) break;
  }
  scope.End();
  if (!with_letters && !ctx.hands_over) ctx.host.MarkModifiedUnnamed();
  return true;
}

void RunBatch500(RunContext& ctx, bool edit) {
  ctx.run.produced = 0;
  ctx.run.target = 500;
  RunGeneration(ctx, edit);
  if (ctx.run.produced > 0) {
    ctx.prompter.Show("Rohkreuz fertig im\n" + TextForMessage(ctx.output_folder), "Fertig ");
  }
}

}  // namespace kq
