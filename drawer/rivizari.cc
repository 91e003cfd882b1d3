// The finishing table's window: the received puzzles, their view and side panel, the menus, the
// link's messages and the puzzles' output.
#include "drawer/rivizari.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QSplitter>
#include <QStatusBar>
#include <QTextStream>
#include <QUndoGroup>

#include "drawer/clue_panel.h"
#include "drawer/puzzle_view.h"
#include "drawer/typeset/print.h"
#include "drawer/typeset/typeset.h"
#include "platform/qt/qt_prompter.h"
#include "platform/qt/text.h"
#include "platform/shared_memory.h"

namespace kq {
namespace {
using drawer::kMappingName;
using drawer::kMappingSize;
using drawer::kMessage;

}  // namespace

Rivizari::Rivizari(QString log_path, clues::ClueLibraryPlaces places)
    : log_path_(std::move(log_path)), libraries_(std::move(places)) {
  setObjectName(kClass);
  auto* split = new QSplitter(this);
  list_ = new QListWidget(split);
  view_ = new PuzzleView(split);
  panel_ = new CluePanel(split);
  split->addWidget(list_);
  split->addWidget(view_);
  split->addWidget(panel_);
  split->setStretchFactor(1, 1);
  split->setSizes({120, 560, 300});
  list_->setMaximumWidth(160);
  list_->setFocusPolicy(Qt::ClickFocus);
  setCentralWidget(split);
  undo_group_ = new QUndoGroup(this);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row != current_) Show(row);
  });
  connect(view_, &PuzzleView::selectionChanged, this, [this] { Refresh(); });
  connect(view_, &PuzzleView::editRequested, panel_, &CluePanel::EditClue);
  connect(panel_, &CluePanel::clueEntered, this, &Rivizari::TypeClue);
  connect(panel_, &CluePanel::proposalChosen, this, &Rivizari::TakeProposal);
  connect(panel_, &CluePanel::solutionWordEntered, this, &Rivizari::EnterSolutionWord);
  connect(panel_, &CluePanel::leaveRequested, this, [this] { view_->setFocus(); });
  connect(undo_group_, &QUndoGroup::cleanChanged, this, [this] { UpdateTitle(); });
  BuildMenus();

  statusBar()->showMessage(QString::fromUtf8("Bereit – wartet auf Rohrätsel vom Rätselbauer"));
  resize(1000, 640);
  UpdateTitle();
  auto* prompter = new QtPrompter(this);
  prompter->set_owner(this);
  asker_ = [prompter](const QString& text, const QString& caption, MsgIcon icon,
                      MsgButtons buttons) {
    return prompter->Show(U8(text), U8(caption), icon, buttons);
  };

  endpoint_ = WindowEndpoint::Open(kClass, kTitle);
  if (endpoint_) {
    auto* notifier = new QSocketNotifier(endpoint_->fd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            [this] { endpoint_->ServeOne([this](const WindowMessage& m) { return Handle(m); }); });
  }
}

Rivizari::~Rivizari() = default;

void Rivizari::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QString::fromUtf8("&Datei"));
  file->addAction(QString::fromUtf8("Ö&ffnen…"), QKeySequence::Open, this, &Rivizari::Open);
  file->addAction(QString::fromUtf8("&Speichern"), QKeySequence::Save, this, [this] {
    if (PuzzleDocument* doc = document()) Save(*doc, false);
  });
  file->addAction(QString::fromUtf8("Speichern &unter…"), QKeySequence("Ctrl+Shift+S"), this,
                  [this] {
                    if (PuzzleDocument* doc = document()) Save(*doc, true);
                  });
  file->addAction(QString::fromUtf8("&Exportieren…"), QKeySequence("Ctrl+E"), this,
                  &Rivizari::Export);
  file->addAction(QString::fromUtf8("&Drucken…"), QKeySequence::Print, this, &Rivizari::Print);
  file->addSeparator();
  file->addAction(QString::fromUtf8("S&chließen"), QKeySequence::Close, this,
                  &Rivizari::CloseCurrent);
  file->addAction(QString::fromUtf8("&Beenden"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QString::fromUtf8("&Bearbeiten"));
  QAction* undo = undo_group_->createUndoAction(this, QString::fromUtf8("&Rückgängig:"));
  undo->setShortcut(QKeySequence("Ctrl+Z"));
  QAction* redo = undo_group_->createRedoAction(this, QString::fromUtf8("&Wiederholen:"));
  redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
  edit->addAction(undo);
  edit->addAction(redo);
  edit->addSeparator();
  edit->addAction(QString::fromUtf8("&Hinweis bearbeiten"), QKeySequence("F2"), panel_,
                  &CluePanel::EditClue);
  edit->addAction(QString::fromUtf8("&Lösungswort…"), QKeySequence("Ctrl+L"), this, [this] {
    panel_->solution_line()->setFocus(Qt::ShortcutFocusReason);
    panel_->solution_line()->selectAll();
  });

  // The raw crossword does not say its language: the person does, for the next ones.
  QMenu* language = edit->addMenu(QString::fromUtf8("&Sprache neuer Rätsel"));
  languages_ = new QActionGroup(this);
  const std::pair<int, const char*> kLanguages[] = {
      {2, "&Deutsch"},    {0, "D&änisch"},  {3, "&Schwedisch"}, {4, "&Norwegisch"},
      {5, "&Isländisch"}, {9, "S&panisch"}, {10, "&Englisch"}};
  for (const auto& [number, name] : kLanguages) {
    QAction* action = language->addAction(QString::fromUtf8(name));
    action->setCheckable(true);
    action->setData(number);
    action->setChecked(number == language_);
    languages_->addAction(action);
    connect(action, &QAction::triggered, this, [this, n = number] { set_language(n); });
  }

  QMenu* view = menuBar()->addMenu(QString::fromUtf8("&Ansicht"));
  solution_action_ = view->addAction(QString::fromUtf8("&Lösung zeigen"));
  solution_action_->setCheckable(true);
  solution_action_->setChecked(true);
  connect(solution_action_, &QAction::toggled, view_, &PuzzleView::set_solution);
}

