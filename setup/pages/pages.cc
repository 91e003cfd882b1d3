// The installer's pages.
#include "setup/pages/pages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/install_files.h"
#include "platform/mount_points.h"
#include "setup/run_guard.h"
#include "setup/system_paths.h"

namespace kq::setup {
namespace {

// The page picture: a small crossword grid with clue cells.
QPixmap PagePicture() {
  const int cell = 22, n = 7;
  QPixmap pm(cell * n + 1, 300);
  pm.fill(QColor(0, 0, 128));
  QPainter p(&pm);
  const char* rows[n] = {"#..#...", "..#....", "....#..", "#.....#",
                         "..#....", "....#..", "...#..#"};
  const int top = 60;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      QRect r(x * cell, top + y * cell, cell, cell);
      p.fillRect(r, rows[y][x] == '#' ? QColor(0, 0, 60) : Qt::white);
      p.setPen(Qt::black);
      p.drawRect(r);
    }
  }
  p.setPen(Qt::white);
  QFont f("Times New Roman");
  f.setBold(true);
  f.setPixelSize(28);
  p.setFont(f);
  p.drawText(QRect(0, 10, pm.width(), 40), Qt::AlignCenter, "?");
  return pm;
}

void CentreOnScreen(QWidget* w) {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    w->move(g.center() - QPoint(w->width() / 2, w->height() / 2));
  }
}

QString FolderNoSlash(const std::string& folder) {
  std::string f = folder;
  if (f.size() > 1 && f.back() == '/') f.pop_back();
  return Q(f);
}

}  // namespace

// ---- background --------------------------------------------------------------------------

TfrmBackground::TfrmBackground(SetupContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), ctx_(ctx) {
  setWindowTitle(Q(ctx.texts.application_title));
  // The builder and the drawer start in the installer's language.
  ctx_.choices.builder_language = ctx_.choices.drawer_language =
      NormalLanguage(ctx_.choices.installer_language);
}

void TfrmBackground::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 128));
  QFont f("Times New Roman");
  f.setBold(true);
  if (ctx_.choices.installer_language == lang::kGerman) {
    f.setPointSize(26);
  } else {
    f.setPixelSize(37);
  }
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(24, 0, width() - 48, 121), Qt::AlignVCenter | Qt::AlignLeft,
             Q(ctx_.texts.background_title));
}

// ---- page layout -------------------------------------------------------------------------

TfrmMain::TfrmMain(SetupContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.welcome_caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  picture_ = new QLabel;
  picture_->setPixmap(PagePicture());
  picture_->setAlignment(Qt::AlignTop);
  text_ = new QTextEdit;
  text_->setReadOnly(true);
  text_->setFrameShape(QFrame::NoFrame);
  text_->viewport()->setAutoFillBackground(false);
  text_->setMinimumHeight(90);
  body_ = new QWidget;
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line_ = line;
  back_ = new QPushButton(Q(t.back));
  next_ = new QPushButton(Q(t.next));
  cancel_ = new QPushButton(Q(t.cancel));
  back_->hide();
  next_->setDefault(true);
  next_->setAutoDefault(true);
  auto* right = new QVBoxLayout;
  right->addWidget(text_, 1);
  right->addWidget(body_, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(picture_);
  top->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addSpacing(12);
  buttons->addWidget(cancel_);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addWidget(line_);
  all->addLayout(buttons);
  resize(620, 400);
  connect(next_, &QPushButton::clicked, this, &TfrmMain::nextClicked);
  connect(back_, &QPushButton::clicked, this, &TfrmMain::backClicked);
  connect(cancel_, &QPushButton::clicked, this, &TfrmMain::cancelClicked);
  SetText(t.welcome_text);
}

void TfrmMain::SetText(const char* paragraphs) {
  text_->setPlainText(Q(paragraphs));
}

void TfrmMain::closeEvent(QCloseEvent* e) {
  // The frame cannot close a page; Cancel and its confirmation do.
  e->ignore();
}

void TfrmMain::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  CentreOnScreen(this);
  next_->setFocus();
  Q_EMIT activated();
}

