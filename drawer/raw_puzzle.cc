// Reading and drawing raw crosswords.
#include "drawer/raw_puzzle.h"

#include <QFile>
#include <algorithm>

#include "platform/cp1252.h"

namespace kq {

QChar RawPuzzle::At(int x, int y) const {
  if (y < 0 || y >= rows.size() || x < 0 || x >= rows[y].size()) return ' ';
  return rows[y][x];
}

RawPuzzle ReadRawPuzzle(const QString& path) {
  RawPuzzle p;
  p.path = path;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() > (1 << 20)) return p;
  const QByteArray bytes = f.readAll();
  const std::string text =
      Cp1252ToUtf8(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
  QStringList lines = QString::fromUtf8(text.c_str()).split('\n');
  for (QString& l : lines) {
    if (l.endsWith('\r')) l.chop(1);
  }
  if (lines.isEmpty()) return p;
  const QStringList size = lines[0].split('\t');
  if (size.size() < 2) return p;
  const int w = size[0].trimmed().toInt();
  const int h = size[1].trimmed().toInt();
  if (w < 1 || h < 1 || w > 50 || h > 50 || lines.size() < h + 1) return p;
  for (int y = 0; y < h; ++y) p.rows << lines[y + 1].leftJustified(w, ' ', true);
  p.width = w;
  p.height = h;
  return p;
}

void DrawPuzzle(QPainter& painter, const RawPuzzle& puzzle, const QRectF& rect, bool solution) {
  painter.fillRect(rect, Qt::white);
  if (!puzzle.ok()) return;
  const double cell = std::min(rect.width() / puzzle.width, rect.height() / puzzle.height);
  const QPointF origin(rect.x() + (rect.width() - cell * puzzle.width) / 2,
                       rect.y() + (rect.height() - cell * puzzle.height) / 2);
  QFont letter_font("DejaVu Sans");
  letter_font.setPixelSize(std::max(4, static_cast<int>(cell * 0.6)));
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (int y = 0; y < puzzle.height; ++y) {
    for (int x = 0; x < puzzle.width; ++x) {
      const QRectF r(origin.x() + x * cell, origin.y() + y * cell, cell, cell);
      const QChar c = puzzle.At(x, y);
      if (c == '#') {
        painter.fillRect(r, QColor(225, 232, 245));
        // Lines where a clue would be written, and arrows to the words the box starts.
        painter.setPen(QPen(QColor(150, 160, 185), cell / 30));
        for (int k = 1; k <= 3; ++k) {
          const double ly = r.top() + r.height() * k / 4.5;
          painter.drawLine(QPointF(r.left() + cell * 0.15, ly),
                           QPointF(r.right() - cell * 0.15, ly));
        }
        painter.setPen(QPen(QColor(30, 40, 90), cell / 20));
        const bool across = x + 1 < puzzle.width && puzzle.At(x + 1, y) != '#';
        const bool down = y + 1 < puzzle.height && puzzle.At(x, y + 1) != '#';
        if (across) {
          const QPointF a(r.right() - cell * 0.05, r.center().y() + cell * 0.12);
          painter.drawLine(a - QPointF(cell * 0.14, 0), a);
          painter.drawLine(a, a + QPointF(-cell * 0.06, -cell * 0.05));
          painter.drawLine(a, a + QPointF(-cell * 0.06, cell * 0.05));
        }
        if (down) {
          const QPointF a(r.center().x(), r.bottom() - cell * 0.05);
          painter.drawLine(a - QPointF(0, cell * 0.14), a);
          painter.drawLine(a, a + QPointF(-cell * 0.05, -cell * 0.06));
          painter.drawLine(a, a + QPointF(cell * 0.05, -cell * 0.06));
        }
      } else if (solution && c != ' ') {
        painter.setPen(Qt::black);
        painter.setFont(letter_font);
        painter.drawText(r, Qt::AlignCenter, QString(c));
      }
      painter.setPen(QPen(Qt::black, std::max(1.0, cell / 40)));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(r);
    }
  }
  painter.setPen(QPen(Qt::black, std::max(2.0, cell / 15)));
  painter.drawRect(QRectF(origin, QSizeF(cell * puzzle.width, cell * puzzle.height)));
}

}  // namespace kq
