// The main frame: menus, status bar, command table, templates, help and the about box.
#include "builder/window/sdi_dec_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QVBoxLayout>

#include "builder/shell/dictionary_commands.h"
#include "builder/shell/parameter_commands.h"
#include "builder/window/command_ids.h"
#include "builder/window/dialogs/ana_dialog.h"
#include "builder/window/dialogs/mani_dia.h"
#include "builder/window/dialogs/op_dia.h"
#include "builder/window/dialogs/sprog_dialog.h"
#include "builder/window/dialogs/tvang_dialog.h"
#include "builder/window/dialogs/walk_editor_view.h"
#include "builder/window/kp_app.h"
#include "builder/window/menus.h"
#include "builder/window/wizards.h"
#include "platform/program_start.h"

namespace kq {
namespace {

// Product name, version and edition are shown only in the about box. Its version label also adds
// the compiler's build date from __DATE__ on a line of its own.
constexpr char kProductName[] = "Rätselbauer";
constexpr char kVersion[] = "5.0";
constexpr char kSpecialBuild[] = "Ausgabe für Linux mit Qt 6";

// The about box: the product, its version and build date, and the edition.
class TKpAboutDlg : public QDialog {
 public:
  // A fixed modal box: one label with name, version and build date, one with the edition, and an
  // OK button that accepts. Object names let each widget be found by name.
  explicit TKpAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Über den Puzzler"));
    setObjectName("dialog22000");
    auto* layout = new QVBoxLayout(this);
    auto* version = new QLabel(
        QString::fromUtf8(kProductName) + " " + kVersion + "\n" + QString(__DATE__), this);
    version->setObjectName("static22001");
    auto* special = new QLabel(QString::fromUtf8(kSpecialBuild), this);
    special->setObjectName("static22003");
    layout->addWidget(version);
    layout->addWidget(special);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(ok);
  }
};

}  // namespace

// Members are made in dependency order. The port needs the status bar, the editor needs the port,
// the grid window needs the editor, and the controller needs the grid. The drawer link needs the
// mapping and the controller as its host, and the commands need the link. The port exists before
// the controller, so its run starter is installed afterwards; until then the port starts no run.
TSDIDecFrame::TSDIDecFrame(TKpApp& app) : app_(app) {
  setWindowTitle(QString::fromUtf8(TKpApp::kName));
  setObjectName("TSDIDecFrame");
  setAcceptDrops(true);
  // A missing resource gives a null icon, and the window keeps its default one.
  QIcon icon(":/kq/kqde.png");
  if (!icon.isNull()) setWindowIcon(icon);
  port_ = std::make_unique<WindowPort>(this, app.prompter(), app.beeper(), statusBar());
  editor_ = std::make_unique<GridEditor>(app.state(), *port_);
  grid_ = new TKpWindow(app.state(), *editor_, this);
  setCentralWidget(grid_);
  mapping_ = SharedMemory::CreateOrOpen(drawer::kMappingName, drawer::kMappingSize);
  runs_ = std::make_unique<RunController>(app.state(), *grid_, app.keys(), this);
  // The drawer link gets the program's folder, which is everything before the last slash:
  // "/a/b/prog" gives "/a/b". With no slash, rfind yields npos and substr passes the whole path.
  const std::string program = ProgramPath();
  link_ =
      std::make_unique<DrawerLink>(mapping_.get(), *runs_, program.substr(0, program.rfind('/')));
  commands_ = std::make_unique<BuilderCommands>(app.state(), *port_, *editor_, *link_);
  port_->set_run_starter([this](RunJob job) { return runs_->Start(std::move(job)); });
  connect(runs_.get(), &RunController::statusText, this, &TSDIDecFrame::ShowStatusText);
  // When a run ends, its result is already in the state, so the grid's viewport is repainted.
  connect(runs_.get(), &RunController::finished, grid_->viewport(), qOverload<>(&QWidget::update));
  dialogs_ = std::make_unique<DialogsState>(app.prompter());
  // The wizard opens when the grid window reports its first paint, so it appears over a frame that
  // is already shown.
  connect(grid_, &TKpWindow::firstPaint, this, &TSDIDecFrame::RunWizard);
  statusBar()->setObjectName("statusbar32040");
  statusBar()->setSizeGripEnabled(true);
  // The command table is filled before the menu is built, because every menu action calls Command
  // with its id.
  BuildCommandTable();
  SetMenu(true);
  resize(760, 600);
}