// ---- folder browser ----------------------------------------------------------------------

namespace {

// Enter in the directory list opens the folder under the cursor and goes no further: without
// this the list passes the key on and the dialog's default button takes the folder as chosen.
class EnterOpensFolder : public QObject {
 public:
  EnterOpensFolder(QObject* parent, std::function<void()> open)
      : QObject(parent), open_(std::move(open)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        open_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> open_;
};

// Whether child (a folder's entry) lies on the way to path.
bool OnTheWayTo(const QString& child, const std::string& path) {
  const QString p = QDir::cleanPath(Q(path));
  return !path.empty() && (p == child || p.startsWith(child + "/"));
}

}  // namespace

TfrmChooseDir::TfrmChooseDir(SetupContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.browser_caption));
  auto* text = new QLabel(Q(t.browser_text));
  text->setWordWrap(true);
  name_ = new QLineEdit;
  path_ = new QLabel;
  free_ = new QLabel;
  drives_ = new QComboBox;
  for (const auto& m : MountPoints()) drives_->addItem(Q(m));
  directory_label_ = new QLabel;
  directories_ = new QListWidget;
  auto* ok = new QPushButton(Q(t.browser_ok));
  auto* cancel = new QPushButton(Q(t.browser_cancel));
  ok->setDefault(true);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(Q(t.browser_path)), 0, 0);
  grid->addWidget(path_, 0, 1);
  grid->addWidget(new QLabel(Q(t.browser_folder_name)), 1, 0);
  grid->addWidget(name_, 1, 1);
  grid->addWidget(new QLabel(Q(t.browser_directory)), 2, 0);
  grid->addWidget(directory_label_, 2, 1);
  grid->addWidget(directories_, 3, 0, 1, 2);
  grid->addWidget(new QLabel(Q(t.browser_drive)), 4, 0);
  grid->addWidget(drives_, 4, 1);
  grid->addWidget(new QLabel(Q(t.browser_free)), 5, 0);
  grid->addWidget(free_, 5, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* all = new QVBoxLayout(this);
  all->addWidget(text);
  all->addLayout(grid, 1);
  all->addLayout(buttons);
  resize(460, 420);
  name_->setText(Q(ctx.choices.install_folder_name));
  SetDirectory(FolderNoSlash(ctx.choices.base_folder));
  following_ = true;
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &TfrmChooseDir::reject);
  connect(name_, &QLineEdit::textChanged, this, [this] { Follow(); });
  connect(drives_, &QComboBox::currentTextChanged, this, [this](const QString& d) {
    if (!following_) return;
    // A drive that cannot be read (a mount point without permission, a medium gone) switches
    // the list to the first drive, the root.
    std::vector<std::string> probe;
    if (!ListSubfolders(d.toStdString(), &probe)) {
      drives_->setCurrentIndex(0);
      return;
    }
    SetDirectory(d);
  });
  auto open = [this](QListWidgetItem* item) {
    if (!item) return;
    const QString name = item->text();
    SetDirectory(name == ".." ? QDir(directory_).absoluteFilePath("..")
                              : QDir(directory_).absoluteFilePath(name));
    if (directories_->count() > 0) directories_->setCurrentRow(0);
  };
  connect(directories_, &QListWidget::itemDoubleClicked, this, open);
  directories_->installEventFilter(
      new EnterOpensFolder(directories_, [this, open] { open(directories_->currentItem()); }));
}

