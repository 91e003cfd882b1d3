// The parameter commands over the port.
#include "builder/shell/parameter_commands.h"

namespace kq {

void SaveParameterRecord(ShellPort& port, AppState& app, const OpTransport& record) {
  ValidateParameters(record, app.work().parameters(), port.prompter());
  const auto path = port.AskFile(app.config().record(FileKind::kParameters), FileDialogMode::kSave);
  if (!path) return;
  if (!WriteParameterFile(*path, app.work().parameters()))
    port.prompter().Show("Die Datei kann nicht geschrieben werden", *path, MsgIcon::kError);
}

namespace {

void OpenParameterFile(ShellPort& port, AppState& app) {
  const auto path = port.AskFile(app.config().record(FileKind::kParameters), FileDialogMode::kOpen);
  if (path) ReadParameterFile(*path, app.work().parameters(), port.prompter());
}

}  // namespace

void ChangeParametersCommand(ShellPort& port, AppState& app, const ShowParameterDialog& show) {
  // Two records of the values the command started with: the dialog works on the first; Cancel
  // puts the second back through the range checks, in order, so a value of that time that is
  // out of range (a jump value still 0 before any parameter file was read) stops the restoring
  // with its range message, as every other check does.
  OpTransport working = FillTransport(app.work().parameters());
  const OpTransport backup = working;
  const ParameterDialogButtons buttons{
      [&](const OpTransport& record) { SaveParameterRecord(port, app, record); },
      [&] {
        OpenParameterFile(port, app);
        return FillTransport(app.work().parameters());
      }};
  for (;;) {
    const std::optional<OpTransport> given = show(working, buttons);
    if (!given) {
      ValidateParameters(backup, app.work().parameters(), port.prompter());
      return;
    }
    working = *given;
    if (ValidateParameters(working, app.work().parameters(), port.prompter())) return;
  }
}

void LoadParametersCommand(ShellPort& port, AppState& app) {
  OpenParameterFile(port, app);
}

void SaveParametersCommand(ShellPort& port, AppState& app) {
  SaveParameterRecord(port, app, FillTransport(app.work().parameters()));
}

}  // namespace kq