// Blocks until a running job has ended and its result is applied, so the worker does not outlive
// the controller, grid and state it reports to.
TSDIDecFrame::~TSDIDecFrame() {
  runs_->Wait();
}

// Returns nullptr for ids with no action in the bar shown now, such as commands that exist only in
// the other menu.
QAction* TSDIDecFrame::action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// Only menu-bar entries that carry a submenu are collected, so the advanced bar's separators are
// skipped.
std::vector<QMenu*> TSDIDecFrame::popups() const {
  std::vector<QMenu*> out;
  for (QAction* a : menuBar()->actions()) {
    if (a->menu()) out.push_back(a->menu());
  }
  return out;
}

// Rebuilds the whole bar from a menu table. Both maps are emptied first, so no id keeps pointing
// at an action of the previous bar. The recent files come last because they are inserted into the
// popup holding Exit.
void TSDIDecFrame::SetMenu(bool simple) {
  simple_shown_ = simple;
  menuBar()->clear();
  actions_.clear();
  recent_actions_.clear();
  const std::vector<MenuPopup>& table = simple ? SimpleMenu() : AdvancedMenu();
  bool first = true;
  for (const MenuPopup& popup : table) {
    // The advanced bar separates its popups with empty entries.
    if (!simple && !first) menuBar()->addSeparator();
    first = false;
    QMenu* menu = menuBar()->addMenu(Q(popup.text));
    // A popup that has an id gets its own status tip and an entry in actions_, so action() also
    // finds popup titles.
    if (popup.id) {
      menu->menuAction()->setStatusTip(Q(cmd::Hint(popup.id)));
      menu->menuAction()->setData(popup.id);
      actions_[popup.id] = menu->menuAction();
    }
    for (const MenuItem& item : popup.items) {
      if (item.id == 0) {
        menu->addSeparator();
        continue;
      }
      QString text = Q(item.text);
      QString shortcut;
      // A tab in the item text separates the label from its shortcut: "Text\tCtrl+O" becomes the
      // label "Text" with the key sequence Ctrl+O. Text without a tab gets no shortcut.
      if (int tab = text.indexOf('\t'); tab >= 0) {
        shortcut = text.mid(tab + 1);
        text = text.left(tab);
      }
      QAction* a = menu->addAction(text);
      if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
      a->setData(item.id);
      a->setStatusTip(Q(cmd::Hint(item.id)));
      const int id = item.id;
      // The fast-fill check mark starts from the current strategy and is checked only when that
      // strategy is kPropagate.
      if (id == cmd::kFastFill) {
        a->setCheckable(true);
        a->setChecked(app_.state().work().strategy() == FillStrategy::kPropagate);
      }
      // The id is copied into the lambda, so each action calls Command with its own id after the
      // loop has moved on.
      connect(a, &QAction::triggered, this, [this, id] { Command(id); });
      actions_[id] = a;
    }
  }
  RefreshRecentFiles();
}

// The entries go into whichever popup holds the Exit action. If the bar has no Exit, or no popup
// holds it, nothing changes.
void TSDIDecFrame::RefreshRecentFiles() {
  QAction* exit = action(cmd::kExit);
  if (!exit) return;
  QMenu* menu = nullptr;
  for (QMenu* m : popups()) {
    if (m->actions().contains(exit)) menu = m;
  }
  if (!menu) return;
  // Old entries are removed and deleted later rather than at once, since one of them may be the
  // action whose trigger is still being handled.
  for (QAction* a : recent_actions_) {
    menu->removeAction(a);
    a->deleteLater();
  }
  recent_actions_.clear();
  const std::vector<std::string> files = app_.state().config().recent_files().List();
  if (files.empty()) return;
  // Entries are numbered from 1 with an ampersand so each gets a mnemonic; the second file shows
  // as "&2 name".
  int n = 0;
  for (const std::string& f : files) {
    QAction* a = new QAction(QString("&%1 %2").arg(++n).arg(Q(f)), menu);
    // The path is copied into each lambda, so an entry keeps its own file after the list is read
    // again.
    const std::string path = f;
    connect(a, &QAction::triggered, this, [this, path] {
      // The recent-files message: load the template; the title stays.
      if (app_.help_mode() || app_.f1_down()) {
        app_.set_help_mode(false);
        OpenHelp();
        return;
      }
      // During a run, a recent-file choice is ignored silently, whereas Command beeps.
      if (runs_->busy()) return;
      LoadTemplate(path);
    });
    menu->insertAction(exit, a);
    recent_actions_.push_back(a);
  }
  // A separator follows the files and divides them from Exit. It is tracked with the entries, so
  // the next refresh removes it too.
  QAction* sep = new QAction(menu);
  sep->setSeparator(true);
  menu->insertAction(exit, sep);
  recent_actions_.push_back(sep);
}

