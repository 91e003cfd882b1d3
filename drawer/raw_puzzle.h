// A raw crossword as the builder writes it, and its drawing as a clue-in-grid puzzle.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kq {

struct RawPuzzle {
  QString path;
  int width = 0;
  int height = 0;
  QStringList rows;  // height rows of width characters: '#' clue cell, ' ' empty, else letter
  bool ok() const { return width > 0 && height > 0 && rows.size() == height; }
  QChar At(int x, int y) const;
};

// Reads a raw crossword file (first line "width<TAB>height", then the rows, cp1252 text);
// answers a puzzle that is not ok() when the file is unreadable or malformed.
RawPuzzle ReadRawPuzzle(const QString& path);

// Draws the puzzle into rect: clue cells as shaded clue boxes with arrows to the words they
// start, letter cells white with the letter when solution is set.
void DrawPuzzle(QPainter& painter, const RawPuzzle& puzzle, const QRectF& rect, bool solution);

}  // namespace kq
