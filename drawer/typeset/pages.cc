// The puzzle page and the solution page, and their output as PDF and SVG.
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>

#include "drawer/typeset/clue_fit.h"
#include "drawer/typeset/hyphenator.h"
#include "drawer/typeset/typeset.h"
#include "platform/file_system.h"
#include "platform/safe_write.h"

namespace kq::typeset {
namespace {

constexpr double kContentWidthMm = 180;  // A4 less two margins of 15 mm
constexpr double kMarginMm = 15;
constexpr double kMaxCellMm = 14;

QString Title(const clues::Puzzle& puzzle) {
  return puzzle.title.empty() ? QString::fromUtf8("Kreuzworträtsel")
                              : QString::fromStdString(puzzle.title);
}

std::vector<QString> SolutionLetters(const clues::Puzzle& puzzle) {
  std::vector<QString> letters;
  for (uint c : QString::fromStdString(puzzle.solution.word).toUcs4()) {
    const char32_t ch = c;
    letters.push_back(QString::fromUcs4(&ch, 1));
  }
  return letters;
}

// One page: the title, the grid, and the solution word's boxes below it (empty on the puzzle
// page, filled on the solution page).
void PaintPage(QPainter& painter, const clues::Puzzle& puzzle, const QRectF& page,
               const TypesetOptions& options, const QString& title) {
  const double mm = page.width() / kContentWidthMm;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont title_font(options.font_family);
  title_font.setHintingPreference(QFont::PreferNoHinting);  // same shapes on every device
  title_font.setPixelSize(std::max(1, static_cast<int>(7 * mm)));
  painter.setFont(title_font);
  painter.setPen(Qt::black);
  const QRectF title_rect(page.left(), page.top(), page.width(), 12 * mm);
  painter.drawText(title_rect, Qt::AlignLeft | Qt::AlignTop, title);

  const std::vector<QString> letters = SolutionLetters(puzzle);
  const int boxes = static_cast<int>(puzzle.solution.cells.size());
  const double boxes_height = boxes > 0 ? 30 * mm : 0;
  QRectF grid_area(page.left(), title_rect.bottom(), page.width(),
                   page.height() - title_rect.height() - boxes_height);
  // The grid at the top of its area, no larger than kMaxCellMm a cell.
  if (puzzle.width > 0 && puzzle.height > 0) {
    const double cell = std::min(
        {grid_area.width() / puzzle.width, grid_area.height() / puzzle.height, kMaxCellMm * mm});
    grid_area = QRectF(page.left() + (page.width() - cell * puzzle.width) / 2, grid_area.top(),
                       cell * puzzle.width, cell * puzzle.height);
  }
  PaintPuzzleGrid(painter, puzzle, grid_area, options);

  if (boxes > 0) {
    const double side = std::min(11 * mm, page.width() / boxes);
    const double top = grid_area.bottom() + 8 * mm;
    QFont label_font(options.font_family);
    label_font.setHintingPreference(QFont::PreferNoHinting);  // same shapes on every device
    label_font.setPixelSize(std::max(1, static_cast<int>(4 * mm)));
    painter.setFont(label_font);
    painter.setPen(Qt::black);
    const double left = page.left() + (page.width() - side * boxes) / 2;
    painter.drawText(QRectF(left, top, page.width(), 6 * mm), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromUtf8("Lösungswort:"));
    QFont number_font(options.font_family);
    number_font.setHintingPreference(QFont::PreferNoHinting);  // same shapes on every device
    number_font.setPixelSize(std::max(1, static_cast<int>(side * 0.24)));
    QFont letter_font(options.font_family);
    letter_font.setHintingPreference(QFont::PreferNoHinting);  // same shapes on every device
    letter_font.setPixelSize(std::max(1, static_cast<int>(side * 0.55)));
    for (int i = 0; i < boxes; ++i) {
      const QRectF box(left + i * side, top + 7 * mm, side, side);
      painter.setPen(QPen(Qt::black, std::max(1.0, 0.4 * mm)));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box);
      painter.setFont(number_font);
      painter.drawText(box.adjusted(side * 0.08, side * 0.04, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(i + 1));
      if (options.solution && i < static_cast<int>(letters.size())) {
        painter.setFont(letter_font);
        painter.drawText(box.adjusted(0, side * 0.1, 0, side * 0.1), Qt::AlignCenter, letters[i]);
      }
    }
  }
  painter.restore();
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
  std::string reason;
  if (WriteFileSafely(FileSystem::Real(), path.toStdString(),
                      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                      &reason)) {
    return true;
  }
  if (error != nullptr) {
    *error = QString::fromUtf8("%1 lässt sich nicht schreiben: %2")
                 .arg(path, QString::fromStdString(reason));
  }
  return false;
}

QByteArray SvgPage(const clues::Puzzle& puzzle, bool solution, const TypesetOptions& shared,
                   const QString& title) {
  // A4 in points; the painter's units are points.
  constexpr double kPoint = 72.0 / 25.4;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(72);
  svg.setSize(QSize(595, 842));
  svg.setViewBox(QRectF(0, 0, 595, 842));
  svg.setTitle(title);
  QPainter painter(&svg);
  painter.fillRect(QRectF(0, 0, 595, 842), Qt::white);
  const QRectF page(kMarginMm * kPoint, kMarginMm * kPoint, kContentWidthMm * kPoint,
                    (297 - 2 * kMarginMm) * kPoint);
  TypesetOptions options = shared;
  options.solution = solution;
  if (solution) {
    PaintSolutionPage(painter, puzzle, page, options);
  } else {
    PaintPuzzlePage(painter, puzzle, page, options);
  }
  painter.end();
  return buffer.data();
}

}  // namespace

void PaintPuzzlePage(QPainter& painter, const clues::Puzzle& puzzle, const QRectF& page_rect,
                     const TypesetOptions& options) {
  TypesetOptions page_options = options;
  page_options.solution = false;
  PaintPage(painter, puzzle, page_rect, page_options, Title(puzzle));
}

void PaintSolutionPage(QPainter& painter, const clues::Puzzle& puzzle, const QRectF& page_rect,
                       const TypesetOptions& options) {
  TypesetOptions page_options = options;
  page_options.solution = true;
  PaintPage(painter, puzzle, page_rect, page_options,
            Title(puzzle) + QString::fromUtf8(" – Lösung"));
}

bool ExportPdf(const clues::Puzzle& puzzle, const QString& path, QString* error) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(Title(puzzle));
    writer.setCreator(QStringLiteral("kq"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setResolution(600);
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (error != nullptr)
        *error = QString::fromUtf8("%1: PDF lässt sich nicht anlegen").arg(path);
      return false;
    }
    Hyphenator hyphenator(HyphenPatternFile(puzzle.language));
    TypesetOptions options;
    options.hyphenator = &hyphenator;
    const std::unique_ptr<ClueFitter> fitter = MakeClueFitter(options);
    options.fitter = fitter.get();  // the solution page fits the same texts
    const QRectF page(0, 0, writer.width(), writer.height());
    PaintPuzzlePage(painter, puzzle, page, options);
    writer.newPage();
    PaintSolutionPage(painter, puzzle, page, options);
    painter.end();
  }
  return WriteWhole(path, buffer.data(), error);
}

