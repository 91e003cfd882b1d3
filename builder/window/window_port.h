// The window's answer to the shell's port: message boxes through the application's prompter,
// the file dialog, the one-line, size and number dialogs, the desktop's text editor (or a
// window of the builder), long work on a worker with a progress box, the status bar, the wait
// cursor, the beeper and the runs. The frame owns one and hands it to every command.
#pragma once

#include <QString>
#include <functional>

#include "builder/window/dialogs/dialog_port.h"
#include "platform/beeper.h"

class QStatusBar;

namespace kq {

// Threads: the GUI thread; the prompter it gives out may also be called from a worker.
class WindowPort : public DialogPort {
 public:
  // parent: the window dialogs open over; prompter: the application's message boxes (safe
  // from any thread); status_bar: where ShowStatus writes (nullptr: nowhere).
  WindowPort(QWidget* parent, Prompter& prompter, Beeper& beeper, QStatusBar* status_bar);

  QWidget* parent() const override { return parent_; }
  int Exec(QDialog& dialog) override;

  Prompter& prompter() override { return prompter_; }
  void Beep(int hz, int ms) override { beeper_.Beep(hz, ms); }
  void ShowStatus(std::string_view text) override;
  std::optional<std::string> AskFile(FileDialogRecord& record, FileDialogMode mode,
                                     std::string_view title = {}) override;
  std::optional<std::string> AskText(const TextQuestion& question) override;
  std::optional<SizeText> AskSize(const SizeText& current) override;
  std::optional<int> AskNumber(const TextQuestion& question, int current, int low,
                               int high) override;
  void OpenTextFile(const std::string& path) override;
  bool RunLong(std::string_view label, const LongWork& work) override;
  void SetBusy(bool busy) override;
  bool StartRun(RunJob job) override;

  // Where runs start (the frame's run controller, made after the port); without it no run
  // starts.
  void set_run_starter(std::function<bool(RunJob)> starter) { start_run_ = std::move(starter); }

 private:
  std::function<bool(RunJob)> start_run_;
  QWidget* parent_;
  Prompter& prompter_;
  Beeper& beeper_;
  QStatusBar* status_bar_;
};

// Shows a text file in a plain window of the builder (the editor's fall-back). GUI thread.
void ShowTextFileWindow(QWidget* parent, const QString& path);

}  // namespace kq
