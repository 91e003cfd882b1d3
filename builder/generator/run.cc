// Generation attempts and runs.
#include "builder/generator/run.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "builder/generator/raw_crossword.h"
#include "platform/cp1252.h"

namespace kq {
namespace {

constexpr size_t kMaxPath = 259;
constexpr int kFolderWarning = 600;

std::string CurrentFolder() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string ForMessage(const std::string& s) {
  return LooksLikeUtf8(s) ? s : Cp1252ToUtf8(s);
}

}  // namespace

void SyncFillCounters(RunContext& ctx) {
  ctx.fill_state.produced = ctx.run.produced;
  ctx.fill_state.tries = ctx.run.tries;
  ctx.fill_state.attempt_start = ctx.run.attempt_start;
  ctx.fill_state.simple_menu = ctx.simple_menu;
}

bool HasWalkForRun(const Walk& walk, Prompter& prompter) {
  if (!walk.empty()) return true;
  prompter.Show(
      "Sie müssen einen passenden Weg\n Durch das Rätsel holen oder schaffen\nBevor Sie "
      "autogenerieren können",
      "Noch einmal");
  return false;
}

void CopyCrosswordIntoModel(const Simpelarr& grid, Samling& model) {
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (grid.At(x, y) != '#') model.Get(x + 1, y + 1).SetLetter(grid.At(x, y));
    }
  }
}

namespace {

int Attempt(RunContext& ctx, bool with_letters) {
  ctx.run.attempt_start = ctx.clock.Now();
  Simpelarr grid = with_letters ? ProjectWithLetters(ctx.model) : ProjectWithoutLetters(ctx.model);
  ++ctx.run.tries;
  SyncFillCounters(ctx);
  ctx.host.DrawCounts(ctx.run.produced, ctx.run.tries, ctx.run.attempt_start);
  int r = ctx.engine.GenerateOnce(grid, !with_letters);
  if (r <= 0) return r;
  bool stored = StoreRawCrossword(ctx.run, ctx.prompter, ctx.host, grid);
  SyncFillCounters(ctx);
  if (!with_letters) CopyCrosswordIntoModel(grid, ctx.model);
  return stored ? r : kRawWriteFailed;
}

// True while the run goes on after a waiting key or an interrupted attempt.
bool GoOnAfter(RunContext& ctx, int r) {
  if (r < -200) {
    ctx.host.ShowPointer(true);
    if (!AskContinue(ctx.prompter)) return false;
    ctx.host.ShowPointer(false);
  }
  if (ctx.keys.TakeKey()) {
    ctx.host.ShowPointer(true);
    if (!AskContinue(ctx.prompter)) return false;
    ctx.host.ShowPointer(false);
  }
  return true;
}

}  // namespace

bool RunHost::SetIdlePriority() {
  return ::setpriority(PRIO_PROCESS, 0, 19) == 0;
}

bool StoreRawCrossword(RunState& run, Prompter& prompter, RunHost& host, const Simpelarr& grid) {
  std::string name = NextRawName(grid, run.name_counter);
  if (!WriteRawCrossword(grid, name, prompter)) return false;
  std::string path = CurrentFolder() + "/" + name;
  if (path.size() > kMaxPath) path.resize(kMaxPath);
  run.last_raw = path;
  ++run.produced;
  if (CountOrdinaryFiles(".", kFolderWarning) + 1 > kFolderWarning) {
    prompter.Show(
        "Der Ordner enthält über 600 Rohrätsel\n Entweder einige löschen oder einen anderen "
        "Ordner wählen (Ordner unter Generieren wählen)",
        "Achtung", MsgIcon::kError);
  }
  host.RawCrosswordWritten(path, grid);
  return true;
}

int AttemptWithoutLetters(RunContext& ctx) {
  return Attempt(ctx, false);
}
int AttemptWithLetters(RunContext& ctx) {
  return Attempt(ctx, true);
}

bool AskContinue(Prompter& prompter) {
  return prompter.Show("Das Generieren von Rätseln abgebrochen\nWollen Sie fortsetzen?",
                       "Wünschen Sie mehrere?", MsgIcon::kQuestion,
                       MsgButtons::kYesNo) == MsgAnswer::kYes;
}

bool RunScope::Begin() {
  if (!host_.SetIdlePriority()) prompter_.Show("SetPriorityCLASS virkede ikke", "ØV");
  previous_folder_ = CurrentFolder();
  // An empty output folder means the current one; a folder that cannot be entered stops the
  // run rather than scattering raw crosswords into whatever folder happens to be current.
  if (!output_folder_.empty() && ::chdir(output_folder_.c_str()) != 0) {
    prompter_.Show("Der Ausgabeordner kann nicht geöffnet werden:\n" + ForMessage(output_folder_),
                   "Generieren", MsgIcon::kError);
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
  if (!previous_folder_.empty() && ::chdir(previous_folder_.c_str()) != 0) {
    // The folder we came from vanished during the run; stay where we are.
  }
  entered_ = false;
}

bool RunGeneration(RunContext& ctx, bool with_letters) {
  if (!HasWalkForRun(ctx.walk, ctx.prompter)) return false;
  {
    Simpelarr probe =
        with_letters ? ProjectWithLetters(ctx.model) : ProjectWithoutLetters(ctx.model);
    probe.BuildSlots();
    if (!CheckSlotLengths(probe, ctx.prompter)) return false;
  }
  RunScope scope(ctx);
  if (!scope.Begin()) return false;
  for (;;) {
    int r = with_letters ? AttemptWithLetters(ctx) : AttemptWithoutLetters(ctx);
    if (!GoOnAfter(ctx, r)) break;
    if (ctx.simple_menu && ctx.run.produced >= ctx.run.target) break;
  }
  scope.End();  // before the window is marked: the run's folder is left first
  if (!with_letters) ctx.host.MarkModifiedUnnamed();
  return true;
}

void RunBatch500(RunContext& ctx, bool edit) {
  ctx.run.produced = 0;
  ctx.run.target = 500;
  RunGeneration(ctx, edit);
  if (ctx.run.produced > 0) {
    ctx.prompter.Show("Rohkreuz fertig im\n" + ForMessage(ctx.output_folder), "Fertig ");
  }
}

}  // namespace kq
