// Generation runs: single attempts with and without the model's letters, the run loop with its
// stop rules and questions, and the batch of 500.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "builder/generator/filler.h"
#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"
#include "platform/priority.h"

namespace kq {

// Run counters that live for the whole program run.
struct RunState {
  int produced = 0;  // raw crosswords written since the last reset ("Gespeichert")
  int target = 0;    // where a run of the simple menu stops
  int tries = 0;     // attempts started since program start ("versuchen")
  std::time_t attempt_start = 0;
  int name_counter = 0;  // numbers the raw crossword files; never reset
  std::string last_raw;  // full path of the raw crossword written last (<= 259 bytes)
  // The full-folder warning was given in the run under way (each run's start clears it).
  bool folder_warned = false;
};

// The status text a run shows while it works.
inline constexpr std::string_view kRunProgressText =
    "Kreuzworträtsel wird gebaut - Unterbrechen mit Esc-Taste - Tasten 1-9 machen die letzten "
    "Schritte rückgängig";

// What a run needs from its front end (the grid window, kq, a test). Every call has a
// default. Threads: every call comes from the thread that runs the run (a worker in the
// window; RawCrosswordWritten one at a time, under the run's lock, from any of the parallel
// run's threads). Arguments are valid for the call only: copy what you keep.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // The main frame's status text (UTF-8); "" empties it.
  virtual void ShowStatusText(std::string_view /*text*/) {}
  virtual void ShowPointer(bool /*visible*/) {}
  // The counts part of the progress drawing, before each attempt.
  virtual void DrawCounts(int /*produced*/, int /*tries*/, std::time_t /*attempt_start*/) {}
  // The grid as it stands with a status line (the forced-word attempt shows its placed words).
  virtual void DrawGrid(const ProgressSnapshot& /*snapshot*/) {}
  // After a run without letters the window shows the last crossword as a new, unsaved model
  // (not after a run that hands over).
  virtual void MarkModifiedUnnamed() {}
  // A raw crossword was written to path (native, absolute).
  virtual void RawCrosswordWritten(const std::string& /*path*/, const Simpelarr& /*grid*/) {}
  // A raw crossword could not be written; reason names the file and says why (no room, no
  // permission). Answers whether the front end reported it itself; when not, the run shows
  // the name captioned "Ungültiger Dateiname".
  virtual bool ReportWriteFailure(const std::string& /*reason*/) { return false; }
  // Puts the calling thread (the one that runs the run; threads it starts inherit it) into
  // the idle class until the answer is destroyed; null when that failed. The default uses
  // the platform's IdlePriority.
  virtual std::unique_ptr<IdlePriority> EnterIdlePriority();
};

// A host that passes every call on to another; a decorator overrides what it adds. Threads:
// as the inner host.
class ForwardingRunHost : public RunHost {
 public:
  explicit ForwardingRunHost(RunHost& inner) : inner_(inner) {}
  void ShowStatusText(std::string_view text) override { inner_.ShowStatusText(text); }
  void ShowPointer(bool visible) override { inner_.ShowPointer(visible); }
  void DrawCounts(int produced, int tries, std::time_t attempt_start) override {
    inner_.DrawCounts(produced, tries, attempt_start);
  }
  void DrawGrid(const ProgressSnapshot& snapshot) override { inner_.DrawGrid(snapshot); }
  void MarkModifiedUnnamed() override { inner_.MarkModifiedUnnamed(); }
  void RawCrosswordWritten(const std::string& path, const Simpelarr& grid) override {
    inner_.RawCrosswordWritten(path, grid);
  }
  bool ReportWriteFailure(const std::string& reason) override {
    return inner_.ReportWriteFailure(reason);
  }
  std::unique_ptr<IdlePriority> EnterIdlePriority() override { return inner_.EnterIdlePriority(); }

 private:
  RunHost& inner_;
};

// Everything attempts and runs read and change; all owned by the caller.
struct RunContext {
  Filler& filler;         // made on the walk, parameters and services below
  Walk& walk;             // the walk the filler follows (forced-word attempts replace it)
  FillState& fill_state;  // the filler's lasting state; its counters are kept in step
  RunState& run;
  Samling& model;  // the document's model
  Random& random;  // the source the filler draws from too
  Clock& clock;
  KeyPoll& keys;  // keys waiting for the grid window between attempts
  Prompter& prompter;
  RunHost& host;
  // The folder the run writes into and counts. REQUIRES: absolute (the front end resolves
  // it; the run never reads or changes the process's working folder).
  std::string output_folder;
  bool stop_at_target = true;      // the simple menu: stop at run.target, not only on No
  const StopFlag* stop = nullptr;  // raised by the front end: the run ends without a question
  // A run whose host hands each raw crossword on as it is written (to the drawer): every
  // attempt starts with last_raw empty; the run ends with the raw crossword that takes
  // produced past run.target, in either menu and before a waiting key is looked at; and a run
  // without letters leaves the document's name and modified mark alone.
  bool hands_over = false;
};

