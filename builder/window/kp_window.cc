// The grid window: painting, hit test, mouse and keys, and the model and walk commands.
#include "builder/window/kp_window.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "builder/clues/model_check.h"
#include "builder/generator/progress.h"
#include "builder/generator/walk_builder.h"
#include "builder/model/model_file.h"
#include "builder/window/command_ids.h"
#include "builder/window/qt_services.h"
#include "platform/leading_number.h"
#include "platform/qt/file_dialog.h"

namespace kq {
namespace {

// Builds the range error for the size and zoom dialogs; ("Zoom", 5, 3000) gives "Die Größe von
// Zoom muss zwischen 5 und 3000 liegen".
std::string SizeMessage(const char* field, int low, int high) {
  return "Die Größe von " + std::string(field) + " muss zwischen " + std::to_string(low) + " und " +
         std::to_string(high) + " liegen";
}

// TSizeDialog: dialog 302 with the height and width fields.
class TSizeDialog : public QDialog {
 public:
  // Both fields start from t and take at most 9 characters; OK and Cancel end exec() with Accepted
  // or Rejected, which ask_size turns into an answer or nullopt.
  TSizeDialog(QWidget* parent, const Sizetrans& t) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(" Größe Box "));
    auto* form = new QFormLayout(this);
    height_ = new QLineEdit(t.height, this);
    width_ = new QLineEdit(t.width, this);
    height_->setMaxLength(9);
    width_->setMaxLength(9);
    height_->setObjectName("field107");
    width_->setObjectName("field108");
    form->addRow(QString::fromUtf8("Höhe:"), height_);
    form->addRow(QString::fromUtf8("Breite:"), width_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
  }
  Sizetrans Result() const { return {height_->text(), width_->text()}; }

 private:
  QLineEdit* height_;
  QLineEdit* width_;
};

}  // namespace

// Works on a copy of record, so the caller's record is left as it was; a cancelled dialog gives
// nullopt, and a chosen path comes back as a QString.
std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRecord& record, bool save,
                                     const QString& title) {
  FileDialogRecord shown = record;
  const std::optional<std::string> path =
      RunFileDialog(parent, shown, save ? FileDialogMode::kSave : FileDialogMode::kOpen, title);
  if (!path) return std::nullopt;
  return Q(*path);
}

// Both scroll bars stay shown, with ranges 0–150 and 0–100 until ZoomDialog sets new ones; any
// scroll change redraws the viewport, because paintEvent translates by the scroll values.
TKpWindow::TKpWindow(AppState& app, Prompter& prompter, Beeper& beeper, QWidget* parent)
    : QAbstractScrollArea(parent), app_(app), prompter_(prompter), beeper_(beeper) {
  model_record_ = {"Rätseldateien (*.ktd)|*.ktd|Alle Dateien (*.*)|*.*|", "ktd", "", "",
                   dlgflag::kExplorer | dlgflag::kPathMustExist | dlgflag::kOverwritePrompt};
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setRange(0, 150);
  verticalScrollBar()->setRange(0, 100);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
          qOverload<>(&QWidget::update));
  setFocusPolicy(Qt::StrongFocus);
  // Read only here, so a trace path set later is not seen; when it is set, every grid paint
  // rewrites the file.
  trace_path_ = qEnvironmentVariable("KQ_GRID_TRACE");
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(pal);

  ask_size = [this](const Sizetrans& t) -> std::optional<Sizetrans> {
    TSizeDialog d(this, t);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.Result();
  };
  ask_zoom = [this](const QString& current) -> std::optional<QString> {
    QInputDialog d(this);
    d.setWindowTitle("Zoom");
    d.setLabelText("Zoomprozent angeben");
    d.setTextValue(current);
    if (auto* edit = d.findChild<QLineEdit*>()) edit->setMaxLength(7);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
  };
  ask_file = [this](const FileDialogRecord& r, bool save) { return RunFileDialog(this, r, save); };
}

