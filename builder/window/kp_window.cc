// The grid window: painting, hit test, and the clicks and keys it hands to the grid editor.
#include "builder/window/kp_window.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "builder/shell/run_job.h"
#include "builder/window/qt_services.h"

namespace kq {

TKpWindow::TKpWindow(const AppState& app, GridEditor& editor, QWidget* parent)
    : QAbstractScrollArea(parent), app_(app), editor_(editor) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setRange(0, 150);
  verticalScrollBar()->setRange(0, 100);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(pal);
}

int TKpWindow::CellSizeFor(int client_height, double zoom, int rows) {
  return static_cast<int>(client_height * zoom / (rows + 2));
}

int TKpWindow::LetterOffset(int cell, int max_width, int letter_width) {
  if (max_width <= 0) return 0;
  const double r = static_cast<double>(cell) / max_width;
  return static_cast<int>(std::floor(r * (max_width - letter_width) * 5 / 11 + 0.5));
}

QPoint TKpWindow::scroll_offset() const {
  return QPoint(horizontalScrollBar()->value() * kScrollUnit,
                verticalScrollBar()->value() * kScrollUnit);
}

std::optional<GridCell> TKpWindow::HitTest(QPoint p) const {
  const int x = p.x() + horizontalScrollBar()->value() * kScrollUnit;
  const int y = p.y() + verticalScrollBar()->value() * kScrollUnit;
  const Samling& m = app_.document().model();
  if (cell_size_ <= 0) return std::nullopt;
  if (x < kMargin || x >= kMargin + m.width() * cell_size_) return std::nullopt;
  if (y < kMargin || y >= kMargin + m.height() * cell_size_) return std::nullopt;
  return GridCell{(x - kMargin) / cell_size_ + 1, (y - kMargin) / cell_size_ + 1};
}

void TKpWindow::set_progress(const WindowProgress* snapshot) {
  progress_ = snapshot;
  viewport()->update();
}

void TKpWindow::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.translate(-horizontalScrollBar()->value() * kScrollUnit,
                    -verticalScrollBar()->value() * kScrollUnit);
  if (progress_) {
    PaintProgress(painter);
  } else {
    PaintGrid(painter);
    if (paint_overlay) paint_overlay(painter);
  }
  painter.end();
  if (!progress_) Q_EMIT modelPainted();
  if (!first_paint_seen_) {
    first_paint_seen_ = true;
    // After this paint has reached the screen.
    if (!suppress_wizard_) QTimer::singleShot(0, this, [this] { Q_EMIT firstPaint(); });
  }
}