// ctx on another host (one that decorates ctx.host); every other field as in ctx.
RunContext OnHost(const RunContext& ctx, RunHost& host);

// What one attempt came to.
enum class AttemptOutcome {
  kWritten,     // filled, and the raw crossword was written
  kNotWritten,  // filled, but the file could not be written (after the message)
  kNoSolution,  // no crossword from these seeds
  kStopped,     // Esc or the stop flag
  kRefused,     // the filler cannot fill this model (after the message)
  kNotPlaced,   // the forced words found no slots in 100 tries
};

struct AttemptResult {
  AttemptOutcome outcome = AttemptOutcome::kNoSolution;
  uint64_t visits = 0;  // stop visits of the fill
  // kNotPlaced: the words found slots, but no word of the dictionary crossed them there.
  bool crossings_fail = false;
};

// The attempt outcome of a fill that wrote nothing.
AttemptOutcome OutcomeOf(const FillResult& result);

// One attempt on the model without its letters (seeded). On success writes the raw
// crossword into the output folder under NextRawName, sets last_raw, counts it, warns once
// the folder holds 600 files ("Achtung") and copies the letters into the model.
AttemptResult AttemptWithoutLetters(RunContext& ctx);
// As AttemptWithoutLetters, keeping the model's letters, without seeds; the model is not
// changed.
AttemptResult AttemptWithLetters(RunContext& ctx);

// What every successful attempt does with its grid, in folder (absolute): name, write,
// last_raw, produced, the 600-file warning (once per run: folder_warned), the host's notice.
// False (after the message) when the file could not be written; nothing is counted then.
bool StoreRawCrossword(RunState& run, const std::string& folder, Prompter& prompter, RunHost& host,
                       const Simpelarr& grid);

// Copies the crossword into the model: every cell that is not '#' becomes that letter.
void CopyCrosswordIntoModel(const Simpelarr& grid, Samling& model);
// Brings the filler's copy of the run counters (its progress text) up to date.
void SyncFillCounters(RunContext& ctx);

// The question after an interruption; true when the user wants to go on.
bool AskContinue(Prompter& prompter);

// Whether a run goes on after an attempt: not when the stop flag is up, nor after a refusal;
// after Esc, a file that could not be written, or a key waiting between attempts, as the
// user answers "Wünschen Sie mehrere?"; otherwise until the target (stop_at_target; see
// hands_over for the runs that hand over).
bool GoOnAfter(RunContext& ctx, const AttemptResult& result);

// Whether the filler is ready and can fill the model (with or without its letters); false
// after the filler's message.
bool CanRun(Filler& filler, const Samling& model, bool with_letters);

// Runs attempts until the target is reached (simple menu) or the user answers No. Refuses,
// running nothing, when CanRun says no or the output folder is no folder. Runs at idle
// priority. Answers false when nothing ran.
bool RunGeneration(RunContext& ctx, bool with_letters);

// "500 &speichern in...": produced 0, target 500, RunGeneration with letters when edit is
// set; then "Rohkreuz fertig im\n%s" / "Fertig " when anything was produced.
void RunBatch500(RunContext& ctx, bool edit);

// Run set-up and tear-down shared by the runs (priority, output folder, pointer, status text,
// the run's once-only warnings). Begin answers false, after a message, when the output folder
// (absolute) is no folder that can be entered; End gives the thread its priority back.
class RunScope {
 public:
  RunScope(Prompter& prompter, RunHost& host, RunState& run, std::string output_folder)
      : prompter_(prompter), host_(host), run_(run), output_folder_(std::move(output_folder)) {}
  explicit RunScope(RunContext& ctx)
      : RunScope(ctx.prompter, ctx.host, ctx.run, ctx.output_folder) {}
  ~RunScope() { End(); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  bool Begin();
  void End();

 private:
  Prompter& prompter_;
  RunHost& host_;
  RunState& run_;
  std::string output_folder_;
  std::unique_ptr<IdlePriority> priority_;
  bool entered_ = false;
};

}  // namespace kq
