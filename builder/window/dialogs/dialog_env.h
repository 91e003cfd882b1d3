// What the dialogs and their commands need from the window: the parent widget, message boxes,
// how a dialog is run, file dialogs, the text editor, the status bar and the current folder.
// Every hook has a working default; tests replace them with scripts.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "builder/anagram/anagram_finder.h"
#include "builder/shell/app_state.h"
#include "builder/window/dialogs/file_dialogs.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"

class QDialog;
class QWidget;

namespace kq {

// Thread: every hook is called on the GUI thread.
struct DialogEnv {
  QWidget* parent = nullptr;
  Prompter* prompter = nullptr;  // every message box of the dialogs and the core operations
  // Runs a dialog modally and answers its result (QDialog::Accepted or Rejected).
  std::function<int(QDialog&)> exec;
  // A file dialog on a record; the chosen path (also stored as the record's current file
  // name), or nothing when cancelled.
  std::function<std::optional<std::string>(FileDialogRecord&, FileDialogMode)> ask_file;
  // Shows a text file in the desktop's text editor.
  std::function<void(const std::string& path)> open_text_file;
  // Runs long work (a dictionary load) on a worker thread while a progress box keeps the
  // window painted; `work` gets a prompter that is safe to call from the worker (the progress
  // box steps aside while a message is answered) and the stop flag that the box's
  // "Abbrechen" raises. Answers whether the person asked the work to stop. The default runs
  // it so; a test may run it in place.
  using LongWork = std::function<void(Prompter&, const StopFlag&)>;
  std::function<bool(const QString& label, const LongWork& work)> run_long;
  // The main frame's status text ("" empties it).
  std::function<void(std::string_view)> show_status;
  // The folder that relative working files ("bygtmp.dic", "anagram.txt", "verbs.txt") are
  // named in; "" is the program's current folder.
  std::string current_folder;

  // The path of a working file in the current folder.
  std::string InCurrentFolder(std::string_view name) const;
};

// The defaults: QDialog::exec, RunFileDialog, the desktop's editor (OpenWithDesktop), a worker
// thread with a progress box, and no status text.
DialogEnv DefaultDialogEnv(QWidget* parent, Prompter& prompter);

// The state the dialogs keep for the whole program run. The prompter given to it serves the
// anagram finder, whose searches run on a worker: it must be safe to call from any thread
// (the window's message boxes are).
struct DialogsState {
  explicit DialogsState(Prompter& prompter) : anagrams(prompter) {}

  static constexpr int kGrepChars = 29;  // the pattern buffer holds 30 with its terminator
  QString grep_pattern;                  // the last GREP pattern, proposed by the next one

  AnagramFinder anagrams;  // search settings, the verb list and the result file
  // The transfer record of AnaGivOrd: what was typed there last.
  QString giv_ord_text;
  QString giv_ord_words;
  // The file-dialog record of the list-file search's browse button.
  FileDialogRecord ana4_record{"Textdatei (*.txt)|*.txt|Alle (*.*)|*.*|", "txt", "", "",
                               dlgflag::kExplorer | dlgflag::kFileMustExist};
  // The browse button of the forced-word dialog: an open dialog without filter.
  FileDialogRecord word_file_record{"", "", "", "", dlgflag::kExplorer | dlgflag::kFileMustExist};
};

// Text conversion at the window's edge: Qt strings to the core's cp1252 bytes and back.
std::string Cp1252Of(const QString& text);
QString QStringOfCp1252(std::string_view bytes);

// Control ids as the dialogs' object names ("id_110"), so that tests and the keyboard find
// them; the number is also the widget's "controlId" property.
QString ControlName(int id);
void SetControlId(QWidget* widget, int id);

// The wait cursor from construction to destruction.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace kq