void TKpWindow::PaintGrid(QPainter& painter) {
  const Samling& m = app_.document().model();
  const int w = m.width();
  const int h = m.height();
  const int cell = CellSizeFor(viewport()->height(), editor_.zoom(), h);
  cell_size_ = cell;
  if (cell <= 0) return;

  // The font's height is the cell size: its whole line (ascent and descent), as the cell
  // height of a logical font says, not its em size.
  QFont font("Arial");
  font.setWeight(QFont::Normal);
  font.setPixelSize(cell);
  if (const int line = QFontMetrics(font).height(); line > cell) {
    font.setPixelSize(std::max(1, cell * cell / line));
  }
  painter.setFont(font);
  const QFontMetrics fm(font);
  int widths[26];
  for (int i = 0; i < 26; ++i) widths[i] = fm.boundingRect(QChar('A' + i)).width();
  const int max_width = fm.maxWidth();
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);

  // The cursor cell; the rectangle leaves out its right and bottom edges.
  const GridCell c = editor_.cursor();
  painter.fillRect(QRect(QPoint(kMargin + (c.x - 1) * cell + 1, kMargin + (c.y - 1) * cell),
                         QPoint(kMargin + c.x * cell - 1, kMargin + c.y * cell - 1)),
                   QColor(255, 255, 0));

  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int col = 0; col < w; ++col) {
    for (int row = 0; row < h; ++row) {
      const Felt& f = m.Get(col + 1, row + 1);
      if (f.is_clue()) {
        // A disc of diameter (cell / 3) * 2, as a zero-length line of that width would draw.
        const int d = (cell / 3) * 2;
        const QPointF centre(kMargin + col * cell + cell / 2, kMargin + row * cell + cell / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(centre, d / 2.0, d / 2.0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
        continue;
      }
      const char letter = f.letter();
      if (letter == 0 || letter == ' ') continue;
      const unsigned char u = static_cast<unsigned char>(letter);
      int lw = widths[0];
      if (u >= 'A' && u <= 'Z') {
        lw = widths[u - 'A'];
      } else if (u == 0xC6) {
        lw = widths['W' - 'A'];
      }
      const int offset = LetterOffset(cell, max_width, lw);
      painter.drawText(
          QRect(kMargin + col * cell + offset, kMargin + row * cell, cell * 2, cell * 2),
          Qt::AlignLeft | Qt::AlignTop, FromCp1252(std::string_view(&letter, 1)));
    }
  }

  const QPen border(QColor(200, 0, 0), 3);
  const QPen thin(Qt::black, 0);
  for (int i = 0; i <= w; ++i) {
    const int x = kMargin + i * cell;
    if (i == 0 || i == w) {
      painter.setPen(border);
      painter.drawLine(x, kMargin, x, kMargin + h * cell);
      continue;
    }
    painter.setPen(thin);
    for (int j = 1; j <= h; ++j) {
      if (m.Get(i, j).right_line) {
        painter.drawLine(x, kMargin + (j - 1) * cell, x, kMargin + j * cell);
      }
    }
  }
  for (int j = 0; j <= h; ++j) {
    const int y = kMargin + j * cell;
    if (j == 0 || j == h) {
      painter.setPen(border);
      painter.drawLine(kMargin, y, kMargin + w * cell, y);
      continue;
    }
    painter.setPen(thin);
    for (int i = 1; i <= w; ++i) {
      if (m.Get(i, j).bottom_line) {
        painter.drawLine(kMargin + (i - 1) * cell, y, kMargin + i * cell, y);
      }
    }
  }
}

void TKpWindow::PaintProgress(QPainter& painter) {
  const WindowProgress& s = *progress_;
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(14);
  painter.setFont(fixed);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(QRect(QPoint(10, 10), QPoint(299, 549)));
  painter.drawText(QRect(10, 10, 600, 20), Qt::AlignLeft | Qt::AlignTop, s.status);
  for (size_t i = 0; i < s.rows.size(); ++i) {
    painter.drawText(QRect(10, 30 + 16 * static_cast<int>(i), 600, 16),
                     Qt::AlignLeft | Qt::AlignTop, s.rows[i]);
  }
  painter.setFont(font());
  painter.drawText(QRect(200, 110, 600, 20), Qt::AlignLeft | Qt::AlignTop,
                   Q(ProgressCountsText(s.produced, s.tries)));
  if (s.attempt_start != 0) {
    painter.drawText(QRect(200, 130, 600, 20), Qt::AlignLeft | Qt::AlignTop,
                     Q(ProgressTimeText(s.attempt_start)));
  }
}

void TKpWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  viewport()->update();  // the cell size follows the height
}

void TKpWindow::mousePressEvent(QMouseEvent* event) {
  if (progress_) return;
  const std::optional<GridCell> hit = HitTest(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    editor_.Click(hit);
  } else if (event->button() == Qt::RightButton) {
    editor_.ToggleClue(hit);
  }
  viewport()->update();
}

namespace {

GridKey GridKeyOf(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Right:
      return GridKey::kRight;
    case Qt::Key_Left:
      return GridKey::kLeft;
    case Qt::Key_Down:
      return GridKey::kDown;
    case Qt::Key_Up:
      return GridKey::kUp;
    case Qt::Key_Backspace:
      return GridKey::kBackspace;
    case Qt::Key_Delete:
      return GridKey::kDelete;
    default:
      return GridKey::kOther;
  }
}

}  // namespace

void TKpWindow::keyPressEvent(QKeyEvent* event) {
  if (key_sink_) {
    // A run works: the key goes to the search (Esc, digits) or asks whether to go on.
    const int k = event->key();
    int code = k;
    if (k == Qt::Key_Escape) {
      code = keys::kEscape;
    } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
      code = (event->modifiers() & Qt::KeypadModifier ? keys::kNumpad0 : keys::kDigit0) +
             (k - Qt::Key_0);
    } else if (k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt ||
               k == Qt::Key_Meta || k == Qt::Key_AltGr) {
      return;  // a modifier alone is no key press of its own here
    }
    key_sink_(code);
    return;
  }
  if (editor_.Key(GridKeyOf(event->key()))) viewport()->update();
  if (event->text().isEmpty()) return;
  // The character as the code page has it; one it lacks comes back as '?'.
  const QString typed = event->text().left(1);
  const std::string bytes = ToCp1252(typed);
  const char c = bytes.empty() ? '\0' : bytes[0];
  editor_.Char(c, !(c == '?' && typed != "?"));
  viewport()->update();
}

void TKpWindow::ZoomChanged() {
  const Samling& m = app_.document().model();
  const double zoom = editor_.zoom();
  horizontalScrollBar()->setRange(
      0, static_cast<int>(static_cast<double>(m.width()) / m.height() * zoom * 80));
  verticalScrollBar()->setRange(0, static_cast<int>(zoom * 80));
  viewport()->update();
}

void TKpWindow::RunEnded() {
  editor_.ClampCursor();
  viewport()->unsetCursor();
  viewport()->update();
}

}  // namespace kq
