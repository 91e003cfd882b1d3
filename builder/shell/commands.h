// The builder's commands: one method per menu command, over the application state and the
// port to the person. The window maps its command ids to these and composes what follows
// (menus, titles, painting); every decision is here, testable without a window.
// Threads: the GUI thread.
#pragma once

#include <optional>
#include <string>

#include "builder/shell/app_state.h"
#include "builder/shell/drawer_link.h"
#include "builder/shell/grid_editor.h"
#include "builder/shell/port.h"
#include "builder/shell/run_job.h"

namespace kq {

class BuilderCommands {
 public:
  // The text of the output-folder question, and the longest folder it takes.
  static constexpr char kOutputFolderCaption[] = "Wohin jetzt?";
  static constexpr char kOutputFolderLabel[] =
      "Geben Sie an wo die fertigen Rätsel (Laufwerksbuchstabe und Pfad) gespeichert werden "
      "sollen";

  // REQUIRES: everything given outlives the commands.
  BuilderCommands(AppState& app, ShellPort& port, GridEditor& grid, DrawerLink& link);

  // --- Modes ---
  // "Bearbeiten": the grid can be edited, or no longer.
  void ToggleEdit();
  // The advanced menu turns editing on and remembers how it was; the simple menu puts it back.
  void EnterAdvancedMenu();
  void EnterSimpleMenu();
  // The window's runs fill with the propagating filler, or with the walk search again;
  // answers whether the propagating filler is on now.
  bool ToggleFastFill();
  // "Mindest&bewertung...": the score floor of fills, 0 to 100.
  void AskMinScore();
  // "Wörter mit Bewertung &zeigen".
  void ShowScores();

  // --- Templates and the output folder ---
  // The template open dialog (no file proposed); the chosen path or nullopt.
  std::optional<std::string> AskTemplate();
  // Loads a template (a bare name from the start folder or the data folders); the names in it
  // are taken relative to the folder it lies in. True when it loaded.
  bool LoadTemplate(const std::string& name);
  void SaveTemplate();
  void SaveTemplateAs();
  // A template file dropped on the window: not loaded, but named by the template record (so
  // that saving writes to it) and put on top of the recent files.
  void TemplateDropped(const std::string& path);
  // "&Speicherplatz": the output folder as typed; an answer of one character or none keeps
  // the old one.
  void AskOutputFolder();
  // The output folder the clean-up wizard starts in (absolute), and the one it ended in.
  std::string OutputFolderForCleanUp() const;
  void TakeCleanUpFolder(const std::string& before, const std::string& after);

  // --- Model and walk files, the grid as a whole ---
  // "Öffnen" of the model: asks first whether to read a model without its template; true
  // when a model was read.
  bool OpenModel();
  // A model named on the command line.
  bool OpenModelFile(const std::string& path);
  // "Speichern" of the model: the save dialog (no name proposed for an unnamed model); the
  // path written, or nullopt.
  std::optional<std::string> SaveModel();
  void NewWalk();
  void AutoWalk();
  void CheckWalk();
  void LoadWalk();
  void SaveWalk();
  void Transpose();
  void ClearLetters();
  // "&Prüfen": whether a run could start (a dictionary, a walk), and whether every word
  // finds a clue cell.
  void Check();

  // --- Runs and the drawer ---
  void Generate(bool with_letters);
  void Batch500();
  void OneRawCrossword();
  // n raw crosswords, each handed to the drawer.
  void HandOverBatch(int n);
  // Starts body as a run on a copy of the state; false when a run works already.
  bool StartRun(RunBody body);
  // "Zeichner aufrufen": the drawer to the front, started when it is not running.
  void CallDrawer();
  // The help pages in the desktop's viewer, or a message saying what is missing.
  void OpenHelp();

  FileDialogRecord& model_record() { return model_record_; }

 private:
  // The output folder a run writes into: absolute, made when missing.
  std::string RunFolder() const;

  AppState& app_;
  ShellPort& port_;
  GridEditor& grid_;
  DrawerLink& link_;
  FileDialogRecord model_record_{
      "Rätseldateien (*.ktd)|*.ktd|Alle Dateien (*.*)|*.*|", "KTD", "", "",
      dlgflag::kExplorer | dlgflag::kPathMustExist | dlgflag::kOverwritePrompt};
};

// The help file shipped with the program ("" when none is found).
std::string HelpFilePath();

}  // namespace kq
