// "Generer with given words in a file": the forced-word dialog's opening and OK, and the
// command that checks the walk and starts the run of forced words. No Qt; every call comes
// from the GUI thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "builder/generator/forced_words.h"
#include "builder/shell/app_state.h"
#include "builder/shell/port.h"
#include "builder/shell/run_job.h"

namespace kq {

// The forced-word dialog's fields as text (UTF-8; the words one a line, lines ending "\n").
struct ForcedWordsForm {
  std::string words;
  bool use_word_file = false;
  std::string count;
  std::string word_file;
  bool operator==(const ForcedWordsForm&) const = default;
};

// Opening: the typed words of the settings' "tvang.txt" (upper case, one a line, none when
// it is missing) and the settings.
ForcedWordsForm OpenForcedWordsForm(const ForcedWordSettings& settings);
// OK: writes the words back to "tvang.txt" (lines ending CR LF, as the file keeps them) and
// stores the form's settings (the count as its leading number); a file that cannot be made
// shows "FEJL" and keeps the settings.
void AcceptForcedWordsForm(ShellPort& port, const ForcedWordsForm& form,
                           ForcedWordSettings& settings);

// Shows the forced-word dialog on the settings; answers whether it closed with OK.
using ShowForcedWordsDialog = std::function<bool(ForcedWordSettings& settings)>;

// Starts the run of forced words: body as a run on a copy of the state (the job carries the
// forced words and their settings), or false when no run can start now.
using ForcedRunHook = std::function<bool(RunBody body)>;

// "Generer with given words in a file": without a walk (for the walk search) shows "Sie
// müssen einen passenden Weg..." ("Noch einmal"); otherwise empties the forced-word list,
// shows the dialog, and after OK starts the run of forced words through run_hook.
void ForcedWordsCommand(ShellPort& port, AppState& app, const ShowForcedWordsDialog& show,
                        const ForcedRunHook& run_hook);

}  // namespace kq