void TSDIDecFrame::ShowStatusText(const QString& text) {
  statusBar()->showMessage(text);
  // Repaints at once instead of waiting for the event loop, so the text shows even while the GUI
  // thread stays busy.
  statusBar()->repaint();
}

QString TSDIDecFrame::StatusText() const {
  return statusBar()->currentMessage();
}

// The order matters. Help mode wins over everything, and Exit passes even during a run so the
// window can close. Then a busy run or an active walk editor refuses with a beep. Ids absent from
// the table do nothing.
void TSDIDecFrame::Command(int id) {
  if (app_.help_mode() || app_.f1_down()) {
    app_.set_help_mode(false);
    OpenHelp();
    return;
  }
  // Quitting reaches a run too: the frame closes once the run has stopped (closeEvent).
  if (id == cmd::kExit) {
    close();
    return;
  }
  if (runs_->busy() || walk_editor_active()) {
    port_->Beep(GridEditor::kRefusedHz, GridEditor::kRefusedMs);
    return;
  }
  if (auto it = table_.find(id); it != table_.end()) it->second();
}

// Fills the map from command id to action. c and e refer to the commands and editor that the frame
// owns, which live as long as the table. The two adapters wrap plain functions taking a port and
// the state, so shell and window dialogs fit the same void() form.
void TSDIDecFrame::BuildCommandTable() {
  BuilderCommands& c = *commands_;
  GridEditor& e = *editor_;
  auto dialog = [this](void (*command)(ShellPort&, AppState&)) {
    return [this, command] { command(*port_, app_.state()); };
  };
  auto window_dialog = [this](void (*command)(DialogPort&, AppState&)) {
    return [this, command] { command(*port_, app_.state()); };
  };
  table_ = {
      {cmd::kAssistent, [this] { RunWizard(); }},
      {cmd::kFiveToDrawer, [&c] { c.HandOverBatch(5); }},
      {cmd::kBatch500, [&c] { c.Batch500(); }},
      {cmd::kOneRaw, [&c] { c.OneRawCrossword(); }},
      {cmd::kCleanUp, [this] { CleanUp(); }},
      {cmd::kCallDrawer, [&c] { c.CallDrawer(); }},
      {cmd::kEditToggle, [&c] { c.ToggleEdit(); }},
      {cmd::kAdvancedMenu,
       [this, &c] {
         // The commands' state switches first; then the bar is rebuilt from the other table.
         c.EnterAdvancedMenu();
         SetMenu(false);
       }},
      {cmd::kSimpleMenu,
       [this, &c] {
         c.EnterSimpleMenu();
         SetMenu(true);
       }},
      {cmd::kHelpContents, [this] { OpenHelp(); }},
      {cmd::kHelpContents2, [this] { OpenHelp(); }},
      {cmd::kAboutBuilder, [this] { AboutBox(); }},
      {cmd::kAbout, [this] { AboutBox(); }},
      {cmd::kTemplateOpen, [this] { OpenTemplate(); }},
      {cmd::kTemplateSave, [&c] { c.SaveTemplate(); }},
      {cmd::kTemplateSaveAs, [&c] { c.SaveTemplateAs(); }},
      {cmd::kOutputFolder, [&c] { c.AskOutputFolder(); }},
      {cmd::kGenerateWith, [&c] { c.Generate(true); }},
      {cmd::kGenerateWithout, [&c] { c.Generate(false); }},
      {cmd::kFastFill,
       [this, &c] {
         // Qt flips a checkable action's mark on trigger. The mark is then set to what
         // ToggleFastFill returns, so it follows the strategy the commands hold.
         const bool fast = c.ToggleFastFill();
         if (QAction* a = action(cmd::kFastFill)) a->setChecked(fast);
       }},
      {cmd::kMinScore, [&c] { c.AskMinScore(); }},
      {cmd::kShowScores, [&c] { c.ShowScores(); }},
      {cmd::kSize,
       [this, &e] {
         // Resize reports whether the grid changed, and the grid is repainted only then.
         if (e.Resize()) GridChanged();
       }},
      {cmd::kZoom, [this] { AskZoom(); }},
      {cmd::kTranspose,
       [this, &c] {
         c.Transpose();
         GridChanged();
       }},
      {cmd::kClear,
       [this, &c] {
         c.ClearLetters();
         GridChanged();
       }},
      {cmd::kModelOpen,
       [this, &c] {
         c.OpenModel();
         GridChanged();
       }},
      {cmd::kModelSave, [this] { SaveModel(); }},
      {cmd::kWalkNew, [&c] { c.NewWalk(); }},
      {cmd::kWalkAuto, [&c] { c.AutoWalk(); }},
      {cmd::kWalkCheck, [&c] { c.CheckWalk(); }},
      {cmd::kWalkLoad, [&c] { c.LoadWalk(); }},
      {cmd::kWalkSave, [&c] { c.SaveWalk(); }},
      {cmd::kCheck, [&c] { c.Check(); }},
      {cmd::kWalkEdit, [this] { WalkEditCommand(); }},
      {cmd::kDictLoad, dialog(LoadNewVocabularyCommand)},
      {cmd::kDictAdd, dialog(AddVocabularyCommand)},
      {cmd::kDictSub, dialog(SubtractVocabularyCommand)},
      {cmd::kDictJoin, dialog(JoinVocabularyCommand)},
      {cmd::kDictSave, dialog(SaveVocabularyCommand)},
      {cmd::kDictEdit, window_dialog(RunManiDia)},
      {cmd::kDictInfo, dialog(ShowStatisticsCommand)},
      {cmd::kDictGrep, [this] { GrepCommand(*port_, app_.state(), dialogs_->grep_pattern); }},
      {cmd::kLanguage, window_dialog(RunSprogDialog)},
      {cmd::kAnagram, [this] { RunAnagramDialog(*port_, app_.state(), *dialogs_); }},
      {cmd::kParamDialog, window_dialog(RunParameterDialog)},
      {cmd::kParamLoad, dialog(LoadParametersCommand)},
      {cmd::kParamSave, dialog(SaveParametersCommand)},
      {cmd::kForcedWords,
       [this, &c] {
         // The forced-words dialog receives a starter that passes its run body on to the commands'
         // StartRun.
         RunForcedWordsDialog(*port_, app_.state(), *dialogs_,
                              [&c](RunBody body) { return c.StartRun(std::move(body)); });
       }},
  };
}

