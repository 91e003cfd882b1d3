// The painted grid and the exported pages, checked as a reader sees them: pixels.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "drawer/typeset/hyphenator.h"
#include "drawer/typeset/typeset.h"
#include "tests/typeset/puzzle_fixture.h"

namespace kq::typeset {
namespace {

using clues::CellPos;

// Dark pixels (ink) inside a rect of an image.
int Ink(const QImage& image, const QRectF& rect) {
  int n = 0;
  const QRect r = rect.toAlignedRect().intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 100) ++n;
    }
  }
  return n;
}

// The grey of the middle of a rect's edge band (clue cells: their shade; letter cells: white).
int GreyNearCorner(const QImage& image, const QRectF& cell) {
  const QPointF p = cell.topLeft() + QPointF(cell.width() * 0.1, cell.height() * 0.9);
  return qGray(image.pixel(p.toPoint()));
}

QImage Paint(const clues::Puzzle& puzzle, bool solution, GridGeometry* geometry) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TypesetOptions options;
  options.solution = solution;
  const QRectF rect(0, 0, 400, 300);
  PaintPuzzleGrid(painter, puzzle, rect, options);
  *geometry = GridIn(puzzle, rect);
  return image;
}

TEST(PaintPuzzleGrid, ClueCellsShadedLettersOnlyOnTheSolution) {
  const clues::Puzzle puzzle = testing::SmallPuzzle();
  GridGeometry g;
  const QImage puzzle_page = Paint(puzzle, false, &g);
  const QImage solution_page = Paint(puzzle, true, &g);
  ASSERT_NEAR(g.cell, 100, 1e-9);

  for (CellPos clue_cell : {CellPos{0, 0}, CellPos{1, 0}, CellPos{0, 1}, CellPos{0, 2}}) {
    const int grey = GreyNearCorner(puzzle_page, g.CellRect(clue_cell));
    EXPECT_GT(grey, 150);
    EXPECT_LT(grey, 240) << clue_cell.x << "," << clue_cell.y;
  }
  // Clue cells without clues stay plain: no text in them.
  EXPECT_EQ(Ink(puzzle_page, g.CellRect({0, 0}).adjusted(8, 8, -8, -8)), 0);
  EXPECT_EQ(Ink(puzzle_page, g.CellRect({0, 1}).adjusted(8, 8, -8, -8)), 0);
  // Clue texts in the clue cells that hold clues, in both halves of the shared one.
  EXPECT_GT(Ink(puzzle_page, ClueBox(g.CellRect({1, 0}), clues::Half::kTop)), 20);
  EXPECT_GT(Ink(puzzle_page, ClueBox(g.CellRect({1, 0}), clues::Half::kBottom)), 20);
  EXPECT_GT(Ink(puzzle_page, g.CellRect({3, 0}).adjusted(8, 8, -8, -8)), 20);

  // The middle of a letter cell: empty on the puzzle, the letter on the solution.
  const QRectF middle = g.CellRect({3, 2}).adjusted(30, 30, -30, -30);
  EXPECT_EQ(Ink(puzzle_page, middle), 0);
  EXPECT_GT(Ink(solution_page, middle), 30);
}

TEST(PaintPuzzleGrid, ArrowsEnterTheFirstLetterFromTheClueCell) {
  const clues::Puzzle puzzle = testing::SmallPuzzle();
  GridGeometry g;
  const QImage image = Paint(puzzle, false, &g);
  // kRight from (0,2) into (1,2): ink along the left edge, at the middle height.
  const QRectF axe = g.CellRect({1, 2});
  EXPECT_GT(Ink(image, QRectF(axe.left() + 3, axe.center().y() - 6, 15, 12)), 10);
  // kDown from (2,0) into (2,1): ink at the top edge, in the middle.
  const QRectF ox = g.CellRect({2, 1});
  EXPECT_GT(Ink(image, QRectF(ox.center().x() - 6, ox.top() + 3, 12, 15)), 10);
  // kDownThenRight from (1,0) into (1,1): down at the left, then right: ink at its turn and
  // right of it, where no straight arrow would be.
  const QRectF rot = g.CellRect({1, 1});
  EXPECT_GT(Ink(image, QRectF(rot.left() + 30, rot.top() + 16, 15, 10)), 5);
  // A letter cell that starts no word has no arrow.
  EXPECT_EQ(Ink(image, g.CellRect({3, 2}).adjusted(6, 6, -6, -6)), 0);
}

bool HavePdftoppm() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

TEST(ExportPdf, TwoPagesRenderedWithShadedClueCells) {
  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("raetsel.pdf"));
  QString error;
  ASSERT_TRUE(ExportPdf(testing::SmallPuzzle(), pdf, &error)) << error.toStdString();

  QProcess pdftoppm;
  pdftoppm.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                  dir.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(pdftoppm.waitForFinished(30000));
  ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
  const QStringList pages =
      QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
  ASSERT_EQ(pages.size(), 2);

  int shaded[2] = {0, 0};
  int ink[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const QImage page(dir.filePath(pages[i]));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 413, 2);  // A4 at 50 dpi
    EXPECT_NEAR(page.height(), 585, 2);
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const int grey = qGray(page.pixel(x, y));
        if (grey > 200 && grey < 225) ++shaded[i];
        if (grey < 100) ++ink[i];
      }
    }
  }
  // Five clue cells of 14 mm (about 28 px at 50 dpi) each, less their texts.
  EXPECT_GT(shaded[0], 5 * 28 * 28 / 2);
  EXPECT_GT(shaded[1], 5 * 28 * 28 / 2);
  EXPECT_GT(ink[1], ink[0]);  // the solution page has the letters and the word
}

TEST(ExportSvg, PuzzlePageAndSolutionPageParse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString svg = dir.filePath(QStringLiteral("raetsel.svg"));
  QString error;
  ASSERT_TRUE(ExportSvg(testing::SmallPuzzle(), svg, &error)) << error.toStdString();
  EXPECT_EQ(SolutionSvgPath(svg), dir.filePath(QStringLiteral("raetsel-loesung.svg")));
  for (const QString& path : {svg, SolutionSvgPath(svg)}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QSvgRenderer renderer(bytes);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_TRUE(bytes.contains("Farbe der")) << path.toStdString();  // text stays text
  }
}

TEST(ExportSvg, NeitherPageWhenTheSolutionPageCannotBeWritten) {
  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("raetsel.svg"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("raetsel-loesung.svg")));  // a folder there
  QString error;
  EXPECT_FALSE(ExportSvg(testing::SmallPuzzle(), svg, &error));
  EXPECT_TRUE(error.contains(SolutionSvgPath(svg))) << error.toStdString();
  EXPECT_FALSE(QFile::exists(svg));
}

TEST(ExportPdf, UnwritablePlaceNamedAndNothingLeft) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("missing/raetsel.pdf"));
  QString error;
  EXPECT_FALSE(ExportPdf(testing::SmallPuzzle(), pdf, &error));
  EXPECT_TRUE(error.contains(pdf)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace kq::typeset
