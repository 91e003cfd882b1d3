// The main frame: menus, status bar, command table, templates, help and the about box.
#include "builder/window/sdi_dec_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QVBoxLayout>

#include "builder/generator/walk_builder.h"
#include "builder/shell/paths.h"
#include "builder/window/command_ids.h"
#include "builder/window/kp_app.h"
#include "builder/window/menus.h"
#include "builder/shell/score_report.h"
#include "builder/window/score_commands.h"
#include "builder/window/wizards.h"
#include "platform/file_system.h"
#include "platform/program_start.h"

namespace kq {
namespace {

constexpr char kProductName[] = "Rätselbauer";
constexpr char kVersion[] = "5.0";
constexpr char kSpecialBuild[] = "Ausgabe für Linux mit Qt 6";

// TKpAboutDlg: dialog 22000.
class TKpAboutDlg : public QDialog {
 public:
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

TSDIDecFrame::TSDIDecFrame(TKpApp& app) : app_(app) {
  setWindowTitle(QString::fromUtf8(TKpApp::kName));
  setObjectName("TSDIDecFrame");
  setAcceptDrops(true);
  QIcon icon(":/kq/kqde.png");
  if (!icon.isNull()) setWindowIcon(icon);
  grid_ = new TKpWindow(app.state(), app.prompter(), app.beeper(), this);
  setCentralWidget(grid_);
  mapping_ = SharedMemory::CreateOrOpen(drawer::kMappingName, drawer::kMappingSize);
  runs_ = std::make_unique<RunController>(app.state(), *grid_, app.keys(), this);
  const std::string program = ProgramPath();
  link_ =
      std::make_unique<DrawerLink>(mapping_.get(), *runs_, program.substr(0, program.rfind('/')));
  connect(runs_.get(), &RunController::statusText, this, &TSDIDecFrame::ShowStatusText);
  dialogs_ = std::make_unique<DialogsState>(app.prompter());
  connect(grid_, &TKpWindow::firstPaint, this, &TSDIDecFrame::RunWizard);
  connect(grid_, &TKpWindow::titleChanged, this, &QWidget::setWindowTitle);
  statusBar()->setObjectName("statusbar32040");
  statusBar()->setSizeGripEnabled(true);
  SetMenu(true);
  resize(760, 600);
  ask_output_folder = [this](const QString& current) -> std::optional<QString> {
    QInputDialog d(this);
    d.setWindowTitle("Wohin jetzt?");
    d.setLabelText(QString::fromUtf8(
        "Geben Sie an wo die fertigen Rätsel (Laufwerksbuchstabe und Pfad) gespeichert werden "
        "sollen"));
    d.setTextValue(current);
    if (auto* edit = d.findChild<QLineEdit*>()) edit->setMaxLength(AppState::kMaxDestDir);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
  };
  ask_min_score = [this](int current) { return AskMinScore(this, current); };
}

TSDIDecFrame::~TSDIDecFrame() {
  runs_->Wait();
}

QAction* TSDIDecFrame::action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

std::vector<QMenu*> TSDIDecFrame::popups() const {
  std::vector<QMenu*> out;
  for (QAction* a : menuBar()->actions()) {
    if (a->menu()) out.push_back(a->menu());
  }
  return out;
}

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
      if (int tab = text.indexOf('\t'); tab >= 0) {
        shortcut = text.mid(tab + 1);
        text = text.left(tab);
      }
      QAction* a = menu->addAction(text);
      if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
      a->setData(item.id);
      a->setStatusTip(Q(cmd::Hint(item.id)));
      const int id = item.id;
      if (id == cmd::kFastFill) {
        a->setCheckable(true);
        a->setChecked(app_.state().work().strategy() == FillStrategy::kPropagate);
      }
      connect(a, &QAction::triggered, this, [this, id] { Command(id); });
      actions_[id] = a;
    }
  }
  RefreshRecentFiles();
}