void TSDIDecFrame::GridChanged() {
  grid_->viewport()->update();
}

// The QPointer becomes null once the session is destroyed, so this check never reads a deleted
// editor.
bool TSDIDecFrame::walk_editor_active() const {
  return !walk_editor_.isNull() && walk_editor_->active();
}

// A second session is refused while one is active, and an inactive leftover is deleted first. The
// geometry callback reads margin, cell size and scroll offset on each call, so zooming or
// scrolling during the session is taken into account. The grid paints the session as an overlay
// until finished. Then the overlay is cleared and the session deleted later, since it is still
// emitting the signal.
void TSDIDecFrame::WalkEditCommand() {
  if (walk_editor_active()) return;
  delete walk_editor_.data();
  TKpWindow* grid = grid_;
  walk_editor_ = new WalkEditorSession(
      grid, grid->viewport(), app_.state().document().model(), app_.state().work().walk(),
      app_.prompter(),
      [grid] {
        return WalkEditorSession::Geometry{TKpWindow::kMargin, grid->cell_size(),
                                           grid->scroll_offset()};
      },
      [this](std::string_view text) { ShowStatusText(Q(text)); });
  WalkEditorSession* session = walk_editor_;
  grid->paint_overlay = [session](QPainter& painter) { session->Paint(painter); };
  connect(session, &WalkEditorSession::finished, this, [this, grid] {
    grid->paint_overlay = nullptr;
    walk_editor_->deleteLater();
    walk_editor_ = nullptr;
  });
  // If Start fails, the overlay is removed and the session is deleted at once, which also nulls
  // the QPointer.
  if (!session->Start()) {
    grid->paint_overlay = nullptr;
    delete walk_editor_.data();
  }
}

