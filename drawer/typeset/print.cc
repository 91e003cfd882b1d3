// The two pages on a printer.
#include "drawer/typeset/print.h"

#include <QPainter>
#include <QPrinter>

#include "drawer/typeset/typeset.h"

namespace kq::typeset {

void PrintPuzzle(const clues::Puzzle& puzzle, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  PaintBothPages(painter, printer, puzzle);
  painter.end();
}

}  // namespace kq::typeset