void TfrmChooseDir::SetDirectory(const QString& folder) {
  QString d = QDir::cleanPath(folder.isEmpty() ? "/" : folder);
  // A folder about to be made is shown from its nearest existing ancestor.
  QString shown = d;
  while (!QDir(shown).exists() && shown != "/") shown = QDir::cleanPath(shown + "/..");
  directory_ = d;
  if (!visited_.contains(d)) visited_.append(d);
  directory_label_->setText(d);
  // The drive list shows the mount point that holds the folder.
  const QString drive = Q(MountPointOf(d.toStdString(), MountPoints()));
  const bool was = following_;
  following_ = false;
  if (drives_->findText(drive) >= 0) drives_->setCurrentText(drive);
  following_ = was;
  FillDirectories(shown);
  Follow();
}

void TfrmChooseDir::FillDirectories(const QString& listed) {
  directories_->clear();
  if (listed != "/") directories_->addItem("..");
  std::vector<std::string> subs;
  ListSubfolders(listed.toStdString(), &subs);
  std::sort(subs.begin(), subs.end());
  // Hidden folders are listed when a folder shown since the browser opened lies in them, so
  // that "~/.local/opt" can be entered again after leaving it.
  const QString base = listed == "/" ? "" : listed;
  for (const auto& s : subs) {
    if (s.empty()) continue;
    const QString child = base + "/" + Q(s);
    bool on_path = s[0] != '.';
    for (const QString& v : visited_) on_path = on_path || OnTheWayTo(child, v.toStdString());
    if (on_path) directories_->addItem(Q(s));
  }
}

void TfrmChooseDir::Follow() {
  if (!following_) return;
  SetInstallFolder(ctx_.choices, directory_.toStdString(), name_->text().toStdString(),
                   WorkingFolder());
  free_->setText(Q(
      FreeSpaceText(FreeMegabytes(ctx_.choices.InstallFolder()), ctx_.choices.installer_language)));
  path_->setText(Q(ShortenPath(ctx_.choices.base_folder, ctx_.choices.install_folder_name)));
}

int TfrmChooseDir::exec() {
  visited_.clear();
  kept_name_ = ctx_.choices.install_folder_name;
  kept_base_ = ctx_.choices.base_folder;
  following_ = false;
  name_->setText(Q(kept_name_));
  following_ = true;
  SetDirectory(FolderNoSlash(kept_base_));
  return QDialog::exec();
}

void TfrmChooseDir::reject() {
  following_ = false;
  name_->setText(Q(kept_name_));
  following_ = true;
  SetDirectory(FolderNoSlash(kept_base_));
  QDialog::reject();
}

// ---- destination -------------------------------------------------------------------------

TfrmDestination::TfrmDestination(SetupContext& ctx, TfrmChooseDir* browser, QWidget* parent)
    : TfrmMain(ctx, parent) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.destination_caption));
  SetText(t.destination_text);
  next_button()->setText(Q(t.next_destination));
  back_button()->show();
  auto* group = new QGroupBox(Q(t.destination_group));
  path_ = new QLabel;
  auto* browse = new QPushButton(Q(t.destination_browse));
  auto* row = new QHBoxLayout(group);
  row->addWidget(path_, 1);
  row->addWidget(browse);
  auto* v = new QVBoxLayout(body());
  v->addStretch(1);
  v->addWidget(group);
  connect(browse, &QPushButton::clicked, this, [this, browser] {
    browser->exec();
    update();
  });
  path_->setText(Q(ShortenPath(ctx.choices.base_folder, ctx.choices.install_folder_name)));
}

void TfrmDestination::paintEvent(QPaintEvent* e) {
  const QString text = Q(ShortenPath(ctx_.choices.base_folder, ctx_.choices.install_folder_name));
  if (path_->text() != text) path_->setText(text);
  TfrmMain::paintEvent(e);
}

// ---- setup type --------------------------------------------------------------------------

