// The drawer stand-in's window, its message answers and its PDF and SVG output.
#include "drawer/rivizari.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QSocketNotifier>
#include <QSplitter>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QTextStream>

#include "platform/shared_memory.h"

namespace kq {
namespace {
constexpr char kMessage[] = "FraByggerMsg";
constexpr char kMapping[] = "FraByggerMappingId";
constexpr size_t kMappingSize = 2000;
}  // namespace

void PuzzleView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(240, 240, 240));
  if (!puzzle_) {
    p.drawText(
        rect(), Qt::AlignCenter,
        QString::fromUtf8("Noch kein Rohrätsel empfangen.\nDer Rätselbauer schickt sie hierher."));
    return;
  }
  DrawPuzzle(p, *puzzle_, QRectF(rect()).adjusted(12, 12, -12, -12), solution_);
}

Rivizari::Rivizari(QString log_path) : log_path_(std::move(log_path)) {
  setWindowTitle(QString::fromUtf8(kTitle));
  setObjectName(kClass);
  auto* split = new QSplitter(this);
  list_ = new QListWidget(split);
  view_ = new PuzzleView(split);
  split->addWidget(list_);
  split->addWidget(view_);
  split->setStretchFactor(1, 1);
  list_->setMaximumWidth(200);
  setCentralWidget(split);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row != current_) Show(row);
  });

  QMenu* file = menuBar()->addMenu(QString::fromUtf8("&Datei"));
  file->addAction(QString::fromUtf8("Rohrätsel ö&ffnen..."), this, [this] {
    const QString p = QFileDialog::getOpenFileName(
        this, QString(), QString(), QString::fromUtf8("Rohrätsel (*.0*);;Alle Dateien (*)"));
    if (!p.isEmpty()) AddPuzzle(p);
  });
  file->addAction(QString::fromUtf8("Als &PDF speichern..."), this, [this] {
    const QString p = QFileDialog::getSaveFileName(this, QString(), QString(), "PDF (*.pdf)");
    if (!p.isEmpty() && !SavePdf(p)) QMessageBox::warning(this, "PDF", p);
  });
  file->addAction(QString::fromUtf8("Als &SVG speichern..."), this, [this] {
    const QString p = QFileDialog::getSaveFileName(this, QString(), QString(), "SVG (*.svg)");
    if (!p.isEmpty() && !SaveSvg(p)) QMessageBox::warning(this, "SVG", p);
  });
  file->addSeparator();
  file->addAction(QString::fromUtf8("&Beenden"), this, &QWidget::close);
  QMenu* view = menuBar()->addMenu(QString::fromUtf8("&Ansicht"));
  QAction* solution = view->addAction(QString::fromUtf8("&Lösung zeigen"));
  solution->setCheckable(true);
  solution->setChecked(true);
  connect(solution, &QAction::toggled, this, [this](bool on) { view_->set_solution(on); });

  statusBar()->showMessage(QString::fromUtf8("Bereit – wartet auf Rohrätsel vom Rätselbauer"));
  resize(720, 560);

  endpoint_ = WindowEndpoint::Open(kClass, kTitle);
  if (endpoint_) {
    auto* notifier = new QSocketNotifier(endpoint_->fd(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            [this] { endpoint_->ServeOne([this](const WindowMessage& m) { return Handle(m); }); });
  }
}

Rivizari::~Rivizari() = default;

void Rivizari::Log(const QString& line) {
  if (log_path_.isEmpty()) return;
  QFile f(log_path_);
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  QTextStream(&f) << line << "\n";
}

int64_t Rivizari::Handle(const WindowMessage& m) {
  if (QString::fromStdString(m.name).compare(kMessage, Qt::CaseInsensitive) != 0) {
    Log(QString("%1 %2 %3").arg(QString::fromStdString(m.name)).arg(m.p1).arg(m.p2));
    return 0;
  }
  if (m.p1 == 1) {
    // The path is in the shared block only while this message is handled: read it now.
    QString path;
    if (auto block = SharedMemory::Open(kMapping, kMappingSize)) {
      path = QString::fromStdString(block->ReadText());
    }
    Log(QString("%1 1 %2").arg(kMessage, path));
    if (!path.isEmpty()) AddPuzzle(path);
    return 1;
  }
  if (m.p1 == 2) {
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

void Rivizari::AddPuzzle(const QString& path) {
  RawPuzzle p = ReadRawPuzzle(path);
  if (!p.ok()) {
    statusBar()->showMessage(QString::fromUtf8("Kein lesbares Rohrätsel: %1").arg(path));
    return;
  }
  puzzles_.push_back(std::move(p));
  list_->addItem(QFileInfo(path).fileName());
  Show(static_cast<int>(puzzles_.size()) - 1);
}

void Rivizari::Show(int index) {
  if (index < 0 || index >= static_cast<int>(puzzles_.size())) return;
  current_ = index;
  // The list may have grown (the vector moved its elements): hand the view the current one.
  view_->set_puzzle(&puzzles_[static_cast<size_t>(index)]);
  list_->setCurrentRow(index);
  const RawPuzzle& p = puzzles_[static_cast<size_t>(index)];
  statusBar()->showMessage(
      QString::fromUtf8("%1  (%2 × %3)").arg(p.path).arg(p.width).arg(p.height));
}

bool Rivizari::SavePdf(const QString& path) {
  if (current_ < 0) return false;
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(300);
  writer.setTitle(QFileInfo(puzzles_[static_cast<size_t>(current_)].path).fileName());
  QPainter p;
  if (!p.begin(&writer)) return false;
  const QRect page(0, 0, writer.width(), writer.height());
  DrawPuzzle(p, puzzles_[static_cast<size_t>(current_)],
             QRectF(page).adjusted(100, 100, -100, -100), view_->solution());
  return p.end();
}

bool Rivizari::SaveSvg(const QString& path) {
  if (current_ < 0) return false;
  const RawPuzzle& puzzle = puzzles_[static_cast<size_t>(current_)];
  QSvgGenerator gen;
  gen.setFileName(path);
  gen.setSize(QSize(puzzle.width * 40 + 20, puzzle.height * 40 + 20));
  gen.setViewBox(QRect(0, 0, puzzle.width * 40 + 20, puzzle.height * 40 + 20));
  gen.setTitle(QFileInfo(puzzle.path).fileName());
  QPainter p;
  if (!p.begin(&gen)) return false;
  DrawPuzzle(p, puzzle, QRectF(10, 10, puzzle.width * 40, puzzle.height * 40), view_->solution());
  return p.end();
}

}  // namespace kq