// The viewport height, scaled by zoom, is shared by the rows plus two and truncated: height 600 at
// zoom 1 with 10 rows gives 600 / 12 = 50, and zoom 0.05 gives 2.
int TKpWindow::CellSizeFor(int client_height, double zoom, int rows) {
  return static_cast<int>(client_height * zoom / (rows + 2));
}

// Moves a letter right by 5/11 of the gap between the widest glyph and this one, scaled by cell /
// max_width and rounded: cell 50, max_width 40, letter 20 gives floor(1.25 * 20 * 5 / 11 + 0.5) =
// 11.
int TKpWindow::LetterOffset(int cell, int max_width, int letter_width) {
  if (max_width <= 0) return 0;
  const double r = static_cast<double>(cell) / max_width;
  return static_cast<int>(std::floor(r * (max_width - letter_width) * 5 / 11 + 0.5));
}

QPoint TKpWindow::scroll_offset() const {
  return QPoint(horizontalScrollBar()->value() * kScrollUnit,
                verticalScrollBar()->value() * kScrollUnit);
}

// Uses the cell size of the last grid paint, so every point misses before the first paint or when
// cells were too small. With cell 50, a point 120 pixels past kMargin (scroll included) is column
// 120 / 50 + 1 = 3.
std::optional<QPoint> TKpWindow::HitTest(QPoint p) const {
  const int x = p.x() + horizontalScrollBar()->value() * kScrollUnit;
  const int y = p.y() + verticalScrollBar()->value() * kScrollUnit;
  const Samling& m = app_.document().model();
  if (cell_size_ <= 0) return std::nullopt;
  if (x < kMargin || x >= kMargin + m.width() * cell_size_) return std::nullopt;
  if (y < kMargin || y >= kMargin + m.height() * cell_size_) return std::nullopt;
  return QPoint((x - kMargin) / cell_size_ + 1, (y - kMargin) / cell_size_ + 1);
}

// KeyDown and CharTyped call this first, because the model may have shrunk or swapped its sides
// since the cursor was set.
void TKpWindow::ClampCursor() {
  const Samling& m = app_.document().model();
  cursor_.setX(std::clamp(cursor_.x(), 1, m.width()));
  cursor_.setY(std::clamp(cursor_.y(), 1, m.height()));
}

// A non-null snapshot makes paintEvent draw progress instead of the grid and makes mouse presses
// do nothing; the pointer is only stored, so it must stay valid until replaced.
void TKpWindow::set_progress(const WindowProgress* snapshot) {
  progress_ = snapshot;
  viewport()->update();
}

// The translation lets all drawing below use grid pixels; the overlay comes after the grid so it
// lies on top, and the trace is written only for grid paints.
void TKpWindow::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.translate(-horizontalScrollBar()->value() * kScrollUnit,
                    -verticalScrollBar()->value() * kScrollUnit);
  if (progress_) {
    PaintProgress(painter);
  } else {
    PaintGrid(painter);
    if (paint_overlay) paint_overlay(painter);
    if (!trace_path_.isEmpty()) WriteTrace();
  }
  painter.end();
  // firstPaint fires at most once, from a zero timer so that it comes after this paint; with
  // suppress_wizard_ it never fires.
  if (!first_paint_done_) {
    first_paint_done_ = true;
    // After this paint has reached the screen.
    if (!suppress_wizard_) QTimer::singleShot(0, this, [this] { Q_EMIT firstPaint(); });
  }
}

