// TTvangDialog, "Make (basic) crossword with defined words", and the command "Generer with
// given words in a file" with it as its dialog.
#pragma once

#include <QDialog>

#include "builder/shell/forced_word_commands.h"
#include "builder/window/dialogs/dialog_port.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace kq {

struct DialogsState;

// Opening shows the form the shell opens (the typed words of "tvang.txt" and the settings); OK
// hands the fields to the shell, which writes the words and stores the settings (unless the
// file cannot be made: "FEJL", settings kept), and closes with OK in either case.
class TTvangDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWords = 101;
  static constexpr int kCount = 105;
  static constexpr int kWordFile = 107;
  static constexpr int kBrowse = 108;
  static constexpr int kUseFile = 109;
  static constexpr int kHelp = 9;
  static constexpr int kWordsChars = 1999;
  static constexpr int kCountChars = 19;
  static constexpr int kFileChars = 511;

  TTvangDialog(DialogPort& port, ForcedWordSettings& settings, FileDialogRecord& browse_record);

  QPlainTextEdit* wordsEdit() const { return words_; }
  QCheckBox* useFileBox() const { return use_file_; }
  QLineEdit* countEdit() const { return count_; }
  QLineEdit* fileEdit() const { return file_; }

 public Q_SLOTS:
  void accept() override;

 private:
  DialogPort& port_;
  ForcedWordSettings& settings_;
  FileDialogRecord& browse_record_;
  QPlainTextEdit* words_;
  QCheckBox* use_file_;
  QLineEdit* count_;
  QLineEdit* file_;
};

// "Generer with given words in a file": the shell's command with TTvangDialog as its dialog;
// after OK the run of forced words starts through run_hook.
void RunForcedWordsDialog(DialogPort& port, AppState& app, DialogsState& state,
                          const ForcedRunHook& run_hook);

}  // namespace kq
