// The builder's commands over the application state.
#include "builder/shell/commands.h"

#include <utility>

#include "builder/clues/model_check.h"
#include "builder/generator/walk_builder.h"
#include "builder/model/model_file.h"
#include "builder/shell/folders.h"
#include "builder/shell/paths.h"
#include "builder/shell/score_report.h"
#include "platform/file_system.h"
#include "platform/program_start.h"

namespace kq {
namespace {

// The number of characters (code points) of a UTF-8 text.
size_t CharacterCount(std::string_view utf8) {
  // Counts every byte that does not have the bit pattern 10xxxxxx of a UTF-8 continuation byte, so
  // each character adds exactly one. For example, "ä" is the two bytes C3 A4: C3 & 0xC0 is 0xC0
  // and counts, while A4 & 0xC0 is 0x80 and does not, giving 1.
  size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The first n characters of a UTF-8 text.
std::string FirstCharacters(std::string_view utf8, size_t n) {
  // Stops at the lead byte of character n+1, so i ends as the byte length of the first n
  // characters. For "aäb" with n = 2: 'a' makes seen 1, C3 makes seen 2, A4 is skipped as a
  // continuation byte, and 'b' finds seen == 2 and breaks at i = 3, giving "aä". With n = 0 the
  // answer is empty; a shorter text comes back whole.
  size_t i = 0;
  for (size_t seen = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == n) break;
  }
  return std::string(utf8.substr(0, i));
}

}  // namespace

BuilderCommands::BuilderCommands(AppState& app, ShellPort& port, GridEditor& grid, DrawerLink& link)
    : app_(app), port_(port), grid_(grid), link_(link) {}

void BuilderCommands::ToggleEdit() {
  app_.modes().edit = !app_.modes().edit;
}

// EnterSimpleMenu restores the edit mode saved here, while the advanced menu always starts with
// the grid editable.
void BuilderCommands::EnterAdvancedMenu() {
  RunModes& m = app_.modes();
  m.simple_menu = false;
  m.saved_edit = m.edit;
  m.edit = true;
}

void BuilderCommands::EnterSimpleMenu() {
  RunModes& m = app_.modes();
  m.simple_menu = true;
  m.edit = m.saved_edit;
}

// Switches between the two strategies and answers true when the propagate strategy is now in
// force.
bool BuilderCommands::ToggleFastFill() {
  const bool fast = app_.work().strategy() != FillStrategy::kPropagate;
  app_.work().set_strategy(fast ? FillStrategy::kPropagate : FillStrategy::kWalk);
  return fast;
}

void BuilderCommands::AskMinScore() {
  const TextQuestion q{.caption = "Mindestbewertung",
                       .label =
                           "Wörter mit einer Bewertung unter diesem Wert (0 bis 100) werden "
                           "beim Füllen ausgelassen (0: alle Wörter)",
                       .proposed = {},
                       .max_chars = 0};
  // The current floor is proposed and the answer is kept to 0..kMaxScore; a cancelled question
  // leaves the floor as it is.
  if (const std::optional<int> n = port_.AskNumber(q, app_.work().min_score(), 0, kMaxScore)) {
    app_.work().set_min_score(*n);
  }
}

void BuilderCommands::ShowScores() {
  ShowGridScores(port_, app_);
}

std::optional<std::string> BuilderCommands::AskTemplate() {
  FileDialogRecord& r = app_.config().record(FileKind::kTemplate);
  r.file_name.clear();
  // The dialog proposes no file; the load names the record's file.
  FileDialogRecord shown = r;
  return port_.AskFile(shown, FileDialogMode::kOpen);
}

bool BuilderCommands::LoadTemplate(const std::string& name) {
  // Gives an absolute template path. The folder is everything up to and including the last '/', so
  // "/data/a.kqs" gives "/data/". With no '/', npos + 1 wraps to 0 and the folder is "", which
  // AppState::LoadTemplate takes as the start folder.
  const std::string tpl = app_.config().InStartFolder(app_.ResolveTemplateName(name));
  // Names inside a template are relative to the folder it lies in.
  const std::string folder = tpl.substr(0, tpl.rfind('/') + 1);
  bool ok;
  {
    // The busy indication ends when this scope closes, before the cursor is clamped to the model
    // the template may have replaced.
    BusyScope busy(port_);
    ok = app_.LoadTemplate(tpl, folder);
  }
  grid_.ClampCursor();
  return ok;
}

void BuilderCommands::SaveTemplate() {
  // The dialog works on a copy, so the template record itself is changed only by AppState's save.
  app_.SaveTemplate([this](const FileDialogRecord& r) {
    FileDialogRecord shown = r;
    return port_.AskFile(shown, FileDialogMode::kSave);
  });
}

void BuilderCommands::SaveTemplateAs() {
  app_.SaveTemplateAs([this](const FileDialogRecord& r) {
    FileDialogRecord shown = r;
    return port_.AskFile(shown, FileDialogMode::kSave);
  });
}

void BuilderCommands::TemplateDropped(const std::string& path) {
  // The record keeps at most kMaxPath bytes of the name, while the recent-files list gets the full
  // path.
  app_.config().record(FileKind::kTemplate).file_name = path.substr(0, kMaxPath);
  app_.config().recent_files().AddToTop(path);
}

void BuilderCommands::AskOutputFolder() {
  const size_t most = AppState::kMaxDestDir;
  // The proposal is cut to most bytes, but the answer below is cut to most characters.
  const TextQuestion q{.caption = kOutputFolderCaption,
                       .label = kOutputFolderLabel,
                       .proposed = app_.config().output_folder().substr(0, most),
                       .max_chars = static_cast<int>(most)};
  const std::optional<std::string> answer = port_.AskText(q);
  if (!answer) return;
  // One character names no folder; the old one stays. The text is taken as it is.
  const std::string text = FirstCharacters(*answer, most);
  // An empty answer also names no folder. SetOutputFolder both sets the folder and stores it in
  // the settings.
  if (CharacterCount(text) > 1) app_.config().SetOutputFolder(text);
}

std::string BuilderCommands::OutputFolderForCleanUp() const {
  return app_.config().InStartFolder(NativePath(app_.config().output_folder()));
}

void BuilderCommands::TakeCleanUpFolder(const std::string& before, const std::string& after) {
  // Only the folder in force changes; unlike SetOutputFolder, nothing is written to the settings.
  if (after != before) app_.config().set_output_folder(after);
}

bool BuilderCommands::OpenModel() {
  // The yes/no question comes before the file dialog; any answer but Yes opens nothing.
  if (port_.prompter().Show("Wünschen Sie ein Rätsel ohne die Schablone einlesen, und selber "
                            "einen Wegreihenfolge holen oder machen ?",
                            "Rätsel und Weg passen nicht.", MsgIcon::kError,
                            MsgButtons::kYesNo) != MsgAnswer::kYes) {
    return false;
  }
  const std::optional<std::string> path = port_.AskFile(model_record_, FileDialogMode::kOpen);
  if (!path) return false;
  // The record keeps the chosen name even when the read below fails.
  model_record_.file_name = *path;
  return OpenModelFile(*path);
}

bool BuilderCommands::OpenModelFile(const std::string& path) {
  // The model is read in place. The document is named only on success, but the cursor is clamped
  // either way.
  const bool read =
      ReadModelFile(path, app_.document().model(), app_.work().alphabet(), port_.prompter());
  if (read) app_.document().Loaded(path);
  grid_.ClampCursor();
  return read;
}

std::optional<std::string> BuilderCommands::SaveModel() {
  // An unnamed document proposes no file name in the save dialog.
  if (app_.document().unnamed()) model_record_.file_name.clear();
  const std::optional<std::string> path = port_.AskFile(model_record_, FileDialogMode::kSave);
  if (!path) return std::nullopt;
  model_record_.file_name = *path;
  // The document takes the new name and loses its modified flag only after the file has been
  // written; a failed write answers nullopt.
  if (!WriteModelFile(*path, app_.document().model(), port_.prompter())) return std::nullopt;
  app_.document().SetFileName(*path);
  app_.document().SetModified(false);
  return path;
}

void BuilderCommands::NewWalk() {
  // The automatic walk then starts from an empty walk, not from the one loaded.
  app_.work().walk() = Walk{};
  AutoWalk();
}

void BuilderCommands::AutoWalk() {
  BusyScope busy(port_);
  kq::AutoWalk(app_.document().model(), app_.work().walk(), port_.prompter());
}

void BuilderCommands::CheckWalk() {
  kq::CheckWalk(app_.document().model(), app_.work().walk(), port_.prompter());
}

void BuilderCommands::LoadWalk() {
  FileDialogRecord& r = app_.config().record(FileKind::kWalk);
  // The record names the walk file only once it has been read.
  FileDialogRecord shown = r;
  if (auto path = port_.AskFile(shown, FileDialogMode::kOpen)) {
    if (ReadWalkFile(*path, app_.work().walk())) r.file_name = *path;
  }
}

void BuilderCommands::SaveWalk() {
  FileDialogRecord& r = app_.config().record(FileKind::kWalk);
  FileDialogRecord shown = r;
  if (auto path = port_.AskFile(shown, FileDialogMode::kSave)) {
    // As with loading, the record names the walk file only once it has been written.
    if (WriteWalkFile(*path, app_.work().walk())) r.file_name = *path;
  }
}

void BuilderCommands::Transpose() {
  // The model and the walk are transposed together, so the walk still fits the grid.
  app_.document().model().Transpose();
  TransposeWalk(app_.work().walk());
  grid_.ClampCursor();
}

void BuilderCommands::ClearLetters() {
  app_.document().model().ClearLetters();
}

void BuilderCommands::Check() {
  int words = 0;
  // Counts dictionary words of lengths 2 to 25. A missing walk is reported only when the
  // dictionary has words, while clue-cell warnings are always given.
  for (int len = 2; len <= 25; ++len) words += app_.work().dictionary()->WordCount(len);
  Prompter& p = port_.prompter();
  if (words == 0) {
    p.Show("Eine Wörterliste fehlt", "Das Programm kann nicht generieren.");
  } else if (app_.work().walk().StopCount() == 0) {
    p.Show("Eine Wegliste, die zum Rätsel passen, fehlt", "Das Programm kann nicht generieren.");
  }
  clues::WarnAboutClueCells(app_.document().model(), p);
}

std::string BuilderCommands::RunFolder() const {
  // Made when missing, so that a first run of a fresh installation has somewhere to write; a
  // folder that cannot be entered is refused by the run itself, after the filler's checks.
  return PrepareOutputFolder(app_.config().folders()).folder;
}

bool BuilderCommands::StartRun(RunBody body) {
  // The output folder is prepared here, on the calling thread, before the job is handed to the
  // port.
  return port_.StartRun(MakeRunJob(app_, std::move(body), RunFolder()));
}

void BuilderCommands::Generate(bool with_letters) {
  StartRun([with_letters](RunWork& w) { RunGeneration(w.ctx, with_letters); });
}

void BuilderCommands::Batch500() {
  // The edit mode is read now and captured by value, so toggling it while the run goes on does not
  // change the run.
  const bool edit = app_.modes().edit;
  StartRun([edit](RunWork& w) { RunBatch500(w.ctx, edit); });
}

void BuilderCommands::OneRawCrossword() {
  const bool edit = app_.modes().edit;
  // The run keeps a pointer to the link, so the DrawerLink must outlive every run started here.
  DrawerLink* link = &link_;
  StartRun([edit, link](RunWork& w) { ShowOneRawCrossword(w.ctx, *link, edit); });
}

void BuilderCommands::HandOverBatch(int n) {
  const bool edit = app_.modes().edit;
  DrawerLink* link = &link_;
  StartRun([n, edit, link](RunWork& w) { kq::HandOverBatch(w.ctx, *link, n, edit); });
}

void BuilderCommands::CallDrawer() {
  // Hands the drawer an empty name, with the start folder.
  link_.HandOver("", true, app_.config().start_folder());
}

void BuilderCommands::OpenHelp() {
  const std::string help = HelpFilePath();
  // An empty path means the help file was found nowhere; a found one that cannot be opened gets
  // the second message.
  if (help.empty()) {
    port_.prompter().Show("Die Hilfe-Datei bauern.html ist nicht zu finden.", "Hilfe");
  } else if (!OpenWithDesktop(help)) {
    // The help is there; what is missing is the program that shows it.
    port_.prompter().Show("Das Anzeigeprogramm " + DesktopOpener() +
                              " ist nicht zu finden.\nDie Hilfe liegt in " + help,
                          "Hilfe");
  }
}

std::string HelpFilePath() {
  // Installed beside the builder (the medium), in its help folder or the package's
  // share/kq/help, or the source's help pages when run from the build tree.
  return FindBundledFile(kHelpFileName);
}

}  // namespace kq