void TKpWindow::PaintGrid(QPainter& painter) {
  const Samling& m = app_.document().model();
  const int w = m.width();
  const int h = m.height();
  const int cell = CellSizeFor(viewport()->height(), zoom_, h);
  // Stored before the size check, so a cell size of zero or less also makes HitTest miss
  // everywhere.
  cell_size_ = cell;
  if (cell <= 0) return;

  // The font's height is the cell size: its whole line (ascent and descent), as the cell
  // height of a logical font says, not its em size.
  QFont font("Arial");
  font.setWeight(QFont::Normal);
  font.setPixelSize(cell);
  // When the line is taller than the cell, the pixel size is scaled by cell / line: cell 30 with a
  // 34-pixel line gives 900 / 34 = 26, and never less than 1.
  if (const int line = QFontMetrics(font).height(); line > cell) {
    font.setPixelSize(std::max(1, cell * cell / line));
  }
  painter.setFont(font);
  const QFontMetrics fm(font);
  // A letter outside A to Z is measured as A, except byte 0xC6, which is measured as W.
  int widths[26];
  for (int i = 0; i < 26; ++i) widths[i] = fm.boundingRect(QChar('A' + i)).width();
  const int max_width = fm.maxWidth();
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);

  // The cursor cell; the rectangle leaves out its right and bottom edges.
  const QPoint c = cursor_;
  painter.fillRect(QRect(QPoint(kMargin + (c.x() - 1) * cell + 1, kMargin + (c.y() - 1) * cell),
                         QPoint(kMargin + c.x() * cell - 1, kMargin + c.y() * cell - 1)),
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

  // The outer frame is 3-pixel red on all four sides; inner lines are drawn cell by cell only
  // where asked, and vertical line i lies on the right edge of column i, so it follows Get(i,
  // j).right_line.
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

// Builds the same text as TraceText in grid_trace.cc and overwrites the file on each grid paint;
// if the file cannot be opened, nothing is written.
void TKpWindow::WriteTrace() {
  const Samling& m = app_.document().model();
  std::string text = std::to_string(m.width()) + "\t" + std::to_string(m.height()) + "\n";
  for (int y = 1; y <= m.height(); ++y) {
    for (int x = 1; x <= m.width(); ++x) {
      const Felt& f = m.Get(x, y);
      const char c = f.is_clue() ? '#' : f.letter();
      text += c == '\0' ? ' ' : c;
    }
    text += '\n';
  }
  QFile file(trace_path_);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Draws in place of the grid: a white box from (10, 10) to (299, 549), the status, then each row
// 16 pixels lower from y 30; the time line is drawn only when attempt_start is set.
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
  const std::optional<QPoint> hit = HitTest(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    if (hit) cursor_ = *hit;
  } else if (event->button() == Qt::RightButton) {
    if (!editing()) {
      beeper_.Beep(200, 200);
      return;
    }
    if (hit) {
      app_.document().SetModified(true);
      Felt& f = model().Get(hit->x(), hit->y());
      if (f.is_clue()) {
        f.SetLetter(' ');
      } else {
        f.SetClue("??");
      }
    }
  }
  viewport()->update();
}

// While a run takes keys, Esc and digits become keys:: codes, with keypad digits kept apart; other
// keys keep their Qt code and lone modifiers are dropped. Nothing then reaches the editing below.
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
  KeyDown(event->key());
  if (!event->text().isEmpty()) CharTyped(event->text());
}

// Arrows move one cell inside the grid and set the direction, 0 across and 1 down. Backspace steps
// back along that direction, but not past the edge, then clears; other keys return without a
// repaint.
void TKpWindow::KeyDown(int key) {
  if (!editing()) {
    beeper_.Beep(200, 200);
    return;
  }
  ClampCursor();
  const Samling& m = app_.document().model();
  switch (key) {
    case Qt::Key_Right:
      if (cursor_.x() < m.width()) cursor_.rx() += 1;
      direction_ = 0;
      break;
    case Qt::Key_Left:
      if (cursor_.x() > 1) cursor_.rx() -= 1;
      direction_ = 0;
      break;
    case Qt::Key_Down:
      if (cursor_.y() < m.height()) cursor_.ry() += 1;
      direction_ = 1;
      break;
    case Qt::Key_Up:
      if (cursor_.y() > 1) cursor_.ry() -= 1;
      direction_ = 1;
      break;
    case Qt::Key_Backspace:
      if (direction_ == 0 && cursor_.x() > 1) cursor_.rx() -= 1;
      if (direction_ == 1 && cursor_.y() > 1) cursor_.ry() -= 1;
      ClearCursorCell();
      break;
    case Qt::Key_Delete:
      ClearCursorCell();
      break;
    default:
      return;
  }
  viewport()->update();
}

