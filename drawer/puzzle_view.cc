// Painting the puzzle on the table, and selecting its words.
#include "drawer/puzzle_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "drawer/typeset/hyphenator.h"
#include "drawer/typeset/typeset.h"
#include "drawer/word_selection.h"

namespace kq {
namespace {
constexpr double kMargin = 12;  // around the grid, in pixels
}  // namespace

PuzzleView::PuzzleView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(240, 200);
}

PuzzleView::~PuzzleView() = default;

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
  return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QRectF PuzzleView::CellRect(clues::CellPos cell) const {
  if (!puzzle_) return {};
  return typeset::GridIn(*puzzle_, GridRect()).CellRect(cell);
}

std::optional<clues::CellPos> PuzzleView::CellAt(QPointF point) const {
  if (!puzzle_) return std::nullopt;
  return typeset::GridIn(*puzzle_, GridRect()).CellAt(*puzzle_, point);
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
  if (puzzle_->width < 1 || puzzle_->height < 1) return;
  p.setRenderHint(QPainter::Antialiasing, true);
  // One hyphenator per language, kept: the patterns are read once, the words hyphenated once.
  if (!hyphenator_ || hyphen_language_ != puzzle_->language) {
    hyphenator_ =
        std::make_unique<typeset::Hyphenator>(typeset::HyphenPatternFile(puzzle_->language));
    hyphen_language_ = puzzle_->language;
  }
  typeset::TypesetOptions options;
  options.solution = solution_;
  options.hyphenator = hyphenator_.get();
  typeset::PaintPuzzleGrid(p, *puzzle_, GridRect(), options);
  if (selected_ < 0) return;
  // The selected word: its letters and its clue (cell or half) tinted (more strongly while the
  // grid has the focus) and framed.
  const clues::PuzzleWord& w = puzzle_->words[static_cast<size_t>(selected_)];
  const QColor tint(255, 190, 0, hasFocus() ? 110 : 70);
  for (int i = 0; i < w.length; ++i) p.fillRect(CellRect(w.Cell(i)), tint);
  if (w.placement) {
    // The same box as the typesetting fits the clue into.
    const QRectF r = typeset::ClueBox(CellRect(w.placement->clue_cell), w.placement->half);
    p.fillRect(r, QColor(255, 140, 0, 90));
    p.setPen(QPen(QColor(200, 90, 0), 2));
    p.drawRect(r.adjusted(1, 1, -1, -1));
  }
  const QRectF word = CellRect(w.start).united(CellRect(w.Cell(w.length - 1)));
  p.setPen(QPen(QColor(200, 90, 0), 2));
  p.drawRect(word.adjusted(1, 1, -1, -1));
}

// The selection's tint shows where the keys go.
void PuzzleView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void PuzzleView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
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
    case Qt::Key_Left:
      Select(WordInDirection(*puzzle_, selected_, -1, 0));
      break;
    case Qt::Key_Right:
      Select(WordInDirection(*puzzle_, selected_, 1, 0));
      break;
    case Qt::Key_Up:
      Select(WordInDirection(*puzzle_, selected_, 0, -1));
      break;
    case Qt::Key_Down:
      Select(WordInDirection(*puzzle_, selected_, 0, 1));
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      if (selected_ >= 0) Q_EMIT editRequested();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace kq