void Rivizari::Log(const QString& line) {
  if (log_path_.isEmpty()) return;
  QFile f(log_path_);
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  QTextStream(&f) << line << "\n";
}

void Rivizari::Warn(const QString& text, const QString& caption) {
  asker_(text, caption, MsgIcon::kWarning, MsgButtons::kOk);
}

int64_t Rivizari::Handle(const WindowMessage& m) {
  if (QString::fromStdString(m.name).compare(kMessage, Qt::CaseInsensitive) != 0) {
    Log(QString("%1 %2 %3").arg(QString::fromStdString(m.name)).arg(m.p1).arg(m.p2));
    return 0;
  }
  if (m.p1 == drawer::kRawCrosswordReady) {
    // The path is in the shared block only while this message is handled: read it now.
    QString path;
    if (auto block = SharedMemory::Open(kMappingName, kMappingSize)) {
      path = QString::fromStdString(block->ReadText());
    }
    Log(QString("%1 1 %2").arg(kMessage, path));
    if (!path.isEmpty()) AddPuzzle(path);
    return 1;
  }
  if (m.p1 == drawer::kComeToFront) {
    Log(QString("%1 2").arg(kMessage));
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    return 1;
  }
  Log(QString("%1 %2").arg(kMessage).arg(m.p1));
  return 0;
}

void Rivizari::set_language(int language) {
  language_ = language;
  for (QAction* action : languages_->actions()) {
    action->setChecked(action->data().toInt() == language);
  }
}

bool Rivizari::AddPuzzle(const QString& path) {
  OpenedPuzzle opened;
  QString error;
  if (!OpenPuzzleFile(path, libraries_, language_, &opened, &error)) {
    statusBar()->showMessage(QString::fromUtf8("Kein lesbares Rätsel: %1").arg(error));
    return false;
  }
  auto doc = std::make_unique<PuzzleDocument>(std::move(opened.puzzle), path,
                                              opened.ipuz ? path : QString());
  doc->set_notes(opened.notes);
  PuzzleDocument* raw = doc.get();
  connect(raw, &PuzzleDocument::changed, this, [this, raw] {
    if (raw == document()) Refresh();
  });
  undo_group_->addStack(raw->undo_stack());
  documents_.push_back(std::move(doc));
  list_->addItem(raw->name());
  Show(static_cast<int>(documents_.size()) - 1);
  if (!opened.summary.isEmpty()) {
    statusBar()->showMessage(QString::fromUtf8("%1: %2").arg(raw->name(), opened.summary));
  }
  return true;
}

PuzzleDocument* Rivizari::document() const {
  if (current_ < 0 || current_ >= static_cast<int>(documents_.size())) return nullptr;
  return documents_[static_cast<size_t>(current_)].get();
}

void Rivizari::Show(int index) {
  if (index < 0 || index >= static_cast<int>(documents_.size())) {
    current_ = -1;
    view_->set_puzzle(nullptr);
    undo_group_->setActiveStack(nullptr);
    Refresh();
    return;
  }
  current_ = index;
  PuzzleDocument* doc = document();
  view_->Select(-1);
  view_->set_puzzle(&doc->puzzle());
  undo_group_->setActiveStack(doc->undo_stack());
  list_->setCurrentRow(index);
  if (!doc->puzzle().words.empty()) view_->Select(0);
  panel_->ShowSolutionNote({});
  Refresh();
  view_->setFocus();
  statusBar()->showMessage(QString::fromUtf8("%1  (%2 × %3)")
                               .arg(doc->source())
                               .arg(doc->puzzle().width)
                               .arg(doc->puzzle().height));
}

