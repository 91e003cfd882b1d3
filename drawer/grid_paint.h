// Painting a puzzle's grid: clue texts in their cells or halves, arrows as small marks, the
// solution word's cells circled and numbered, letters when solution is set. Threads: any thread
// that owns the painter.
#pragma once

#include <QPainter>
#include <QRectF>

#include "builder/clues/puzzle.h"

namespace kq {

// Paints puzzle into rect, whose width and height are whole multiples of the cell size.
void PaintGrid(QPainter& p, const clues::Puzzle& puzzle, const QRectF& rect, bool solution);

}  // namespace kq
