// Painting the puzzle on the table, and selecting its words.
#include "drawer/puzzle_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "drawer/grid_paint.h"
#include "drawer/word_selection.h"

namespace kq {
namespace {

constexpr double kMargin = 12;
}  // namespace

PuzzleView::PuzzleView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(240, 200);
}

void PuzzleView::set_puzzle(const clues::Puzzle* puzzle) {
  puzzle_ = puzzle;
  if (!puzzle_ || selected_ >= static_cast<int>(puzzle_->words.size())) Select(-1);
  update();
}

void PuzzleView::set_solution(bool solution) {
  solution_ = solution;
  update();
}

void PuzzleView::Select(int word) {
  if (word == selected_) return;
  selected_ = word;
  update();
  Q_EMIT selectionChanged(word);
}

QRectF PuzzleView::GridRect() const {
  if (!puzzle_ || puzzle_->width < 1 || puzzle_->height < 1) return {};
  const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const double cell =
      std::floor(std::min(area.width() / puzzle_->width, area.height() / puzzle_->height));
  const QSizeF size(cell * puzzle_->width, cell * puzzle_->height);
  return QRectF(QPointF(std::round(area.x() + (area.width() - size.width()) / 2),
                        std::round(area.y() + (area.height() - size.height()) / 2)),
                size);
}

QRectF PuzzleView::CellRect(clues::CellPos cell) const {
  const QRectF grid = GridRect();
  if (grid.isEmpty()) return {};
  const double size = grid.width() / puzzle_->width;
  return QRectF(grid.x() + cell.x * size, grid.y() + cell.y * size, size, size);
}

std::optional<clues::CellPos> PuzzleView::CellAt(QPointF point) const {
  const QRectF grid = GridRect();
  if (grid.isEmpty() || !grid.contains(point)) return std::nullopt;
  const double size = grid.width() / puzzle_->width;
  const clues::CellPos cell{static_cast<int>((point.x() - grid.x()) / size),
                            static_cast<int>((point.y() - grid.y()) / size)};
  if (!puzzle_->Inside(cell)) return std::nullopt;
  return cell;
}

void PuzzleView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(240, 240, 240));
  if (!puzzle_) {
    p.drawText(
        rect(), Qt::AlignCenter,
        QString::fromUtf8("Noch kein Rohrätsel empfangen.\nDer Rätselbauer schickt sie hierher."));
    return;
  }
  const QRectF grid = GridRect();
  if (grid.isEmpty()) return;
  p.setRenderHint(QPainter::Antialiasing, true);
  PaintGrid(p, *puzzle_, grid, solution_);
  if (selected_ < 0) return;
  // The selected word: its letters and its clue (cell or half) tinted, framed when focused.
  const clues::PuzzleWord& w = puzzle_->words[static_cast<size_t>(selected_)];
  const QColor tint(255, 190, 0, hasFocus() ? 110 : 70);
  for (int i = 0; i < w.length; ++i) p.fillRect(CellRect(w.Cell(i)), tint);
  if (w.placement) {
    QRectF r = CellRect(w.placement->clue_cell);
    if (w.placement->half == clues::Half::kTop) r.setHeight(r.height() / 2);
    if (w.placement->half == clues::Half::kBottom) r.setTop(r.top() + r.height() / 2);
    p.fillRect(r, QColor(255, 140, 0, 90));
    p.setPen(QPen(QColor(200, 90, 0), 2));
    p.drawRect(r.adjusted(1, 1, -1, -1));
  }
  const QRectF word = CellRect(w.start).united(CellRect(w.Cell(w.length - 1)));
  p.setPen(QPen(QColor(200, 90, 0), 2));
  p.drawRect(word.adjusted(1, 1, -1, -1));
}

void PuzzleView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (!puzzle_ || event->button() != Qt::LeftButton) return;
  const auto cell = CellAt(event->position());
  if (!cell) return;
  const int word = NextCandidate(WordsAtCell(*puzzle_, *cell), selected_);
  if (word >= 0) Select(word);
}

bool PuzzleView::event(QEvent* event) {
  // Tab and Shift+Tab go from word to word while the view has the focus.
  if (event->type() == QEvent::KeyPress && puzzle_ && !puzzle_->words.empty()) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int count = static_cast<int>(puzzle_->words.size());
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      Select(selected_ < 0 ? 0 : (selected_ + 1) % count);
      return true;
    }
    if (key->key() == Qt::Key_Backtab) {
      Select(selected_ <= 0 ? count - 1 : selected_ - 1);
      return true;
    }
  }
  return QWidget::event(event);
}

void PuzzleView::keyPressEvent(QKeyEvent* event) {
  if (!puzzle_) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left: Select(WordInDirection(*puzzle_, selected_, -1, 0)); break;
    case Qt::Key_Right: Select(WordInDirection(*puzzle_, selected_, 1, 0)); break;
    case Qt::Key_Up: Select(WordInDirection(*puzzle_, selected_, 0, -1)); break;
    case Qt::Key_Down: Select(WordInDirection(*puzzle_, selected_, 0, 1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      if (selected_ >= 0) Q_EMIT editRequested();
      break;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace kq