TfrmSetupType::TfrmSetupType(SetupContext& ctx, TfrmChooseDir* browser, QWidget* parent)
    : TfrmMain(ctx, parent) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.setup_type_caption));
  SetText("");
  back_button()->show();
  auto* choice = new QGroupBox(Q(t.setup_type_choice));
  auto* grid = new QGridLayout(choice);
  int widest = 0;
  for (int i = 0; i < 3; ++i) {
    choices_[i] = new QRadioButton(Q(t.setup_types[i]));
    widest = std::max(widest, QFontMetrics(choice->font()).horizontalAdvance(choices_[i]->text()));
    auto* d = new QLabel(Q(t.setup_type_descriptions[i]));
    d->setWordWrap(true);
    grid->addWidget(choices_[i], i, 0);
    grid->addWidget(d, i, 1);
    connect(choices_[i], &QRadioButton::clicked, this, [this] { Apply(); });
  }
  // The descriptions start 45 pixels right of the widest choice text.
  grid->setColumnMinimumWidth(0, widest + 45);
  grid->setColumnStretch(1, 1);
  choices_[0]->setChecked(true);
  auto* folder = new QGroupBox(Q(t.setup_type_folder_group));
  path_ = new QLabel;
  auto* browse = new QPushButton(Q(t.setup_type_browse));
  auto* row = new QHBoxLayout(folder);
  row->addWidget(path_, 1);
  row->addWidget(browse);
  required_ = new QLabel;
  free_ = new QLabel;
  auto* space = new QGridLayout;
  space->addWidget(new QLabel(Q(t.required_label)), 0, 0);
  space->addWidget(required_, 0, 1);
  space->addWidget(new QLabel(Q(t.free_label)), 1, 0);
  space->addWidget(free_, 1, 1);
  space->setColumnStretch(1, 1);
  space->setHorizontalSpacing(5);
  auto* v = new QVBoxLayout(body());
  v->addWidget(choice);
  v->addWidget(folder);
  v->addLayout(space);
  connect(browse, &QPushButton::clicked, this, [this, browser] {
    browser->exec();
    update();
  });
  connect(this, &TfrmMain::activated, this, [this] { Apply(); });
  resize(640, 520);
}

int TfrmSetupType::selected() const {
  for (int i = 0; i < 3; ++i) {
    if (choices_[i]->isChecked()) return i;
  }
  return 0;
}

void TfrmSetupType::Apply() {
  ApplySetupType(ctx_.choices, selected());
  required_->setText(Q(SizeText(RequiredMegabytes(ctx_.choices, ctx_.facts))));
}

void TfrmSetupType::paintEvent(QPaintEvent* e) {
  const QString path = Q(ShortenPath(ctx_.choices.base_folder, ctx_.choices.install_folder_name));
  const QString free = Q(
      FreeSpaceText(FreeMegabytes(ctx_.choices.InstallFolder()), ctx_.choices.installer_language));
  const QString required = Q(SizeText(RequiredMegabytes(ctx_.choices, ctx_.facts)));
  if (path_->text() != path) path_->setText(path);
  if (free_->text() != free) free_->setText(free);
  if (required_->text() != required) required_->setText(required);
  TfrmMain::paintEvent(e);
}

// ---- program selection -------------------------------------------------------------------

