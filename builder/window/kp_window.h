// TKpWindow: the grid window, client of the main frame. Paints the model scaled to the
// window's height, moves the cursor, edits cells and carries the model and walk commands.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "builder/shell/app_state.h"
#include "platform/beeper.h"
#include "platform/prompter.h"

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

// Size dialog transfer record: height text then width text.
struct Sizetrans {
  QString height;
  QString width;
};

class TKpWindow : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int kMargin = 10;
  static constexpr double kDefaultZoom = 1.09;
  static constexpr int kScrollUnit = 15;
  static constexpr int kMaxSize = 40;
  static constexpr int kMinSize = 2;

  TKpWindow(AppState& app, Prompter& prompter, Beeper& beeper, QWidget* parent = nullptr);

  // --- Geometry (pure; the walk display draws with the same) ---
  // Integer part of client_height * zoom / (rows + 2).
  static int CellSizeFor(int client_height, double zoom, int rows);
  // The 1-based cell at window position p (scroll offset in units applied); nullopt off the
  // grid, including the right and bottom border lines.
  std::optional<QPoint> HitTest(QPoint p) const;
  // Offset of a letter in its cell: floor(r * (M - w) * 5 / 11 + 0.5) with r = cell / M.
  static int LetterOffset(int cell, int max_width, int letter_width);

  // --- State read by the frame, the runs and the tests ---
  Samling& model() { return app_.document().model(); }
  int cell_size() const { return cell_size_; }
  QPoint cursor() const { return cursor_; }
  int direction() const { return direction_; }
  double zoom() const { return zoom_; }
  bool first_paint_done() const { return first_paint_done_; }
  FileDialogRecord& model_record() { return model_record_; }
  void set_cursor(QPoint c) { cursor_ = c; }

  // --- Commands of the grid window's table; false when id is not one of them ---
  bool Command(int id);
  void SizeDialog();
  void ZoomDialog();
  void Transpose();
  void ClearLetters();
  void OpenModel();
  void SaveModel();

  // Brings the cursor back inside the grid after the model became smaller.
  void ClampCursor();

  // While a run works the window paints the run's progress instead of the model (the worker
  // is changing the model), and keys go to the run's queue.
  void set_progress(const WindowProgress* progress);
  using KeySink = std::function<void(int key)>;
  void set_key_sink(KeySink sink) { key_sink_ = std::move(sink); }

  // Seams for the dialogs, replaced by tests: each answers nullopt when cancelled.
  std::function<std::optional<Sizetrans>(const Sizetrans&)> ask_size;
  std::function<std::optional<QString>(const QString&)> ask_zoom;
  std::function<std::optional<QString>(const FileDialogRecord&, bool save)> ask_file;

  // Painted over the grid, in grid coordinates, after it (the walk editor's stops).
  std::function<void(QPainter&)> paint_overlay;
  // How far the grid is scrolled, in pixels.
  QPoint scroll_offset() const;
  // The first paint opens the wizard (once per run), after the grid is drawn.
  void set_suppress_wizard(bool v) { suppress_wizard_ = v; }

 Q_SIGNALS:
  void firstPaint();
  void titleChanged(const QString& title);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintGrid(class QPainter& painter);
  void PaintProgress(class QPainter& painter);
  void KeyDown(int key);
  void CharTyped(const QString& text);
  void ClearCursorCell();
  bool editing() const { return app_.modes().edit; }

  AppState& app_;
  Prompter& prompter_;
  Beeper& beeper_;
  FileDialogRecord model_record_;
  QPoint cursor_{1, 1};
  int direction_ = 0;
  double zoom_ = kDefaultZoom;
  int cell_size_ = 0;
  bool first_paint_done_ = false;
  bool suppress_wizard_ = false;
  const WindowProgress* progress_ = nullptr;
  KeySink key_sink_;
  // $KQ_GRID_TRACE: a file that receives the painted grid's rows after every paint of the
  // model (letters, '#' for clue cells), for tests that drive the real program.
  QString trace_path_;
  void WriteTrace();
};

// The programs' open or save dialog (platform/qt/file_dialog.h) on a copy of a file record,
// for the frame's template dialogs: the record keeps its file name; nullopt when cancelled.
// GUI thread.
std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRecord& record, bool save,
                                     const QString& title = QString());

}  // namespace kq