// The document is marked modified even on a clue cell, which keeps its clue.
void TKpWindow::ClearCursorCell() {
  app_.document().SetModified(true);
  Felt& f = model().Get(cursor_.x(), cursor_.y());
  if (!f.is_clue()) f.SetLetter(' ');
}

// Only the first character counts, and a '?' that ToCp1252 gives for any other character is
// ignored. A space or an alphabet letter (upper-cased by the alphabet) is stored and the cursor
// steps along direction_: typing at (3, 2) across a 10-wide grid moves it to (4, 2). A clue cell
// beeps instead but is still marked modified.
void TKpWindow::CharTyped(const QString& text) {
  if (!editing()) {
    beeper_.Beep(200, 200);
    return;
  }
  ClampCursor();
  const std::string bytes = ToCp1252(text.left(1));
  const char c = bytes.empty() ? '\0' : bytes[0];
  const bool convertible = !(c == '?' && text.left(1) != "?");
  const Alphabet& a = app_.work().alphabet();
  if (convertible && c != '\0' && (c == ' ' || a.IsLetter(c))) {
    app_.document().SetModified(true);
    Felt& f = model().Get(cursor_.x(), cursor_.y());
    if (f.is_clue()) {
      beeper_.Beep(100, 100);
    } else {
      f.SetLetter(c == ' ' ? ' ' : a.ToUpper(c));
      const Samling& m = app_.document().model();
      if (direction_ == 0 && cursor_.x() < m.width()) cursor_.rx() += 1;
      if (direction_ == 1 && cursor_.y() < m.height()) cursor_.ry() += 1;
    }
  }
  viewport()->update();
}

// False means the id is not handled here. kWalkNew empties the walk before AutoWalk, while
// kWalkAuto passes the walk as it is.
bool TKpWindow::Command(int id) {
  switch (id) {
    case cmd::kSize:
      SizeDialog();
      return true;
    case cmd::kZoom:
      ZoomDialog();
      return true;
    case cmd::kTranspose:
      Transpose();
      return true;
    case cmd::kClear:
      ClearLetters();
      return true;
    case cmd::kModelOpen:
      OpenModel();
      return true;
    case cmd::kModelSave:
      SaveModel();
      return true;
    case cmd::kWalkNew:
    case cmd::kWalkAuto: {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      if (id == cmd::kWalkNew) app_.work().walk() = Walk{};
      AutoWalk(app_.document().model(), app_.work().walk(), prompter_);
      QApplication::restoreOverrideCursor();
      return true;
    }
    case cmd::kWalkCheck:
      CheckWalk(app_.document().model(), app_.work().walk(), prompter_);
      return true;
    case cmd::kWalkLoad: {
      // r lives in the config, so the file name it remembers changes only after a read or write
      // that succeeds.
      FileDialogRecord& r = app_.config().record(FileKind::kWalk);
      if (auto path = ask_file(r, false)) {
        if (ReadWalkFile(U8(*path), app_.work().walk())) r.file_name = U8(*path);
      }
      return true;
    }
    case cmd::kWalkSave: {
      FileDialogRecord& r = app_.config().record(FileKind::kWalk);
      if (auto path = ask_file(r, true)) {
        if (WriteWalkFile(U8(*path), app_.work().walk())) r.file_name = U8(*path);
      }
      return true;
    }
    // With no words of lengths 2 to 25, or with words but a walk of no stops, one message is
    // shown; the clue cell warnings follow in every case.
    case cmd::kCheck: {
      int words = 0;
      for (int len = 2; len <= 25; ++len) words += app_.work().dictionary()->WordCount(len);
      if (words == 0) {
        prompter_.Show("Eine Wörterliste fehlt", "Das Programm kann nicht generieren.");
      } else if (app_.work().walk().StopCount() == 0) {
        prompter_.Show("Eine Wegliste, die zum Rätsel passen, fehlt",
                       "Das Programm kann nicht generieren.");
      }
      clues::WarnAboutClueCells(app_.document().model(), prompter_);
      return true;
    }
    default:
      return false;
  }
}

