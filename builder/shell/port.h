// The shell's one way to the person. Every command that asks something, says something or
// works long goes through a ShellPort: the window answers it with dialogs, boxes and a
// worker, a test with a script. No Qt.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "builder/shell/app_state.h"
#include "builder/shell/run_job.h"
#include "platform/file_dialog_record.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"

namespace kq {

// A one-line text question: the box's caption, the line above the field, the proposed text
// and the most characters the field takes (0: no limit).
struct TextQuestion {
  std::string caption;
  std::string label;
  std::string proposed;
  int max_chars = 0;
};

// The size dialog's two fields, as typed (height first).
struct SizeText {
  std::string height;
  std::string width;
  bool operator==(const SizeText&) const = default;
};

// Long work for RunLong: gets a prompter that is safe to call from the worker and the stop
// flag the person's "Abbrechen" raises.
using LongWork = std::function<void(Prompter& prompter, const StopFlag& stop)>;

// Threads: every call comes from the GUI thread, the one that runs the commands; only
// RunLong's work runs elsewhere (on a worker, with the prompter it is given).
class ShellPort {
 public:
  virtual ~ShellPort() = default;

  // Message boxes and questions. The prompter may also be handed to a worker.
  virtual Prompter& prompter() = 0;
  // A beep of the given pitch and length.
  virtual void Beep(int hz, int ms) = 0;
  // The main frame's status text ("" empties it).
  virtual void ShowStatus(std::string_view text) = 0;

  // An open or save dialog on record (its filter, extension, folder and flags); on OK the
  // chosen path, also stored as the record's file name; nullopt when cancelled. title ""
  // gives the kind's own title.
  virtual std::optional<std::string> AskFile(FileDialogRecord& record, FileDialogMode mode,
                                             std::string_view title = {}) = 0;
  // A one-line text; nullopt when cancelled.
  virtual std::optional<std::string> AskText(const TextQuestion& question) = 0;
  // The size dialog on current; nullopt when cancelled.
  virtual std::optional<SizeText> AskSize(const SizeText& current) = 0;
  // A whole number from low to high, proposing current; nullopt when cancelled.
  virtual std::optional<int> AskNumber(const TextQuestion& question, int current, int low,
                                       int high) = 0;

  // Shows a text file in the desktop's text editor, or in a window of the program when
  // there is none.
  virtual void OpenTextFile(const std::string& path) = 0;
  // Runs work on a worker while a progress box labelled label keeps the window painted and
  // its messages are answered; answers whether the person asked it to stop.
  virtual bool RunLong(std::string_view label, const LongWork& work) = 0;
  // The wait cursor while busy is set.
  virtual void SetBusy(bool busy) = 0;
  // Starts job on a worker; its result is applied to the application state on the GUI
  // thread when it ends. False, starting nothing, when a run works already.
  virtual bool StartRun(RunJob job) = 0;
};

// The wait cursor from construction to destruction.
class BusyScope {
 public:
  explicit BusyScope(ShellPort& port) : port_(port) { port_.SetBusy(true); }
  ~BusyScope() { port_.SetBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  ShellPort& port_;
};

}  // namespace kq
