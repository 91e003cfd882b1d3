// The two pages on a printer.
#include "drawer/typeset/print.h"

#include <QPainter>
#include <QPrinter>

#include "drawer/typeset/clue_fit.h"
#include "drawer/typeset/hyphenator.h"
#include "drawer/typeset/typeset.h"

namespace kq::typeset {

void PrintPuzzle(const clues::Puzzle& puzzle, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  Hyphenator hyphenator(HyphenPatternFile(puzzle.language));
  TypesetOptions options;
  options.hyphenator = &hyphenator;
  const std::unique_ptr<ClueFitter> fitter = MakeClueFitter(options);
  options.fitter = fitter.get();  // the solution page fits the same texts
  const QRectF page(0, 0, printer.width(), printer.height());
  PaintPuzzlePage(painter, puzzle, page, options);
  printer.newPage();
  PaintSolutionPage(painter, puzzle, page, options);
  painter.end();
}

}  // namespace kq::typeset
