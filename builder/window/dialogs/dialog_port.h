// The port the dialogs are given: the shell's port (message boxes, file dialogs, the text
// editor, long work, the status, the wait cursor) plus the two things a Qt dialog needs, its
// parent and a modal run. The window's port answers them with real widgets; tests with a
// script.
#pragma once

#include "builder/shell/port.h"

class QDialog;
class QWidget;

namespace kq {

// Threads: every call comes from the GUI thread.
class DialogPort : public ShellPort {
 public:
  // The window the dialogs open over.
  virtual QWidget* parent() const = 0;
  // Runs a dialog modally and answers its result (QDialog::Accepted or Rejected).
  virtual int Exec(QDialog& dialog) = 0;
};

}  // namespace kq