TfrmCustomSetup::TfrmCustomSetup(SetupContext& ctx, QWidget* parent) : TfrmMain(ctx, parent) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.selection_caption));
  SetText(t.selection_text);
  back_button()->show();
  const char* names[3] = {t.solver_box, t.builder_box, t.drawer_box};
  auto* v = new QVBoxLayout(body());
  compact_ = new QCheckBox;
  int list = 0;
  for (int i = 0; i < 3; ++i) {
    boxes_[i] = new QCheckBox(Q(names[i]));
    boxes_[i]->setChecked(true);
    auto* group = new QWidget;
    auto* g = new QGridLayout(group);
    g->setContentsMargins(24, 0, 0, 0);
    g->setHorizontalSpacing(5);
    int row = 0;
    if (i == 0) {
      g->addWidget(new QLabel(Q(t.compact_box)), row, 0);
      g->addWidget(compact_, row++, 1);
    }
    const char* captions[3] = {t.main_language, t.help_language, t.dictionary_language};
    for (int k = 0; k < (i == 0 ? 3 : 2); ++k) {
      lists_[list] = new QComboBox;
      g->addWidget(new QLabel(Q(captions[k])), row, 0);
      g->addWidget(lists_[list], row++, 1);
      ++list;
    }
    g->setColumnStretch(1, 1);
    groups_[i] = group;
    v->addWidget(boxes_[i]);
    v->addWidget(group);
    connect(boxes_[i], &QCheckBox::clicked, this, [this, i](bool on) {
      groups_[i]->setEnabled(on);
      Recompute();
    });
  }
  connect(compact_, &QCheckBox::clicked, this, [this] { Recompute(); });
  for (int k = 3; k < 7; ++k) {
    connect(lists_[k], &QComboBox::activated, this, [this, k] { Sync(k); });
  }
  required_ = new QLabel;
  free_ = new QLabel;
  auto* space = new QGridLayout;
  space->setHorizontalSpacing(5);
  space->addWidget(new QLabel(Q(t.required_label)), 0, 0);
  space->addWidget(required_, 0, 1);
  space->addWidget(new QLabel(Q(t.free_label)), 1, 0);
  space->addWidget(free_, 1, 1);
  space->setColumnStretch(1, 1);
  v->addLayout(space);
  connect(this, &TfrmMain::activated, this, [this] { FirstActivation(); });
  resize(640, 560);
}

void TfrmCustomSetup::FirstActivation() {
  if (filled_) return;
  filled_ = true;
  for (QComboBox* l : lists_) {
    for (int i = 0; i < 4; ++i)
      l->addItem(Q(LanguageEntryName(ctx_.choices.installer_language, i)));
    l->setCurrentIndex(0);
  }
  SetSolverLanguagesToInstaller(ctx_.choices);
  Recompute();
}

void TfrmCustomSetup::Sync(int from) {
  const int index = lists_[from]->currentIndex();
  for (int k = 3; k < 7; ++k) lists_[k]->setCurrentIndex(index);
}

void TfrmCustomSetup::Recompute() {
  ctx_.choices.boxes = {boxes_[0]->isChecked(), compact_->isChecked(), boxes_[1]->isChecked(),
                        boxes_[2]->isChecked()};
  ApplySetupType(ctx_.choices, 1);
  required_->setText(Q(SizeText(RequiredMegabytes(ctx_.choices, ctx_.facts))));
}

bool TfrmCustomSetup::Accept() {
  const int code = ctx_.choices.installer_language;
  if (RequiredMegabytes(ctx_.choices, ctx_.facts) > FreeMegabytes(ctx_.choices.InstallFolder())) {
    SpaceIsEnough(ctx_.choices, ctx_.facts, FreeMegabytes(ctx_.choices.InstallFolder()),
                  ctx_.prompter);
    return false;
  }
  if (!boxes_[0]->isChecked() && !boxes_[1]->isChecked() && !boxes_[2]->isChecked()) {
    ctx_.prompter.Show(ctx_.texts.nothing_selected_text, ctx_.texts.nothing_selected_caption,
                       MsgIcon::kNone, MsgButtons::kOk);
    return false;
  }
  auto code_of = [&](int k) { return LanguageEntryCode(code, lists_[k]->currentIndex()); };
  ctx_.choices.solver_main_language = code_of(0);
  ctx_.choices.solver_help_language = code_of(1);
  ctx_.choices.solver_dictionary_language = code_of(2);
  ctx_.choices.builder_language = code_of(3);
  ctx_.choices.drawer_language = code_of(5);
  return true;
}

void TfrmCustomSetup::paintEvent(QPaintEvent* e) {
  const QString free = Q(
      FreeSpaceText(FreeMegabytes(ctx_.choices.InstallFolder()), ctx_.choices.installer_language));
  if (free_->text() != free) free_->setText(free);
  TfrmMain::paintEvent(e);
}

// ---- program group -----------------------------------------------------------------------

