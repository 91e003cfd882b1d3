// Painting the grid of a finished puzzle. The grid is painted in cell units (a cell is 1000
// by 1000), so that text sizes and arrow shapes are the same on every device.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "drawer/typeset/clue_fit.h"
#include "drawer/typeset/hyphenator.h"
#include "drawer/typeset/typeset.h"

namespace kq::typeset {
namespace {

using clues::Arrow;
using clues::CellPos;
using clues::Half;
using clues::Puzzle;

constexpr double kUnit = 1000;   // a cell's side in the painting's units
constexpr double kPadding = 45;  // between a clue box's edge and its text
const QColor kClueShade(214, 214, 214);
const QColor kMarked(160, 30, 30);  // proposals not confirmed yet

QRectF UnitCell(CellPos p) {
  return QRectF(p.x * kUnit, p.y * kUnit, kUnit, kUnit);
}

// Where an arrow leaves its clue box: across the middle of its half.
double HalfMiddle(Half half, bool bent) {
  switch (half) {
    case Half::kTop:
      return 0.25 * kUnit;
    case Half::kBottom:
      return 0.75 * kUnit;
    case Half::kFull:
      break;
  }
  return bent ? 0.3 * kUnit : 0.5 * kUnit;
}

// A filled arrow head at tip, pointing along (dx, dy) (one of the four axis directions).
void ArrowHead(QPainter& painter, QPointF tip, double dx, double dy) {
  constexpr double kLength = 95;
  constexpr double kWidth = 55;
  const QPointF back(tip.x() - dx * kLength, tip.y() - dy * kLength);
  const QPointF side(-dy * kWidth, dx * kWidth);
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(back + side);
  head.lineTo(back - side);
  head.closeSubpath();
  painter.fillPath(head, Qt::black);
}

// The arrow of a word, drawn in its first letter's cell from the edge it shares with the
// clue cell: straight in, or in and then turned into the word's direction.
void PaintArrow(QPainter& painter, const clues::PuzzleWord& word) {
  const QRectF l = UnitCell(word.start);
  const Half half = word.placement->half;
  constexpr double kStem = 150;  // straight part before the head or the bend
  constexpr double kRun = 230;   // after the bend
  QPainterPath path;
  QPointF tip;
  double dx = 0;
  double dy = 0;
  switch (word.placement->arrow) {
    case Arrow::kRight: {
      const double y = l.top() + HalfMiddle(half, false);
      path.moveTo(l.left(), y);
      tip = QPointF(l.left() + kStem + 60, y);
      dx = 1;
      break;
    }
    case Arrow::kDown: {
      const double x = l.left() + 0.5 * kUnit;
      path.moveTo(x, l.top());
      tip = QPointF(x, l.top() + kStem + 60);
      dy = 1;
      break;
    }
    case Arrow::kDownThenRight: {
      const double x = l.left() + 0.22 * kUnit;
      path.moveTo(x, l.top());
      path.lineTo(x, l.top() + kStem + 60);
      tip = QPointF(x + kRun, l.top() + kStem + 60);
      dx = 1;
      break;
    }
    case Arrow::kUpThenRight: {
      const double x = l.left() + 0.22 * kUnit;
      path.moveTo(x, l.bottom());
      path.lineTo(x, l.bottom() - kStem - 60);
      tip = QPointF(x + kRun, l.bottom() - kStem - 60);
      dx = 1;
      break;
    }
    case Arrow::kRightThenDown: {
      const double y = l.top() + HalfMiddle(half, true);
      path.moveTo(l.left(), y);
      path.lineTo(l.left() + kStem + 60, y);
      tip = QPointF(l.left() + kStem + 60, std::min(y + kRun, l.bottom() - 30));
      dy = 1;
      break;
    }
    case Arrow::kLeftThenDown: {
      const double y = l.top() + HalfMiddle(half, true);
      path.moveTo(l.right(), y);
      path.lineTo(l.right() - kStem - 60, y);
      tip = QPointF(l.right() - kStem - 60, std::min(y + kRun, l.bottom() - 30));
      dy = 1;
      break;
    }
  }
  // The line stops where the head begins, so that the tip stays sharp.
  path.lineTo(tip.x() - dx * 80, tip.y() - dy * 80);
  painter.setPen(QPen(Qt::black, 26, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  ArrowHead(painter, tip, dx, dy);
}

struct ClueInCell {
  const clues::PuzzleWord* word;
  Half half;
};

}  // namespace

std::optional<CellPos> GridGeometry::CellAt(const Puzzle& puzzle, QPointF point) const {
  if (cell <= 0) return std::nullopt;
  const double fx = (point.x() - origin.x()) / cell;
  const double fy = (point.y() - origin.y()) / cell;
  if (fx < 0 || fy < 0) return std::nullopt;
  const CellPos p{static_cast<int>(fx), static_cast<int>(fy)};
  if (!puzzle.Inside(p)) return std::nullopt;
  return p;
}

std::unique_ptr<ClueFitter> MakeClueFitter(const TypesetOptions& options) {
  QFont font(options.font_family);
  font.setStyleHint(QFont::SansSerif);
  return std::make_unique<ClueFitter>(font, static_cast<int>(options.max_text * kUnit),
                                      static_cast<int>(options.min_text * kUnit));
}

GridGeometry GridIn(const Puzzle& puzzle, const QRectF& rect) {
  GridGeometry g;
  if (puzzle.width <= 0 || puzzle.height <= 0) return g;
  g.cell = std::min(rect.width() / puzzle.width, rect.height() / puzzle.height);
  g.origin = QPointF(rect.x() + (rect.width() - g.cell * puzzle.width) / 2,
                     rect.y() + (rect.height() - g.cell * puzzle.height) / 2);
  return g;
}

QRectF ClueBox(const QRectF& cell, Half half) {
  switch (half) {
    case Half::kTop:
      return QRectF(cell.left(), cell.top(), cell.width(), cell.height() / 2);
    case Half::kBottom:
      return QRectF(cell.left(), cell.top() + cell.height() / 2, cell.width(), cell.height() / 2);
    case Half::kFull:
      break;
  }
  return cell;
}

void PaintPuzzleGrid(QPainter& painter, const Puzzle& puzzle, const QRectF& rect,
                     const TypesetOptions& options) {
  const GridGeometry g = GridIn(puzzle, rect);
  if (g.cell <= 0 || puzzle.cells.size() != static_cast<size_t>(puzzle.width) * puzzle.height) {
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.translate(g.origin);
  painter.scale(g.cell / kUnit, g.cell / kUnit);
  const QRectF grid(0, 0, puzzle.width * kUnit, puzzle.height * kUnit);
  painter.fillRect(grid, Qt::white);

  // Clue cells: every cell that holds no letter.
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      if (!puzzle.IsLetter({x, y})) painter.fillRect(UnitCell({x, y}), kClueShade);
    }
  }

  // The clues of each clue cell, and the line between the halves of a shared one.
  std::map<CellPos, std::vector<ClueInCell>> clue_cells;
  for (const clues::PuzzleWord& word : puzzle.words) {
    if (!word.placement || !puzzle.Inside(word.placement->clue_cell)) continue;
    clue_cells[word.placement->clue_cell].push_back({&word, word.placement->half});
  }
  std::unique_ptr<Hyphenator> own_hyphenator;
  Hyphenator* hyphenator = options.hyphenator;
  if (hyphenator == nullptr) {
    own_hyphenator = std::make_unique<Hyphenator>(HyphenPatternFile(puzzle.language));
    hyphenator = own_hyphenator.get();
  }
  std::unique_ptr<ClueFitter> own_fitter;
  ClueFitter* fitter = options.fitter;
  if (fitter == nullptr) {
    own_fitter = MakeClueFitter(options);
    fitter = own_fitter.get();
  }
  const auto box_of = [](CellPos pos, Half half) {
    return ClueBox(UnitCell(pos), half)
        .adjusted(kPadding, kPadding * 0.6, -kPadding, -kPadding * 0.6);
  };
  // The words of the clues that do not fit whole at the largest size are hyphenated together,
  // in one pass over the patterns.
  QStringList to_hyphenate;
  for (const auto& [pos, in_cell] : clue_cells) {
    for (const ClueInCell& clue : in_cell) {
      if (clue.word->clue.text.empty()) continue;
      const QString text = QString::fromStdString(clue.word->clue.text);
      if (fitter->Fit(text, box_of(pos, clue.half).size(), nullptr).pixel_size <
          fitter->max_pixel_size()) {
        to_hyphenate << text.split(' ', Qt::SkipEmptyParts);
      }
    }
  }
  hyphenator->Prepare(to_hyphenate);

  for (const auto& [pos, in_cell] : clue_cells) {
    const QRectF cell = UnitCell(pos);
    const bool shared = std::any_of(in_cell.begin(), in_cell.end(),
                                    [](const ClueInCell& c) { return c.half != Half::kFull; });
    if (shared) {
      painter.setPen(QPen(Qt::black, 12));
      painter.drawLine(QPointF(cell.left(), cell.center().y()),
                       QPointF(cell.right(), cell.center().y()));
    }
    for (const ClueInCell& clue : in_cell) {
      if (clue.word->clue.text.empty()) continue;
      const QRectF box = box_of(pos, clue.half);
      const FittedText fitted =
          fitter->Fit(QString::fromStdString(clue.word->clue.text), box.size(), hyphenator);
      if (fitted.lines.isEmpty()) continue;
      painter.save();
      painter.setClipRect(ClueBox(cell, clue.half));
      painter.setFont(fitter->FontAt(fitted.pixel_size));
      painter.setPen(options.mark_proposals && clue.word->clue.marked() ? kMarked : Qt::black);
      const double block = fitted.lines.size() * fitted.line_height;
      double top = box.top() + (box.height() - block) / 2;
      for (const QString& line : fitted.lines) {
        painter.drawText(
            QRectF(box.left() - kPadding, top, box.width() + 2 * kPadding, fitted.line_height),
            Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, line);
        top += fitted.line_height;
      }
      painter.restore();
    }
  }

  // Grid lines, then what lies on them: arrows, solution circles, letters.
  painter.setPen(QPen(Qt::black, 14));
  for (int x = 1; x < puzzle.width; ++x) {
    painter.drawLine(QPointF(x * kUnit, 0), QPointF(x * kUnit, grid.bottom()));
  }
  for (int y = 1; y < puzzle.height; ++y) {
    painter.drawLine(QPointF(0, y * kUnit), QPointF(grid.right(), y * kUnit));
  }
  for (const clues::PuzzleWord& word : puzzle.words) {
    if (word.placement && puzzle.IsLetter(word.start)) PaintArrow(painter, word);
  }

  QFont number_font(options.font_family);

  number_font.setHintingPreference(QFont::PreferNoHinting);  // same shapes on every device
  number_font.setPixelSize(210);
  for (size_t i = 0; i < puzzle.solution.cells.size(); ++i) {
    const CellPos p = puzzle.solution.cells[i];
    if (!puzzle.Inside(p)) continue;
    const QRectF cell = UnitCell(p);
    painter.setPen(QPen(Qt::black, 22));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(cell.adjusted(90, 90, -90, -90));
    const QString number = QString::number(i + 1);
    painter.setFont(number_font);
    const QRectF corner(cell.right() - 330, cell.bottom() - 250, 300, 230);
    painter.fillRect(corner.adjusted(40, 10, 0, 0), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(corner, Qt::AlignRight | Qt::AlignBottom, number);
  }

  if (options.solution) {
    QFont letter_font(options.font_family);
    letter_font.setHintingPreference(QFont::PreferNoHinting);  // same shapes on every device
    letter_font.setPixelSize(560);
    painter.setFont(letter_font);
    painter.setPen(Qt::black);
    for (int y = 0; y < puzzle.height; ++y) {
      for (int x = 0; x < puzzle.width; ++x) {
        if (!puzzle.IsLetter({x, y})) continue;
        const char32_t c = puzzle.At({x, y});
        painter.drawText(UnitCell({x, y}).adjusted(0, 40, 0, 40), Qt::AlignCenter,
                         QString::fromUcs4(&c, 1));
      }
    }
  }

  painter.setPen(QPen(Qt::black, 40));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(grid);
  painter.restore();
}

}  // namespace kq::typeset
