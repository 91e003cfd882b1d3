// TKpWindow: the grid window, client of the main frame. Paints the model scaled to the
// window's height, and hands clicks, keys and characters to the grid editor.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

#include "builder/shell/app_state.h"
#include "builder/shell/grid_editor.h"

class QPainter;

namespace kq {

// What a running fill shows, converted for painting on the GUI thread.
struct WindowProgress {
  QString status;             // "Weg Nr.: ..." line
  std::vector<QString> rows;  // the character grid, one string per row
  int produced = 0;
  int tries = 0;
  std::time_t attempt_start = 0;
  bool has_grid = false;
};

// Threads: the GUI thread.
class TKpWindow : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int kMargin = 10;
  static constexpr int kScrollUnit = 15;

  // REQUIRES: app and editor outlive the window.
  TKpWindow(const AppState& app, GridEditor& editor, QWidget* parent = nullptr);

  // --- Geometry (pure; the walk display draws with the same) ---
  // Integer part of client_height * zoom / (rows + 2).
  static int CellSizeFor(int client_height, double zoom, int rows);
  // The cell at window position p (scroll offset in units applied); nullopt off the grid,
  // including the right and bottom border lines.
  std::optional<GridCell> HitTest(QPoint p) const;
  // Offset of a letter in its cell: floor(r * (M - w) * 5 / 11 + 0.5) with r = cell / M.
  static int LetterOffset(int cell, int max_width, int letter_width);

  int cell_size() const { return cell_size_; }
  GridEditor& editor() { return editor_; }
  // How far the grid is scrolled, in pixels.
  QPoint scroll_offset() const;

  // The zoom changed: the scroll ranges follow it.
  void ZoomChanged();
  // A run has ended: the cursor back inside the grid, the pointer shown.
  void RunEnded();

  // While a run works the window paints the run's progress instead of the model, and keys
  // go to the run's queue.
  void set_progress(const WindowProgress* progress);
  using KeySink = std::function<void(int key)>;
  void set_key_sink(KeySink sink) { key_sink_ = std::move(sink); }

  // Painted over the grid, in grid coordinates, after it (the walk editor's stops).
  std::function<void(QPainter&)> paint_overlay;
  // The first paint opens the wizard (once per run), after the grid is drawn.
  void set_suppress_wizard(bool v) { suppress_wizard_ = v; }

 Q_SIGNALS:
  void firstPaint();
  // The model has just been painted (not a run's progress).
  void modelPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintGrid(QPainter& painter);
  void PaintProgress(QPainter& painter);

  const AppState& app_;
  GridEditor& editor_;
  int cell_size_ = 0;
  bool first_paint_seen_ = false;
  bool suppress_wizard_ = false;
  const WindowProgress* progress_ = nullptr;
  KeySink key_sink_;
};

}  // namespace kq