TfrmFolder::TfrmFolder(SetupContext& ctx, QWidget* parent) : TfrmMain(ctx, parent) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.group_caption));
  SetText(t.group_text);
  back_button()->show();
  edProgramFolder = new QLineEdit(Q(ctx.choices.program_group));
  lbExcistingProgramFolders = new QListWidget;
  auto* v = new QVBoxLayout(body());
  v->addWidget(new QLabel(Q(t.group_label)));
  v->addWidget(edProgramFolder);
  v->addWidget(new QLabel(Q(t.existing_label)));
  v->addWidget(lbExcistingProgramFolders, 1);
  connect(lbExcistingProgramFolders, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { edProgramFolder->setText(item->text()); });
  connect(this, &TfrmMain::activated, this, [this] { FirstActivation(); });
  resize(620, 460);
}

void TfrmFolder::FirstActivation() {
  if (filled_) return;
  filled_ = true;
  ctx_.choices.programs_folder = ProgramsFolder(ctx_.registry);
  lbExcistingProgramFolders->clear();
  std::vector<std::string> subs;
  ListSubfolders(ctx_.choices.programs_folder, &subs);
  for (const auto& s : subs) lbExcistingProgramFolders->addItem(Q(s));
}

void TfrmFolder::Store() {
  ctx_.choices.program_group = edProgramFolder->text().toStdString();
}

// ---- ready -------------------------------------------------------------------------------

TfrmStartCopying::TfrmStartCopying(SetupContext& ctx, std::function<int()> setup_type,
                                   QWidget* parent)
    : TfrmMain(ctx, parent), setup_type_(std::move(setup_type)) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.ready_caption));
  SetText(t.ready_text);
  back_button()->show();
  summary_ = new QTextEdit;
  summary_->setReadOnly(true);
  auto* v = new QVBoxLayout(body());
  v->addWidget(new QLabel(Q(t.ready_summary_label)));
  v->addWidget(summary_, 1);
  connect(this, &TfrmMain::activated, this, [this] { Fill(); });
}

void TfrmStartCopying::Fill() {
  const PageTexts& t = ctx_.texts;
  const InstallChoices& c = ctx_.choices;
  QStringList lines;
  lines << Q(t.ready_headings[0]) << "   " + Q(t.setup_types[std::clamp(setup_type_(), 0, 2)]) << ""
        << Q(t.ready_headings[1]) << "   " + Q(c.base_folder) + Q(c.install_folder_name) << ""
        << Q(t.ready_headings[2]) << "   " + Q(c.program_group);
  summary_->setPlainText(lines.join("\n"));
}

// ---- German dialog -----------------------------------------------------------------------

TfrmGermanDlg::TfrmGermanDlg(SetupContext& ctx, QWidget* parent) : QDialog(parent) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.german_dialog_caption));
  text_ = new QTextEdit;
  text_->setReadOnly(true);
  yes_ = new QPushButton(Q(t.german_yes));
  no_ = new QPushButton(Q(t.german_no));
  yes_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(yes_);
  buttons->addWidget(no_);
  auto* v = new QVBoxLayout(this);
  v->addWidget(text_, 1);
  v->addLayout(buttons);
  resize(420, 200);
  connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
  connect(no_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmGermanDlg::Ask(const std::string& question) {
  text_->setPlainText(Q(question));
  return exec() == QDialog::Accepted;
}

// ---- copying and completion --------------------------------------------------------------

TfrmCopyingFiles::TfrmCopyingFiles(SetupContext& ctx, TfrmGermanDlg* german, QWidget* parent)
    : TfrmMain(ctx, parent), german_(german) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.copying_caption));
  SetText(t.copying_text);
  next_->hide();
  cancel_->hide();
  line_->hide();
  bar_ = new QProgressBar;
  bar_->setRange(0, 100);
  bar_->setValue(0);
  auto* v = new QVBoxLayout(body());
  v->addStretch(1);
  v->addWidget(bar_);
  v->addStretch(1);
}

