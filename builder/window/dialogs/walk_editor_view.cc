// The walk editor on the grid window.
#include "builder/window/dialogs/walk_editor_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace kq {

// Qt key codes are mapped to the editor's keys; every other key becomes kOther.
WalkEditor::Key WalkEditorKey(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Escape:
      return WalkEditor::Key::kEsc;
    case Qt::Key_Down:
      return WalkEditor::Key::kDown;
    case Qt::Key_Right:
      return WalkEditor::Key::kRight;
    case Qt::Key_Up:
      return WalkEditor::Key::kUp;
    case Qt::Key_Left:
      return WalkEditor::Key::kLeft;
    case Qt::Key_Delete:
      return WalkEditor::Key::kDelete;
    case Qt::Key_Insert:
      return WalkEditor::Key::kInsert;
    case Qt::Key_F10:
      return WalkEditor::Key::kF10;
    case Qt::Key_F1:
      return WalkEditor::Key::kF1;
    default:
      return WalkEditor::Key::kOther;
  }
}

// A press passes its own repeat flag. A real release is fed as the same key with true, and
// releases that come from auto-repeat are dropped.
void FeedKeyEvent(WalkEditor& editor, const QKeyEvent& event) {
  const WalkEditor::Key key = WalkEditorKey(event.key());
  if (event.type() == QEvent::KeyPress) {
    editor.OnKey(key, event.isAutoRepeat());
  } else if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
    editor.OnKey(key, true);
  }
}

namespace {

// This gives the centre of cell (x, y) using integer halves: with margin 10 and cell 30, x = 2
// gives 10 + 15 + 60 = 85.
QPointF Centre(int x, int y, int margin, int cell) {
  return QPointF(margin + cell / 2 + cell * x, margin + cell / 2 + cell * y);
}

QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

}  // namespace

// The painter's state is saved and restored, so the caller's pen, brush, font and hints come back
// unchanged.
void PaintWalkEditor(QPainter& painter, const WalkEditor& editor, int margin, int cell) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont label_font = painter.font();
  // Stop labels are bold, at 2/5 of the cell size with a minimum of 8 px; a 30 px cell gives 12
  // px.
  label_font.setPixelSize(std::max(8, cell * 2 / 5));
  label_font.setBold(true);
  for (const EditorDraw& d : editor.drawn()) {
    if (d.kind == EditorDraw::Kind::kDot) {
      // A dot's diameter is 2/3 of a cell: a 30 px cell gives 20 px, drawn with radius 10 around
      // the cell centre.
      const int diameter = cell * 2 / 3;
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQColor(d.colour));
      painter.drawEllipse(Centre(d.line.x0, d.line.y0, margin, cell), diameter / 2.0,
                          diameter / 2.0);
      continue;
    }
    // Lines are a third of a cell wide, at least 1 px, with round ends so that joined segments
    // meet smoothly.
    QPen pen(ToQColor(d.colour), std::max(1, cell / 3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF a = Centre(d.line.x0, d.line.y0, margin, cell);
    const QPointF b = Centre(d.line.x1, d.line.y1, margin, cell);
    painter.drawLine(a, b);
    // Only entries with a positive nr get a number tag.
    if (d.nr > 0) {
      // The stop's number on a small dark tag at the start of its line.
      const QString text = QString::number(d.nr);
      painter.setFont(label_font);
      const QFontMetrics fm(label_font);
      // The tag is the text width plus 4 px wide and one line high, centred on the line's start
      // point.
      QRectF tag(0, 0, fm.horizontalAdvance(text) + 4, fm.height());
      tag.moveCenter(a);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 90, 0));
      painter.drawRoundedRect(tag, 3, 3);
      painter.setPen(ToQColor(d.colour));
      painter.drawText(tag, Qt::AlignCenter, text);
    }
  }
  // The stop text is drawn at the fixed point (150, 100) on a white box sized to the text, without
  // antialiasing and at a font size of at least 10 px.
  if (!editor.stop_text().empty()) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter.font();
    font.setPixelSize(std::max(10, cell / 2));
    font.setBold(false);
    painter.setFont(font);
    const QString text = QString::fromUtf8(editor.stop_text());
    const QFontMetrics fm(font);
    const QRect r(150, 100, fm.horizontalAdvance(text), fm.height());
    painter.fillRect(r, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
  }
  painter.restore();
}

