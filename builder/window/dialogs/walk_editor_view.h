// The walk editor on the grid window: takes the window's keys and mouse drags while it runs
// and paints the stops it has drawn over the grid.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <string_view>

#include "builder/shell/walk_editor.h"

class QKeyEvent;
class QPainter;
class QWidget;

namespace kq {

// The editor's key for a Qt key code (Esc, arrows, Del, Ins, F10, F1; else kOther).
WalkEditor::Key WalkEditorKey(int qt_key);

// Feeds one key event to the editor: a press that repeats and a release of a held key carry
// the previous key state (they act); a first press does not (only Esc acts on it). Qt's
// synthetic release before each repeated press is passed over.
void FeedKeyEvent(WalkEditor& editor, const QKeyEvent& event);

// Paints what the editor has drawn, in its order: black dots on clue cells, each stop's line
// (pen cell size / 3, round ends) from the centre of its first cell to the centre of its last,
// the number of each stop drawn in the stop colour on its line, and the stop text at
// (150, 100) on white.
void PaintWalkEditor(QPainter& painter, const WalkEditor& editor, int margin, int cell_size);

// One run of the editor on a grid widget. While it runs, every key and mouse event of the
// widget goes to the editor and nothing else (an event filter); Esc ends it, after which the
// status text is emptied, the walk numbered again and finished() emitted.
// Thread: the GUI thread.
class WalkEditorSession : public QObject {
  Q_OBJECT

 public:
  struct Geometry {
    int margin;
    int cell_size;
    QPoint scroll{};  // how far the grid is scrolled, in pixels (added to mouse positions)
  };
  // grid: the widget that gets the keys; surface: the one that shows the model and gets the
  // mouse (the same, or a scroll area's viewport). geometry: the margin, cell size and scroll
  // offset now. show_status: the frame's status text.
  WalkEditorSession(QWidget* grid, QWidget* surface, const Samling& model, Walk& walk,
                    Prompter& prompter, std::function<Geometry()> geometry,
                    std::function<void(std::string_view)> show_status);
  ~WalkEditorSession() override;

  // Starts the editor: false (after "Keine Wegliste") without a walk.
  bool Start();
  bool active() const { return editor_.active(); }
  const WalkEditor& editor() const { return editor_; }
  // Call from the grid widget's paintEvent after the grid is drawn.
  void Paint(QPainter& painter) const;

 Q_SIGNALS:
  void finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Finish();

  QPointer<QWidget> grid_;
  QPointer<QWidget> surface_;
  WalkEditor editor_;
  std::function<Geometry()> geometry_;
  std::function<void(std::string_view)> show_status_;
  uint64_t painted_revision_ = 0;
};

}  // namespace kq