RunEnd TfrmCopyingFiles::RunInstallation() {
  if (started_) return RunEnd::kCompleted;
  started_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  InstallRun run(ctx_.choices, ctx_.medium_folder, ctx_.registry, *this, ctx_.commands);
  const RunEnd end = run.Run();
  QApplication::restoreOverrideCursor();
  return end;
}

MsgAnswer TfrmCopyingFiles::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                                 MsgButtons buttons) {
  QApplication::restoreOverrideCursor();
  const MsgAnswer a = ctx_.prompter.Show(text, caption, icon, buttons);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return a;
}

void TfrmCopyingFiles::SetProgress(int position) {
  bar_->setValue(std::min(position, 100));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmCopyingFiles::Repaint() {
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TfrmCopyingFiles::AskGermanConfirmation(const std::string& question) {
  QApplication::restoreOverrideCursor();
  const bool yes = german_->Ask(question);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return yes;
}

TfrmComplete::TfrmComplete(SetupContext& ctx, QWidget* parent) : TfrmMain(ctx, parent) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.complete_caption));
  SetText(t.complete_text);
  next_button()->setText(Q(t.complete_finish));
  cancel_button()->hide();
  connect(next_button(), &QPushButton::clicked, this, &TfrmComplete::finished_page);
}

void TfrmComplete::closeEvent(QCloseEvent* e) {
  // Closing the page finishes like Finish.
  e->accept();
  Q_EMIT finished_page();
}

// ---- exit confirmation -------------------------------------------------------------------

