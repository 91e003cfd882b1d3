// The commands of the "&Fuzzy" menu on the search parameters: the parameter dialog with its
// save and open buttons, loading and saving a parameter file. No Qt; every call comes from the
// GUI thread.
#pragma once

#include <functional>
#include <optional>

#include "builder/generator/search_parameters.h"
#include "builder/shell/app_state.h"
#include "builder/shell/port.h"

namespace kq {

// What the parameter dialog's buttons do while it is open.
struct ParameterDialogButtons {
  // "Speichern": saves the record as it was last filled (SaveParameterRecord).
  std::function<void(const OpTransport& record)> save;
  // "Öffnen": reads a parameter file (when one is chosen) and answers the record to fill the
  // dialog with, the values in force either way.
  std::function<OpTransport()> open;
};

// Shows the parameter dialog filled with record, its buttons doing what buttons says;
// answers the record OK gives back, or nullopt for Cancel.
using ShowParameterDialog = std::function<std::optional<OpTransport>(
    const OpTransport& record, const ParameterDialogButtons& buttons)>;

// "&Parameter ändern": the dialog on the current values until OK with valid values (a refused
// value shows it again with what was typed); Cancel puts the values the command started with
// back in order, stopping at the first one out of range with its range message.
void ChangeParametersCommand(ShellPort& port, AppState& app, const ShowParameterDialog& show);
// "Parameter &laden": the parameter file-open dialog, then the file is read.
void LoadParametersCommand(ShellPort& port, AppState& app);
// "Parameter &speichern": the current values saved as "Speichern" saves them.
void SaveParametersCommand(ShellPort& port, AppState& app);
// "Speichern": validates the record (the result does not stop the saving), then the
// parameter file-save dialog and the file. A file that cannot be written is reported.
void SaveParameterRecord(ShellPort& port, AppState& app, const OpTransport& record);

}  // namespace kq
