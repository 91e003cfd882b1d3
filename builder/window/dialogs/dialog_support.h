// What the dialogs share: the state they keep for the whole program run and control ids as
// object names.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "builder/anagram/anagram_finder.h"
#include "builder/shell/app_state.h"
#include "builder/shell/port.h"

class QWidget;

namespace kq {

// The state the dialogs keep for the whole program run. The prompter given to it serves the
// anagram finder, whose searches run on a worker: it must be safe to call from any thread
// (the window's message boxes are).
struct DialogsState {
  explicit DialogsState(Prompter& prompter) : anagrams(prompter) {}

  std::string grep_pattern;  // the last GREP pattern (UTF-8), proposed by the next one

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

// Control ids as the dialogs' object names ("id_110"), so that tests and the keyboard find
// them; the number is also the widget's "controlId" property.
QString ControlName(int id);
void SetControlId(QWidget* widget, int id);

}  // namespace kq
