// Typesetting a finished puzzle: the grid with its clue texts, arrows and solution-word cells,
// the puzzle page and the solution page, and their output as PDF, SVG and on a printer.
// Qt Gui only (no widgets): works on the offscreen platform, as kq uses it.
// All of it runs on the thread that owns the QGuiApplication (the GUI thread, or kq's main).
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

#include "builder/clues/puzzle.h"

class QPainter;

namespace kq::typeset {

class ClueFitter;
class Hyphenator;

struct TypesetOptions {
  bool solution = false;       // the letters are drawn (the solution page)
  bool mark_proposals = true;  // unconfirmed proposals are drawn marked (grey, italic)
  // Every text of the page: one family, so that a PDF embeds one font (its set-up is most of
  // the export's time).
  QString font_family = QStringLiteral("DejaVu Sans Condensed");
  // Clue text sizes as a share of the cell's side: the largest, and the floor below which a
  // text is cut ("…") instead of shrunk further.
  double max_text = 0.22;
  double min_text = 0.12;
  // The hyphenation patterns of the puzzle's language; null: read for the call from the
  // hyphen-* patterns of puzzle.language. Keep one for many paints of the same puzzle.
  Hyphenator* hyphenator = nullptr;
  // Measures the clue texts; null: made for the call. One made with font_family, max_text and
  // min_text (in cell units of 1000) keeps its measures across the pages of a puzzle.
  ClueFitter* fitter = nullptr;
};
// The fitter PaintPuzzleGrid makes for these options.
std::unique_ptr<ClueFitter> MakeClueFitter(const TypesetOptions& options);

// Where the grid of a puzzle lies inside a rect: square cells, centred.
struct GridGeometry {
  QPointF origin;  // the top left corner of cell (0,0)
  double cell = 0;
  QRectF CellRect(clues::CellPos p) const {
    return QRectF(origin.x() + p.x * cell, origin.y() + p.y * cell, cell, cell);
  }
  // The cell under a point, if the point is on the grid.
  std::optional<clues::CellPos> CellAt(const clues::Puzzle& puzzle, QPointF point) const;
};
GridGeometry GridIn(const clues::Puzzle& puzzle, const QRectF& rect);

// The box of a clue inside its clue cell: the whole cell, or its top or bottom half.
QRectF ClueBox(const QRectF& cell, clues::Half half);

// Paints the grid of a puzzle into rect: clue cells shaded, each clue's text fitted
// (hyphenated) into its cell or half, the arrows from clue cells to first letters, the
// solution word's cells circled and numbered; letters only when options.solution. A clue cell
// without clues stays a plain shaded cell; a word without a clue text keeps its arrow.
void PaintPuzzleGrid(QPainter& painter, const clues::Puzzle& puzzle, const QRectF& rect,
                     const TypesetOptions& options);

// The two A4 pages (15 mm margins): the puzzle page (title, grid, the numbered boxes for the
// solution word) and the solution page (filled grid and the solution word). page_rect is the
// page's paintable rect in the painter's units.
void PaintPuzzlePage(QPainter& painter, const clues::Puzzle& puzzle, const QRectF& page_rect,
                     const TypesetOptions& options);
void PaintSolutionPage(QPainter& painter, const clues::Puzzle& puzzle, const QRectF& page_rect,
                       const TypesetOptions& options);

// The puzzle page and the solution page as a two-page PDF. The file is replaced whole or left
// as it was; false with *error (German, naming the file) when it cannot be written.
bool ExportPdf(const clues::Puzzle& puzzle, const QString& path, QString* error);

// The puzzle page as SVG at path, and the solution page beside it at SolutionSvgPath(path)
// (an SVG picture holds one page). Both replaced whole; false with *error.
bool ExportSvg(const clues::Puzzle& puzzle, const QString& path, QString* error);
// "raetsel.svg" -> "raetsel-loesung.svg".
QString SolutionSvgPath(const QString& svg_path);

}  // namespace kq::typeset
