// The grid window's editing without the window: the cursor and the typing direction, the keys
// and characters that edit the model, the clue toggle of the right button, and the size and
// zoom rules of their dialogs. The window paints what it holds and feeds it input.
// Threads: the GUI thread.
#pragma once

#include <optional>
#include <string>

#include "builder/shell/app_state.h"
#include "builder/shell/port.h"

namespace kq {

// A cell of the grid, 1-based.
struct GridCell {
  int x = 1;
  int y = 1;
  bool operator==(const GridCell&) const = default;
};

// The keys the grid reacts to; every other key is kOther.
enum class GridKey { kRight, kLeft, kDown, kUp, kBackspace, kDelete, kOther };

// The typing direction: across (letters move the cursor right) or down.
enum class GridDirection { kAcross, kDown };

class GridEditor {
 public:
  static constexpr int kMinSize = 2;
  static constexpr int kMaxSize = 40;
  static constexpr double kDefaultZoom = 1.09;
  // The beeps: a refused edit (not in edit mode), and a letter typed onto a clue cell.
  static constexpr int kRefusedHz = 200, kRefusedMs = 200;
  static constexpr int kClueCellHz = 100, kClueCellMs = 100;

  // REQUIRES: app and port outlive the editor.
  GridEditor(AppState& app, ShellPort& port) : app_(app), port_(port) {}

  GridCell cursor() const { return cursor_; }
  void set_cursor(GridCell c) { cursor_ = c; }
  GridDirection direction() const { return direction_; }
  double zoom() const { return zoom_; }

  // Brings the cursor back inside the grid after the model became smaller.
  void ClampCursor();

  // A key went down. Outside edit mode every key beeps and changes nothing. The arrows move
  // the cursor (stopping at the edge) and set the direction; Backspace steps back in the
  // direction and empties that cell; Delete empties the cursor's cell. A clue cell is never
  // emptied. Answers whether the grid needs painting again.
  bool Key(GridKey key);
  // A character was typed, as its cp1252 byte; representable is false when the code page
  // lacks it. Outside edit mode it beeps. A letter of the alphabet in force (upper-cased) or
  // the space goes into the cursor's cell and the cursor moves on in the direction; onto a
  // clue cell it beeps instead. Anything else is ignored. The document counts as modified as
  // soon as a letter or the space is typed.
  void Char(char byte, bool representable);
  // A left click on a cell moves the cursor there; off the grid (nullopt) nothing changes.
  void Click(std::optional<GridCell> cell);
  // A right click on a cell makes a letter cell a clue cell ("??") and a clue cell an empty
  // letter cell; outside edit mode it beeps instead. Answers whether the model changed.
  bool ToggleClue(std::optional<GridCell> cell);

  // The size dialog until the answer is valid or cancelled: the width, then the height must
  // lie from kMinSize to kMaxSize (leading number of the text, as atoi reads it), else
  // "Die Größe von Breite|Höhe muss zwischen 2 und 40 liegen" ("Falsche Taste") and the dialog
  // again with what was typed. Every answer marks the document modified. Answers whether the
  // model was resized.
  bool Resize();
  // The zoom input ("Zoom", "Zoomprozent angeben", two decimals) until the answer is a
  // percentage from 5 to 3000 or cancelled. Answers whether the zoom changed.
  bool AskZoom();

 private:
  bool editing() const { return app_.modes().edit; }
  void Refuse() { port_.Beep(kRefusedHz, kRefusedMs); }
  void EmptyCursorCell();

  AppState& app_;
  ShellPort& port_;
  GridCell cursor_;
  GridDirection direction_ = GridDirection::kAcross;
  double zoom_ = kDefaultZoom;
};

// The message of a size or zoom value out of its range.
std::string SizeRangeMessage(const char* field, int low, int high);

}  // namespace kq