TfrmExit::TfrmExit(SetupContext& ctx, QWidget* parent) : QDialog(parent) {
  const PageTexts& t = ctx.texts;
  setWindowTitle(Q(t.exit_caption));
  auto* text = new QLabel(Q(t.exit_text));
  text->setWordWrap(true);
  resume_ = new QPushButton(Q(t.exit_resume));
  exit_ = new QPushButton(Q(t.exit_exit));
  resume_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(resume_);
  buttons->addWidget(exit_);
  auto* v = new QVBoxLayout(this);
  v->addWidget(text, 1);
  v->addLayout(buttons);
  resize(440, 180);
  connect(resume_, &QPushButton::clicked, this, &QDialog::reject);
  connect(exit_, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmExit::keyPressEvent(QKeyEvent* e) {
  // Esc acts as the exit button; the close box (reject) resumes.
  if (e->key() == Qt::Key_Escape) {
    accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// ---- the wizard --------------------------------------------------------------------------

SetupWizard::SetupWizard(SetupContext& ctx, QWidget* background) : QObject(background), ctx_(ctx) {
  // Created as the pages' order of creation has it; the background is the main window.
  complete_ = new TfrmComplete(ctx, background);
  welcome_ = new TfrmMain(ctx, background);
  exit_ = new TfrmExit(ctx, background);
  browser_ = new TfrmChooseDir(ctx, background);
  destination_ = new TfrmDestination(ctx, browser_, background);
  custom_ = new TfrmCustomSetup(ctx, background);
  folder_ = new TfrmFolder(ctx, background);
  setup_type_ = new TfrmSetupType(ctx, browser_, background);
  ready_ = new TfrmStartCopying(
      ctx, [this] { return setup_type_->selected(); }, background);
  german_ = new TfrmGermanDlg(ctx, background);
  copying_ = new TfrmCopyingFiles(ctx, german_, background);
  welcome_->setWindowTitle(Q(ctx.texts.welcome_caption));
  welcome_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  confirm_exit_ = [this] { return exit_->exec() == QDialog::Accepted; };

  for (TfrmMain* p : {welcome_, static_cast<TfrmMain*>(destination_),
                      static_cast<TfrmMain*>(setup_type_), static_cast<TfrmMain*>(custom_),
                      static_cast<TfrmMain*>(folder_), static_cast<TfrmMain*>(ready_)}) {
    connect(p, &TfrmMain::cancelClicked, this, &SetupWizard::Cancel);
  }
  // A folder nothing can be installed into is refused where it was chosen and once more
  // before the run, with the folder and the reason.
  auto target_writable = [this] {
    const std::string folder = ctx_.choices.InstallFolder();
    const std::string why = WriteObstacle(folder);
    if (why.empty()) return true;
    const TargetRefusal m = TargetRefusalMessage(ctx_.choices.installer_language,
                                                 FolderNoSlash(folder).toStdString(), why);
    ctx_.prompter.Show(m.text, m.caption, MsgIcon::kWarning, MsgButtons::kOk);
    return false;
  };
  connect(welcome_, &TfrmMain::nextClicked, this, [this] { Go(kDestination); });
  connect(destination_, &TfrmMain::nextClicked, this, [this, target_writable] {
    if (!target_writable()) return;
    ApplyBuilderOnly(ctx_.choices);
    Go(kFolder);
  });
  connect(destination_, &TfrmMain::backClicked, this, [this] { Go(kWelcome); });
  connect(setup_type_, &TfrmMain::nextClicked, this, [this] {
    SetSolverLanguagesToInstaller(ctx_.choices);
    if (setup_type_->selected() == 1) {
      Go(kCustom);
    } else if (SpaceIsEnough(ctx_.choices, ctx_.facts, FreeMegabytes(ctx_.choices.InstallFolder()),
                             ctx_.prompter)) {
      Go(kFolder);
    }
  });
  connect(setup_type_, &TfrmMain::backClicked, this, [this] {
    Go(ctx_.choices.installer_language == lang::kGerman ? kWelcome : kDestination);
  });
  connect(custom_, &TfrmMain::nextClicked, this, [this] {
    if (custom_->Accept()) Go(kFolder);
  });
  connect(custom_, &TfrmMain::backClicked, this, [this] { Go(kSetupType); });
  connect(folder_, &TfrmMain::nextClicked, this, [this] {
    folder_->Store();
    Go(kReady);
  });
  connect(folder_, &TfrmMain::backClicked, this, [this] {
    folder_->Store();
    Go(setup_type_->selected() == 1 ? kCustom : kSetupType);
  });
  connect(ready_, &TfrmMain::nextClicked, this, [this, target_writable] {
    if (target_writable()) Go(kCopying);
  });
  connect(ready_, &TfrmMain::backClicked, this, [this] { Go(kFolder); });
  connect(complete_, &TfrmComplete::finished_page, this, [this] {
    StartPlatformUpdates(ctx_.facts, ctx_.choices.installer_language, ctx_.medium_folder,
                         ctx_.commands);
    Q_EMIT ended(0);
  });
}

SetupWizard::~SetupWizard() = default;

TfrmMain* SetupWizard::page(Page p) const {
  switch (p) {
    case kWelcome:
      return welcome_;
    case kDestination:
      return destination_;
    case kSetupType:
      return setup_type_;
    case kCustom:
      return custom_;
    case kFolder:
      return folder_;
    case kReady:
      return ready_;
    case kCopying:
      return copying_;
    case kComplete:
      return complete_;
  }
  return welcome_;
}

void SetupWizard::Start() {
  current_ = kWelcome;
  welcome_->show();
}

void SetupWizard::Go(Page p) {
  page(current_)->hide();
  current_ = p;
  page(p)->show();
  page(p)->raise();
  page(p)->activateWindow();
  if (p == kCopying && run_on_show_) QTimer::singleShot(0, this, [this] { RunCopying(); });
}

void SetupWizard::RunCopying() {
  if (copying_->RunInstallation() != RunEnd::kCompleted) {
    Q_EMIT ended(1);
    return;
  }
  copying_->SetProgress(100);
  Go(kComplete);
}

void SetupWizard::Cancel() {
  if (confirm_exit_()) Q_EMIT ended(1);
}

}  // namespace kq::setup