// The session is a child of the grid, so the grid's destruction deletes it; the editor is built
// from the model, the walk and the prompter.
WalkEditorSession::WalkEditorSession(QWidget* grid, QWidget* surface, const Samling& model,
                                     Walk& walk, Prompter& prompter,
                                     std::function<Geometry()> geometry,
                                     std::function<void(std::string_view)> show_status)
    : QObject(grid),
      grid_(grid),
      surface_(surface),
      editor_(model, walk, prompter),
      geometry_(std::move(geometry)),
      show_status_(std::move(show_status)) {}

WalkEditorSession::~WalkEditorSession() {
  // Both filters are removed so that neither widget keeps calling into a session that no longer
  // exists.
  if (grid_) grid_->removeEventFilter(this);
  if (surface_) surface_->removeEventFilter(this);
}

// The geometry is set before editor_.Start so the editor knows the cell size. If Start fails, no
// filter is installed and the method returns false.
bool WalkEditorSession::Start() {
  if (geometry_) {
    const Geometry g = geometry_();
    editor_.SetGeometry(g.margin, g.cell_size);
  }
  if (!editor_.Start()) return false;
  if (show_status_) show_status_(WalkEditor::kStatusText);
  grid_->installEventFilter(this);
  // When surface and grid are the same widget, the filter is installed only once.
  if (surface_ != grid_) surface_->installEventFilter(this);
  // The grid takes focus so that key events reach the filter.
  grid_->setFocus(Qt::OtherFocusReason);
  surface_->update();
  return true;
}

void WalkEditorSession::Paint(QPainter& painter) const {
  // Nothing is drawn once the editor is inactive or when there is no geometry.
  if (!editor_.active() || !geometry_) return;
  const Geometry g = geometry_();
  PaintWalkEditor(painter, editor_, g.margin, g.cell_size);
}

bool WalkEditorSession::eventFilter(QObject* watched, QEvent* event) {
  // Events for other objects, and all events once the editor is inactive, take the normal path.
  if ((watched != grid_ && watched != surface_) || !editor_.active())
    return QObject::eventFilter(watched, event);
  // The revision is noted before the event so that a repaint happens only when the event changed
  // something.
  const uint64_t before = editor_.revision();
  QPoint scroll;
  // The geometry is read again for every event, and the scroll offset turns widget positions into
  // grid positions: a point (40, 50) with scroll (0, 120) becomes (40, 170).
  if (geometry_) {
    const Geometry g = geometry_();
    editor_.SetGeometry(g.margin, g.cell_size);
    scroll = g.scroll;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (event->type() == QEvent::ShortcutOverride) {
        // The editor's keys are its own while it runs: no menu shortcut takes them.
        event->accept();
        return true;
      }
      // Key events that reach this point are only KeyPress and KeyRelease.
      FeedKeyEvent(editor_, *key);
      break;
    }
    case QEvent::MouseMove: {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint() + scroll;
      editor_.OnMouseMove(p.x(), p.y(),
                          (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0);
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPoint p = m->position().toPoint() + scroll;
      // Only releases of the left button reach the editor.
      if (m->button() == Qt::LeftButton) editor_.OnLeftRelease(p.x(), p.y());
      break;
    }
    // These mouse events are swallowed, so the grid does not act on them while the editor runs.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      break;
    default:
      return QObject::eventFilter(watched, event);
  }
  // An event that ended the editor closes the session at once; otherwise the surface is repainted
  // only if the revision changed.
  if (!editor_.active()) {
    Finish();
  } else if (editor_.revision() != before && surface_) {
    surface_->update();
  }
  // Every event handled here is consumed.
  return true;
}

// Finish removes both filters, repaints so that Paint's now-empty output clears the overlay,
// clears the status text and then emits finished.
void WalkEditorSession::Finish() {
  if (grid_) grid_->removeEventFilter(this);
  if (surface_) {
    surface_->removeEventFilter(this);
    surface_->update();
  }
  if (show_status_) show_status_("");
  Q_EMIT finished();
}

}  // namespace kq