std::vector<clues::ClueProposal> Rivizari::CurrentProposals() {
  PuzzleDocument* doc = document();
  const int word = view_->selected();
  if (!doc || word < 0) return {};
  // A library that cannot be opened is named in the puzzle's notes: no proposals here.
  clues::ClueLibrary* library = libraries_.Get(doc->puzzle().language, nullptr);
  if (!library) return {};
  return library->Proposals(doc->puzzle().words[static_cast<size_t>(word)].answer);
}

void Rivizari::Refresh() {
  PuzzleDocument* doc = document();
  // The view points into the document's value, which an edit replaces: hand it over again.
  view_->set_puzzle(doc ? &doc->puzzle() : nullptr);
  panel_->ShowWord(doc ? &doc->puzzle() : nullptr, view_->selected(), CurrentProposals());
  panel_->ShowSolutionWord(doc ? Q(doc->puzzle().solution.word) : QString());
  panel_->ShowNotes(doc ? doc->notes() : QStringList());
  if (doc && current_ < list_->count()) list_->item(current_)->setText(doc->name());
  UpdateTitle();
}

void Rivizari::UpdateTitle() {
  PuzzleDocument* doc = document();
  if (!doc) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowModified(false);
    return;
  }
  setWindowTitle(QString::fromUtf8("%1[*] – %2").arg(doc->name(), QString::fromUtf8(kTitle)));
  setWindowModified(doc->modified());
}

void Rivizari::TypeClue(const QString& text) {
  PuzzleDocument* doc = document();
  const int word = view_->selected();
  if (!doc || word < 0) return;
  const QString clue = text.simplified();
  const clues::PuzzleWord& w = doc->puzzle().words[static_cast<size_t>(word)];
  view_->setFocus();
  if (Q(w.clue.text) == clue) {
    // Enter on a marked proposal as it stands confirms it.
    if (w.clue.marked()) doc->SetClue(word, {w.clue.text, clues::ClueOrigin::kTyped});
    return;
  }
  const std::string answer = w.answer;
  doc->SetClue(word, clue.isEmpty() ? clues::Clue{}
                                    : clues::Clue{clue.toStdString(), clues::ClueOrigin::kTyped});
  if (clue.isEmpty()) return;
  // Every typed clue goes into the person's own clue file too, for the next puzzles.
  QString error;
  clues::ClueLibrary* library = libraries_.Get(doc->puzzle().language, &error);
  std::string reason;
  if (library && !library->AddUserClue(answer, clue.toStdString(), &reason)) {
    error = Q(reason);
  }
  if (!library || !error.isEmpty()) {
    statusBar()->showMessage(
        QString::fromUtf8("Der Hinweis steht im Rätsel, aber nicht in der Hinweisdatei: %1")
            .arg(error));
  } else {
    statusBar()->showMessage(QString::fromUtf8("Hinweis für %1 in %2 aufgenommen")
                                 .arg(Q(answer), Q(libraries_.places().user_clue_file)));
    Refresh();  // the proposals now hold it
  }
}

void Rivizari::TakeProposal(int index) {
  PuzzleDocument* doc = document();
  const int word = view_->selected();
  if (!doc || word < 0) return;
  const std::vector<clues::ClueProposal> proposals = CurrentProposals();
  if (index < 0 || index >= static_cast<int>(proposals.size())) return;
  clues::Clue clue{proposals[static_cast<size_t>(index)].text,
                   proposals[static_cast<size_t>(index)].origin};
  // A marked proposal the person picks is confirmed: it is theirs now and printed unmarked.
  if (clue.marked()) clue.origin = clues::ClueOrigin::kTyped;
  doc->SetClue(word, clue);
  view_->setFocus();
}

void Rivizari::EnterSolutionWord(const QString& word) {
  PuzzleDocument* doc = document();
  if (!doc) return;
  clues::Puzzle after = doc->puzzle();
  QString error;
  clues::ClueLibrary* library = libraries_.Get(after.language, &error);
  if (!ChangeSolutionWord(after, word, library, &error)) {
    panel_->ShowSolutionNote(error);
    return;
  }
  panel_->ShowSolutionNote({});
  panel_->solution_line()->setModified(false);
  doc->Edit(after, QString::fromUtf8("Lösungswort %1").arg(Q(after.solution.word)));
  Refresh();
}

bool Rivizari::SaveIpuzAs(const QString& path) {
  PuzzleDocument* doc = document();
  return doc && Write(*doc, path);
}

