// Generation runs: single attempts with and without the model's letters, the run loop with its
// stop rules and questions, and the batch of 500.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "builder/generator/engine.h"
#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"

namespace kq {

// Run counters that live for the whole program run.
struct RunState {
  int produced = 0;  // raw crosswords written since the last reset ("Gespeichert")
  int target = 0;    // where a run of the simple menu stops
  int tries = 0;     // attempts started since program start ("versuchen")
  std::time_t attempt_start = 0;
  int name_counter = 0;  // numbers the raw crossword files; never reset
  std::string last_raw;  // full path of the raw crossword written last (<= 259 bytes)
};

// An attempt answers this when its crossword was found but could not be written. It lies
// below -200, so a run asks whether to go on, as after Esc, instead of counting a file that
// does not exist.
constexpr int kRawWriteFailed = -500;

// The status text a run shows while it works.
inline constexpr std::string_view kRunProgressText =
    "Kreuzworträtsel wird gebaut - Unterbrechen mit Esc-Taste - Tasten 1-9 machen die letzten "
    "Schritte rückgängig";

// What a run needs from its front end (the grid window, kq, a test). Every call has a
// do-nothing default.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // The main frame's status text (UTF-8); "" empties it.
  virtual void ShowStatusText(std::string_view text) {}
  virtual void ShowPointer(bool visible) {}
  // The counts part of the progress drawing, before each attempt.
  virtual void DrawCounts(int produced, int tries, std::time_t attempt_start) {}
  // The grid as it stands with a status line (the forced-word attempt shows its placed words).
  virtual void DrawGrid(std::string_view status, const Simpelarr& grid) {}
  // After a run without letters the window shows the last crossword as a new, unsaved model.
  virtual void MarkModifiedUnnamed() {}
  // A raw crossword was written to path (native, absolute).
  virtual void RawCrosswordWritten(const std::string& path, const Simpelarr& grid) {}
  // Puts the process into the idle class; false when that failed. The default uses
  // setpriority with the weakest nice value.
  virtual bool SetIdlePriority();
};

// Everything attempts and runs read and change; all owned by the caller.
struct RunContext {
  FillEngine& engine;     // built on the walk, parameters and services below
  Walk& walk;             // the walk the engine follows (forced words replace it)
  FillState& fill_state;  // the engine's lasting state; its counters are kept in step
  RunState& run;
  Samling& model;  // the grid window's model
  Random& random;  // the source the engine draws from too
  Clock& clock;
  KeyPoll& keys;  // keys waiting for the grid window between attempts
  Prompter& prompter;
  RunHost& host;
  std::string output_folder;  // "" writes into the current folder
  bool simple_menu = true;    // stop at the target instead of running until the user says No
};

// One attempt on the model without its letters (seeded). On success writes the raw
// crossword into the current folder under NextRawName, sets last_raw, counts it, warns once
// the folder holds 600 files ("Achtung") and copies the letters into the model. Answers the
// engine's result (> 0 written, < -200 interrupted, else failed) or kRawWriteFailed.
int AttemptWithoutLetters(RunContext& ctx);
// As AttemptWithoutLetters, keeping the model's letters, without seeds; the model is not
// changed.
int AttemptWithLetters(RunContext& ctx);

// What every successful attempt does with its grid, in the current folder: name, write,
// last_raw, produced, the 600-file warning, the host's notice. False (after the message) when
// the file could not be written; nothing is counted then.
bool StoreRawCrossword(RunState& run, Prompter& prompter, RunHost& host, const Simpelarr& grid);

// Without a walk shows "Sie müssen einen passenden Weg..." / "Noch einmal" and answers false.
bool HasWalkForRun(const Walk& walk, Prompter& prompter);
// Copies the crossword into the model: every cell that is not '#' becomes that letter.
void CopyCrosswordIntoModel(const Simpelarr& grid, Samling& model);
// Brings the engine's copy of the run counters (its progress text) up to date.
void SyncFillCounters(RunContext& ctx);

// The question after an interruption; true when the user wants to go on.
bool AskContinue(Prompter& prompter);

// Runs attempts until the target is reached (simple menu) or the user answers No. Without a
// walk shows "Noch einmal" and runs nothing. Runs at idle priority, with the output folder as
// the current folder (the earlier folder comes back afterwards). Answers false when nothing
// ran (no walk, a slot too long to fill, an output folder that cannot be entered).
bool RunGeneration(RunContext& ctx, bool with_letters);

// "500 &speichern in...": produced 0, target 500, RunGeneration with letters when edit is
// set; then "Rohkreuz fertig im\n%s" / "Fertig " when anything was produced.
void RunBatch500(RunContext& ctx, bool edit);

// Run set-up and tear-down shared by the runs of this folder (priority, folder, pointer,
// status text). Begin answers false, after a message, when the output folder cannot be
// entered; End returns to the folder that was current before.
class RunScope {
 public:
  RunScope(Prompter& prompter, RunHost& host, std::string output_folder)
      : prompter_(prompter), host_(host), output_folder_(std::move(output_folder)) {}
  explicit RunScope(RunContext& ctx) : RunScope(ctx.prompter, ctx.host, ctx.output_folder) {}
  ~RunScope() { End(); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  bool Begin();
  void End();

 private:
  Prompter& prompter_;
  RunHost& host_;
  std::string output_folder_;
  std::string previous_folder_;
  bool entered_ = false;
};

}  // namespace kq
