// Painting a puzzle's grid.
#include "drawer/grid_paint.h"

#include <algorithm>

namespace kq {

void PaintGrid(QPainter& p, const clues::Puzzle& puzzle, const QRectF& rect, bool solution) {
  const double cell = rect.width() / puzzle.width;
  auto cell_rect = [&](clues::CellPos c) {
    return QRectF(rect.x() + c.x * cell, rect.y() + c.y * cell, cell, cell);
  };
  p.fillRect(rect, Qt::white);
  QFont letter("DejaVu Sans");
  letter.setPixelSize(std::max(4, static_cast<int>(cell * 0.55)));
  QFont small("DejaVu Sans");
  small.setPixelSize(std::max(4, static_cast<int>(cell * 0.16)));
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      const QRectF r = cell_rect({x, y});
      const char32_t c = puzzle.At({x, y});
      if (c == clues::kClueCell) {
        p.fillRect(r, QColor(225, 232, 245));
      } else if (c != clues::kEmptyCell && solution) {
        p.setPen(Qt::black);
        p.setFont(letter);
        p.drawText(r, Qt::AlignCenter, QString::fromUcs4(&c, 1));
      }
      p.setPen(QPen(Qt::black, 1));
      p.drawRect(r);
    }
  }
  p.setFont(small);
  for (const clues::PuzzleWord& w : puzzle.words) {
    if (!w.placement) continue;
    QRectF r = cell_rect(w.placement->clue_cell);
    if (w.placement->half == clues::Half::kTop) r.setHeight(cell / 2);
    if (w.placement->half == clues::Half::kBottom) r.setTop(r.top() + cell / 2);
    if (w.placement->half != clues::Half::kFull) {
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    p.setPen(w.clue.marked() ? QColor(150, 60, 0) : Qt::black);
    QFont f = small;
    f.setItalic(w.clue.marked());
    p.setFont(f);
    p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromStdString(w.clue.text));
    // The arrow: a small triangle on the first letter's side of the clue cell.
    const QRectF first = cell_rect(w.start);
    const QPointF a = (r.center() + first.center()) / 2;
    const double s = cell * 0.07;
    const bool across = w.direction == clues::Direction::kAcross;
    const QPointF tip = across ? a + QPointF(s, 0) : a + QPointF(0, s);
    const QPointF b1 = across ? a + QPointF(-s, -s) : a + QPointF(-s, -s);
    const QPointF b2 = across ? a + QPointF(-s, s) : a + QPointF(s, -s);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({tip, b1, b2}));
    p.setBrush(Qt::NoBrush);
  }
  for (size_t i = 0; i < puzzle.solution.cells.size(); ++i) {
    const QRectF r = cell_rect(puzzle.solution.cells[i]);
    p.setPen(QPen(QColor(0, 90, 160), 1));
    p.drawEllipse(r.adjusted(cell * 0.08, cell * 0.08, -cell * 0.08, -cell * 0.08));
    p.setFont(small);
    p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignRight | Qt::AlignBottom, QString::number(i + 1));
  }
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(rect);
}


}  // namespace kq