bool Rivizari::Write(PuzzleDocument& doc, const QString& path) {
  QString error;
  if (!SaveIpuz(doc.puzzle(), path, &error)) {
    Warn(error, QString::fromUtf8("Speichern"));
    return false;
  }
  doc.MarkSaved(path);
  Refresh();
  statusBar()->showMessage(QString::fromUtf8("Gespeichert: %1").arg(path));
  return true;
}

bool Rivizari::Save(PuzzleDocument& doc, bool ask_for_name) {
  QString path = doc.ipuz_path();
  if (ask_for_name || path.isEmpty()) {
    const QString suggestion =
        path.isEmpty() ? QFileInfo(doc.source()).dir().filePath(doc.name() + ".ipuz") : path;
    path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Rätsel speichern"), suggestion,
                                        QString::fromUtf8("ipuz-Rätsel (*.ipuz)"));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += ".ipuz";
  }
  return Write(doc, path);
}

void Rivizari::Open() {
  const QString path = QFileDialog::getOpenFileName(
      this, QString::fromUtf8("Rätsel öffnen"), QString(),
      QString::fromUtf8("ipuz-Rätsel (*.ipuz);;Rohrätsel (*.0*);;Alle Dateien (*)"));
  if (path.isEmpty()) return;
  if (!AddPuzzle(path)) {
    Warn(statusBar()->currentMessage(), QFileInfo(path).fileName());
  }
}

bool Rivizari::SavePdf(const QString& path) {
  PuzzleDocument* doc = document();
  QString error;
  if (!doc) return false;
  if (typeset::ExportPdf(doc->puzzle(), path, &error)) return true;
  Warn(error, QString::fromUtf8("Exportieren"));
  return false;
}

bool Rivizari::SaveSvg(const QString& path) {
  PuzzleDocument* doc = document();
  QString error;
  if (!doc) return false;
  if (typeset::ExportSvg(doc->puzzle(), path, &error)) return true;
  Warn(error, QString::fromUtf8("Exportieren"));
  return false;
}

void Rivizari::Export() {
  PuzzleDocument* doc = document();
  if (!doc) return;
  QString filter;
  QString path =
      QFileDialog::getSaveFileName(this, QString::fromUtf8("Rätsel exportieren"),
                                   QFileInfo(doc->source()).dir().filePath(doc->name() + ".pdf"),
                                   QString::fromUtf8("PDF (*.pdf);;SVG (*.svg)"), &filter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += filter.startsWith("SVG") ? ".svg" : ".pdf";
  const bool svg = QFileInfo(path).suffix().compare("svg", Qt::CaseInsensitive) == 0;
  if (!(svg ? SaveSvg(path) : SavePdf(path))) return;
  statusBar()->showMessage(
      svg ? QString::fromUtf8("Exportiert: %1 und %2").arg(path, typeset::SolutionSvgPath(path))
          : QString::fromUtf8("Exportiert: %1").arg(path));
}

void Rivizari::Print() {
  PuzzleDocument* doc = document();
  if (!doc) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(doc->name());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QString::fromUtf8("Rätsel drucken"));
  if (dialog.exec() != QDialog::Accepted) return;
  typeset::PrintPuzzle(doc->puzzle(), printer);
}

bool Rivizari::MayClose(PuzzleDocument& doc) {
  if (!doc.modified()) return true;
  const MsgAnswer answer =
      asker_(QString::fromUtf8("„%1“ wurde geändert.\nÄnderungen speichern?").arg(doc.name()),
             QString::fromUtf8(kTitle), MsgIcon::kQuestion, MsgButtons::kYesNoCancel);
  if (answer == MsgAnswer::kCancel) return false;
  if (answer == MsgAnswer::kNo) return true;
  return Save(doc, false);
}

bool Rivizari::CloseCurrent() {
  PuzzleDocument* doc = document();
  if (!doc || !MayClose(*doc)) return false;
  const int index = current_;
  undo_group_->removeStack(doc->undo_stack());
  current_ = -1;
  view_->set_puzzle(nullptr);
  {
    // The list would show its next row at once, before the document is gone.
    const QSignalBlocker quiet(list_);
    delete list_->takeItem(index);
  }
  documents_.erase(documents_.begin() + index);
  Show(std::min(index, static_cast<int>(documents_.size()) - 1));
  return true;
}

void Rivizari::closeEvent(QCloseEvent* event) {
  for (size_t i = 0; i < documents_.size(); ++i) {
    if (!documents_[i]->modified()) continue;
    Show(static_cast<int>(i));  // the question is about the puzzle in view
    if (!MayClose(*documents_[i])) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

}  // namespace kq