void TSDIDecFrame::RefreshRecentFiles() {
  QAction* exit = action(cmd::kExit);
  if (!exit) return;
  QMenu* menu = nullptr;
  for (QMenu* m : popups()) {
    if (m->actions().contains(exit)) menu = m;
  }
  if (!menu) return;
  for (QAction* a : recent_actions_) {
    menu->removeAction(a);
    a->deleteLater();
  }
  recent_actions_.clear();
  const std::vector<std::string> files = app_.state().config().recent_files().List();
  if (files.empty()) return;
  int n = 0;
  for (const std::string& f : files) {
    QAction* a = new QAction(QString("&%1 %2").arg(++n).arg(Q(f)), menu);
    const std::string path = f;
    connect(a, &QAction::triggered, this, [this, path] {
      // The recent-files message: load the template; the title stays.
      if (app_.help_mode() || app_.f1_down()) {
        app_.set_help_mode(false);
        OpenHelp();
        return;
      }
      if (runs_->busy()) return;
      LoadTemplate(path);
      grid_->viewport()->update();
    });
    menu->insertAction(exit, a);
    recent_actions_.push_back(a);
  }
  QAction* sep = new QAction(menu);
  sep->setSeparator(true);
  menu->insertAction(exit, sep);
  recent_actions_.push_back(sep);
}

void TSDIDecFrame::ShowStatusText(const QString& text) {
  statusBar()->showMessage(text);
  statusBar()->repaint();
}

QString TSDIDecFrame::StatusText() const {
  return statusBar()->currentMessage();
}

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
    app_.beeper().Beep(200, 200);
    return;
  }
  if (grid_->Command(id)) return;
  AppCommand(id);
}

bool TSDIDecFrame::AppCommand(int id) {
  AppState& s = app_.state();
  switch (id) {
    case cmd::kAssistent:
      RunWizard();
      return true;
    case cmd::kExit:
      close();
      return true;
    case cmd::kFiveToDrawer:
      StartHandOverBatch(5);
      return true;
    case cmd::kBatch500: {
      const bool edit = s.modes().edit;
      StartRun([edit](RunContext& ctx) { RunBatch500(ctx, edit); });
      return true;
    }
    case cmd::kOneRaw: {
      const bool edit = s.modes().edit;
      DrawerLink* link = link_.get();
      StartRun([edit, link](RunContext& ctx) { ShowOneRawCrossword(ctx, *link, edit); });
      return true;
    }
    case cmd::kCleanUp: {
      std::string folder = s.config().InStartFolder(NativePath(s.config().output_folder()));
      const std::string before = folder;
      Sletdia dialog(folder, app_.prompter(), this);
      dialog.exec();
      if (folder != before) s.config().set_output_folder(folder);
      return true;
    }
    case cmd::kCallDrawer:
      link_->HandOver("", true, s.config().start_folder());
      return true;
    case cmd::kEditToggle:
      s.modes().edit = !s.modes().edit;
      return true;
    case cmd::kAdvancedMenu:
      s.modes().simple_menu = false;
      s.modes().saved_edit = s.modes().edit;
      s.modes().edit = true;
      SetMenu(false);
      return true;
    case cmd::kSimpleMenu:
      s.modes().simple_menu = true;
      s.modes().edit = s.modes().saved_edit;
      SetMenu(true);
      return true;
    case cmd::kHelpContents:
    case cmd::kHelpContents2:
      OpenHelp();
      return true;
    case cmd::kAboutBuilder:
    case cmd::kAbout:
      AboutBox();
      return true;
    case cmd::kTemplateOpen:
      OpenTemplate();
      return true;
    case cmd::kTemplateSave:
    case cmd::kTemplateSaveAs: {
      auto ask = [this](const FileDialogRecord& r) -> std::optional<std::string> {
        auto p = RunFileDialog(this, r, true);
        if (!p) return std::nullopt;
        return U8(*p);
      };
      if (id == cmd::kTemplateSave) {
        s.SaveTemplate(ask);
      } else {
        s.SaveTemplateAs(ask);
      }
      return true;
    }
    case cmd::kOutputFolder:
      SetOutputFolder();
      return true;
    case cmd::kGenerateWith:
    case cmd::kGenerateWithout: {
      const bool with = id == cmd::kGenerateWith;
      StartRun([with](RunContext& ctx) { RunGeneration(ctx, with); });
      return true;
    }
    case cmd::kFastFill: {
      // The runs of the window fill with the propagating filler (no walk; the digit keys
      // only stop it) or with the walk search again.
      const bool fast = s.work().strategy() != FillStrategy::kPropagate;
      s.work().set_strategy(fast ? FillStrategy::kPropagate : FillStrategy::kWalk);
      if (QAction* a = action(cmd::kFastFill)) a->setChecked(fast);
      return true;
    }
    case cmd::kMinScore:
      if (const std::optional<int> n = ask_min_score(s.work().min_score())) {
        s.work().set_min_score(*n);
      }
      return true;
    case cmd::kShowScores:
      app_.prompter().Show(GridScoresText(s), "Wörter und Bewertungen");
      return true;
    case cmd::kDictLoad:
      DictionaryLoadCommand();
      return true;
    case cmd::kDictAdd:
      DictionaryAddCommand();
      return true;
    case cmd::kDictSub:
      DictionarySubCommand();
      return true;
    case cmd::kDictJoin:
      DictionaryJoinCommand();
      return true;
    case cmd::kDictSave:
      DictionarySaveCommand();
      return true;
    case cmd::kDictEdit:
      DictionaryEditCommand();
      return true;
    case cmd::kDictInfo:
      DictionaryInfoCommand();
      return true;
    case cmd::kDictGrep:
      DictionaryGrepCommand();
      return true;
    case cmd::kLanguage:
      LanguageCommand();
      return true;
    case cmd::kAnagram:
      AnagramCommand();
      return true;
    case cmd::kWalkEdit:
      WalkEditCommand();
      return true;
    case cmd::kParamDialog:
      ParameterDialogCommand();
      return true;
    case cmd::kParamLoad:
      ParameterLoadCommand();
      return true;
    case cmd::kParamSave:
      ParameterSaveCommand();
      return true;
    case cmd::kForcedWords:
      ForcedWordsCommand();
      return true;
    default:
      return false;
  }
}