// Loops until a valid answer or Cancel, showing the last typed text again after each error. Every
// OK marks the document modified, even when the answer is rejected, and width is checked first.
void TKpWindow::SizeDialog() {
  const Samling& m = app_.document().model();
  Sizetrans t{QString::number(m.height()), QString::number(m.width())};
  for (;;) {
    std::optional<Sizetrans> answer = ask_size(t);
    if (!answer) return;
    t = *answer;
    app_.document().SetModified(true);
    const long width = LeadingNumber(U8(t.width));
    if (width < kMinSize || width > kMaxSize) {
      prompter_.Show(SizeMessage("Breite", kMinSize, kMaxSize), "Falsche Taste", MsgIcon::kError);
      continue;
    }
    const long height = LeadingNumber(U8(t.height));
    if (height < kMinSize || height > kMaxSize) {
      prompter_.Show(SizeMessage("Höhe", kMinSize, kMaxSize), "Falsche Taste", MsgIcon::kError);
      continue;
    }
    // Resize takes width first, while the dialog lists height first.
    model().Resize(static_cast<int>(width), static_cast<int>(height));
    ClampCursor();
    viewport()->update();
    return;
  }
}

// The field starts with the zoom as a percent: zoom 1 shows "100.00". Text that strtod cannot read
// gives 0 and is rejected, like anything outside 5 to 3000.
void TKpWindow::ZoomDialog() {
  QString text = QString::asprintf("%.2f", zoom_ * 100);
  for (;;) {
    std::optional<QString> answer = ask_zoom(text);
    if (!answer) return;
    text = *answer;
    const std::string t = U8(text);
    const double z = std::strtod(t.c_str(), nullptr) / 100;
    if (z < 0.05 || z > 30) {
      prompter_.Show(SizeMessage("Zoom", 5, 3000), "Falsche Taste", MsgIcon::kError);
      continue;
    }
    zoom_ = z;
    const Samling& m = app_.document().model();
    // Vertical range is zoom * 80, horizontal that times width / height: zoom 1.5 on a 20 × 10
    // grid gives 120 and 240.
    horizontalScrollBar()->setRange(
        0, static_cast<int>(static_cast<double>(m.width()) / m.height() * zoom_ * 80));
    verticalScrollBar()->setRange(0, static_cast<int>(zoom_ * 80));
    viewport()->update();
    return;
  }
}

// Walk and model are transposed together; the cursor is clamped because width and height swap.
void TKpWindow::Transpose() {
  model().Transpose();
  TransposeWalk(app_.work().walk());
  ClampCursor();
  viewport()->update();
}

void TKpWindow::ClearLetters() {
  model().ClearLetters();
  viewport()->update();
}

// Nothing is read unless the answer is Yes. The record keeps the chosen name even if the read
// fails, and only a successful read calls Loaded.
void TKpWindow::OpenModel() {
  if (prompter_.Show("Wünschen Sie ein Rätsel ohne die Schablone einlesen, und selber einen "
                     "Wegreihenfolge holen oder machen ?",
                     "Rätsel und Weg passen nicht.", MsgIcon::kError,
                     MsgButtons::kYesNo) != MsgAnswer::kYes) {
    return;
  }
  std::optional<QString> path = ask_file(model_record_, false);
  if (!path) return;
  const std::string p = U8(*path);
  model_record_.file_name = p;
  if (ReadModelFile(p, model(), app_.work().alphabet(), prompter_)) app_.document().Loaded(p);
  ClampCursor();
  viewport()->update();
}

// An unnamed document gets no name proposed. Only a successful write renames the document, clears
// its modified flag and emits titleChanged.
void TKpWindow::SaveModel() {
  if (app_.document().unnamed()) model_record_.file_name.clear();
  std::optional<QString> path = ask_file(model_record_, true);
  if (!path) return;
  const std::string p = U8(*path);
  model_record_.file_name = p;
  if (WriteModelFile(p, model(), prompter_)) {
    app_.document().SetFileName(p);
    app_.document().SetModified(false);
    Q_EMIT titleChanged(*path);
  }
  viewport()->update();
}

}  // namespace kq