// The grid is repainted and the recent files rebuilt whether or not the load succeeded.
bool TSDIDecFrame::LoadTemplate(const std::string& name) {
  const bool ok = commands_->LoadTemplate(name);
  GridChanged();
  RefreshRecentFiles();
  return ok;
}

void TSDIDecFrame::OpenModelFile(const std::string& path) {
  commands_->OpenModelFile(path);
  GridChanged();
}

// One exec result carries both choices: the picture id in the low 16 bits and the count above
// them. Picture 104 with count 3 gives 3*65536+104 = 196712; masking gives 104 and shifting gives
// 3. A click result is at least 65536+102, so it never equals Rejected. An anagram choice opens
// the anagram dialog through the table instead of handing over count puzzles.
void TSDIDecFrame::RunWizard() {
  GadTDialog dialog(this);
  const int result = dialog.exec();
  if (result == QDialog::Rejected) return;
  const int picture = result & 0xFFFF;
  const int count = result >> 16;
  const WizardChoice* choice = WizardChoiceFor(picture);
  if (!choice) return;
  LoadTemplate(choice->template_name);
  setWindowTitle(QString::fromUtf8("Rätselbauer  - %1").arg(choice->template_name));
  if (choice->anagram) {
    table_[cmd::kAnagram]();
  } else {
    commands_->HandOverBatch(count);
  }
}

// The title names the file while it loads, then shows it as the current template. A cancelled
// question changes nothing.
void TSDIDecFrame::OpenTemplate() {
  const std::optional<std::string> path = commands_->AskTemplate();
  if (!path) return;
  setWindowTitle(QString::fromUtf8("Der Rätselbauer - holt %1").arg(Q(*path)));
  LoadTemplate(*path);
  setWindowTitle(QString::fromUtf8("Rätselbauer  - %1").arg(Q(*path)));
}

// The title becomes the saved path only when a path comes back, but the grid is repainted either
// way.
void TSDIDecFrame::SaveModel() {
  const std::optional<std::string> path = commands_->SaveModel();
  if (path) setWindowTitle(Q(*path));
  GridChanged();
}

// The grid's ZoomChanged is called only when the zoom question reports a change.
void TSDIDecFrame::AskZoom() {
  if (editor_->AskZoom()) grid_->ZoomChanged();
}

// The dialog edits folder in place, and its exec result is not checked. TakeCleanUpFolder
// therefore always gets the folder before and after, whether the dialog was accepted or cancelled.
void TSDIDecFrame::CleanUp() {
  std::string folder = commands_->OutputFolderForCleanUp();
  const std::string before = folder;
  Sletdia dialog(folder, app_.prompter(), this);
  dialog.exec();
  commands_->TakeCleanUpFolder(before, folder);
}

void TSDIDecFrame::AboutBox() {
  TKpAboutDlg dialog(this);
  dialog.exec();
}

void TSDIDecFrame::OpenHelp() {
  commands_->OpenHelp();
}

// During a run the close is refused and the run is told to stop. A one-shot connection calls close
// again when finished arrives; by then busy() is false and the close goes through.
void TSDIDecFrame::closeEvent(QCloseEvent* event) {
  if (runs_->busy()) {
    // The run ends without its question; the frame closes once it has.
    runs_->Stop();
    connect(runs_.get(), &RunController::finished, this, &QWidget::close, Qt::SingleShotConnection);
    event->ignore();
    return;
  }
  event->accept();
}

// Only drags that carry URLs are accepted, so no other drop reaches dropEvent.
void TSDIDecFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Only the first URL is used. A URL that is not a local file gives an empty name and is ignored.
void TSDIDecFrame::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty()) return;
  const QString name = urls.first().toLocalFile();
  if (name.isEmpty()) return;
  DropFile(name);
  event->acceptProposedAction();
}

void TSDIDecFrame::DropFile(const QString& path) {
  // The grid window always agrees to close its content. The file is not loaded: choosing
  // it from the recent files loads it, and "&Sichern" now writes to it.
  commands_->TemplateDropped(U8(path));
  RefreshRecentFiles();
}

}  // namespace kq