void TSDIDecFrame::StartRun(std::function<void(RunContext&)> job) {
  runs_->Start(std::move(job));
}

void TSDIDecFrame::StartHandOverBatch(int n) {
  const bool edit = app_.state().modes().edit;
  DrawerLink* link = link_.get();
  StartRun([n, edit, link](RunContext& ctx) { HandOverBatch(ctx, *link, n, edit); });
}

bool TSDIDecFrame::LoadTemplate(const std::string& name) {
  AppState& s = app_.state();
  const std::string tpl = s.config().InStartFolder(s.ResolveTemplateName(name));
  // Names inside a template are relative to the folder it lies in.
  const std::string folder = tpl.substr(0, tpl.rfind('/') + 1);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = s.LoadTemplate(tpl, folder);
  QApplication::restoreOverrideCursor();
  grid_->ClampCursor();
  grid_->viewport()->update();
  RefreshRecentFiles();
  return ok;
}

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
    AnagramCommand();
  } else {
    StartHandOverBatch(count);
  }
}

void TSDIDecFrame::OpenTemplate() {
  AppState& s = app_.state();
  FileDialogRecord& r = s.config().record(FileKind::kTemplate);
  r.file_name.clear();
  std::optional<QString> path = RunFileDialog(this, r, false);
  if (!path) return;
  setWindowTitle(QString::fromUtf8("Der Rätselbauer - holt %1").arg(*path));
  LoadTemplate(U8(*path));
  setWindowTitle(QString::fromUtf8("Rätselbauer  - %1").arg(*path));
}

void TSDIDecFrame::SetOutputFolder() {
  AppState& s = app_.state();
  const std::optional<QString> answer =
      ask_output_folder(Q(s.config().output_folder().substr(0, AppState::kMaxDestDir)));
  if (!answer) return;
  // One character names no folder; the old one stays. The text is taken as it is.
  const std::string text = U8(answer->left(AppState::kMaxDestDir));
  if (text.size() > 1) s.config().SetOutputFolder(text);
}

void TSDIDecFrame::AboutBox() {
  TKpAboutDlg dialog(this);
  dialog.exec();
}

void TSDIDecFrame::OpenHelp() {
  const std::string help = HelpFilePath();
  if (help.empty()) {
    app_.prompter().Show("Die Hilfe-Datei bauern.html ist nicht zu finden.", "Hilfe");
  } else if (!OpenWithDesktop(help)) {
    // The help is there; what is missing is the program that shows it.
    app_.prompter().Show("Das Anzeigeprogramm " + DesktopOpener() +
                             " ist nicht zu finden.\nDie Hilfe liegt in " + help,
                         "Hilfe");
  }
}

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

void TSDIDecFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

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
  const std::string name = U8(path);
  app_.state().config().record(FileKind::kTemplate).file_name = name.substr(0, kMaxPath);
  app_.state().config().recent_files().AddToTop(name);
  RefreshRecentFiles();
}

}  // namespace kq