QString SolutionSvgPath(const QString& svg_path) {
  QString base = svg_path;
  if (base.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) base.chop(4);
  return base + QStringLiteral("-loesung.svg");
}

bool ExportSvg(const clues::Puzzle& puzzle, const QString& path, QString* error) {
  Hyphenator hyphenator(HyphenPatternFile(puzzle.language));
  TypesetOptions options;
  options.hyphenator = &hyphenator;
  const std::unique_ptr<ClueFitter> fitter = MakeClueFitter(options);
  options.fitter = fitter.get();
  const QByteArray puzzle_page = SvgPage(puzzle, false, options, Title(puzzle));
  const QByteArray solution_page =
      SvgPage(puzzle, true, options, Title(puzzle) + QString::fromUtf8(" – Lösung"));
  // Neither page is written when the second could not be: the two belong together.
  const std::string blocked = WriteObstacle(SolutionSvgPath(path).toStdString());
  if (!blocked.empty()) {
    if (error != nullptr) {
      *error = QString::fromUtf8("%1 lässt sich nicht schreiben: %2")
                   .arg(SolutionSvgPath(path), QString::fromStdString(blocked));
    }
    return false;
  }
  return WriteWhole(path, puzzle_page, error) &&
         WriteWhole(SolutionSvgPath(path), solution_page, error);
}

}  // namespace kq::typeset
