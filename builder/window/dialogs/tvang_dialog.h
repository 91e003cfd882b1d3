// Dialog 10, TTvangDialog, "Make (basic) crossword with defined words", and the command
// "Generer with given words in a file".
#pragma once

#include <QDialog>
#include <functional>

#include "builder/generator/forced_words.h"
#include "builder/window/dialogs/dialog_env.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace kq {

// Opening reads the typed words from "tvang.txt" (upper case, one a line) and shows the
// settings; OK writes the words back to "tvang.txt" and stores the settings (unless the file
// cannot be made: "FEJL", settings kept) and closes with OK in either case.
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

  TTvangDialog(DialogEnv& env, ForcedWordSettings& settings, FileDialogRecord& browse_record);

  QPlainTextEdit* wordsEdit() const { return words_; }
  QCheckBox* useFileBox() const { return use_file_; }
  QLineEdit* countEdit() const { return count_; }
  QLineEdit* fileEdit() const { return file_; }

 public Q_SLOTS:
  void accept() override;

 private:
  DialogEnv& env_;
  ForcedWordSettings& settings_;
  FileDialogRecord& browse_record_;
  QPlainTextEdit* words_;
  QCheckBox* use_file_;
  QLineEdit* count_;
  QLineEdit* file_;
};

// Starts the run of forced words in the window: calls body with the run's context on the
// window's run machinery (a worker thread), or answers false when no run can start now.
using ForcedRunHook = std::function<bool(const std::function<void(RunContext&)>& body)>;

// "Generer with given words in a file": without a walk shows "Sie müssen einen passenden
// Weg..." ("Noch einmal"); otherwise the dialog, and after OK the run of forced words through
// run_hook.
void ForcedWordsCommand(DialogEnv& env, AppState& app, DialogsState& state,
                        const ForcedRunHook& run_hook);

}  // namespace kq
