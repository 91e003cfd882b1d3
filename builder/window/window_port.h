// The window's answer to the shell's port: message boxes, Qt's file and input dialogs, the
// size dialog, the desktop's text editor, a worker with a progress box, the wait cursor, the
// bell, the frame's status bar and its runs.
#pragma once

#include <QString>
#include <functional>

#include "builder/shell/port.h"
#include "platform/beeper.h"
#include "platform/prompter.h"

class QWidget;

namespace kq {

// Threads: the GUI thread, as the port says.
class WindowPort : public ShellPort {
 public:
  // REQUIRES: parent, prompter and beeper outlive the port.
  WindowPort(QWidget* parent, Prompter& prompter, Beeper& beeper)
      : parent_(parent), prompter_(prompter), beeper_(beeper) {}

  // Where the status text goes and where runs start; set by the frame.
  std::function<void(const QString&)> show_status;
  std::function<bool(RunJob)> start_run;

  Prompter& prompter() override { return prompter_; }
  void Beep(int hz, int ms) override { beeper_.Beep(hz, ms); }
  void ShowStatus(std::string_view text) override;
  std::optional<std::string> AskFile(FileDialogRecord& record, FileDialogMode mode,
                                     std::string_view title) override;
  std::optional<std::string> AskText(const TextQuestion& question) override;
  std::optional<SizeText> AskSize(const SizeText& current) override;
  std::optional<int> AskNumber(const TextQuestion& question, int current, int low,
                               int high) override;
  void OpenTextFile(const std::string& path) override;
  bool RunLong(std::string_view label, const LongWork& work) override;
  void SetBusy(bool busy) override;
  bool StartRun(RunJob job) override;

 private:
  QWidget* parent_;
  Prompter& prompter_;
  Beeper& beeper_;
};

// Shows a text file in a plain window of the builder (the editor's fall-back). GUI thread.
void ShowTextFileWindow(QWidget* parent, const QString& path);

}  // namespace kq
