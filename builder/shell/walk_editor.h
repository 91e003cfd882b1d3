// The walk editor ("Weg &Korrigieren"): steps through the walk on the grid window, corrects
// stops that lie wrongly as it draws them, deletes, inserts and retypes stops. No Qt: the grid
// window feeds it keys and mouse positions and paints what it has drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "builder/generator/walk.h"
#include "builder/model/samling.h"
#include "platform/prompter.h"

namespace kq {

// The line DrawStop draws for a stop: from the centre of its first cell to the centre of the
// last cell of its run (0-based cells).
struct StopLine {
  int x0, y0, x1, y1;
  bool operator==(const StopLine&) const = default;
};

// Draws one stop as the editor does: sets *status to "Vörternr.: %d Position: (%d,%d -
// VertiKal)" (or "Horizontal") with trailing blanks, corrects a stop on a clue cell (one cell
// on, "Trifft ein Suchwort"; at the grid's edge to the start of the next column or row, "Zu
// viele Sternen...", nothing drawn), moves the stop back to the first cell of its run and
// answers the line to draw. A stop outside the grid shows "Falsche Wegstop-Einheit\nLöschen
// Sie sie lieber" ("Wegstop negativ") and draws nothing. The stop keeps its corrections.
std::optional<StopLine> DrawStop(const Samling& model, Vejstop& stop, Prompter& prompter,
                                 std::string* status);

// Colours of the editor's lines.
struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kStopColour{10, 255, 0};
inline constexpr Rgb kEraseColour{255, 255, 255};

// One thing the editor has drawn, in drawing order. A later operation covers an earlier one.
struct EditorDraw {
  enum class Kind { kLine, kDot } kind = Kind::kLine;
  StopLine line{};  // for a dot: x0, y0 is the clue cell
  Rgb colour = kStopColour;
  int nr = 0;  // the stop's number, drawn on its line (0: none)
};

class WalkEditor {
 public:
  // Keys the editor knows; everything else is kOther.
  enum class Key { kEsc, kDown, kRight, kUp, kLeft, kDelete, kInsert, kF10, kF1, kOther };

  static constexpr const char* kStatusText =
      "Unterbrechen: Esc - Neu einsetzen: Ins-Taste und mit der Maus markieren - Löschen mit "
      "der Del-Taste - Vorwärts/Rückwärts mit den Pfeil-Tasten";

  // REQUIRES: model, walk and prompter outlive the editor. The model is only read.
  WalkEditor(const Samling& model, Walk& walk, Prompter& prompter);

  // Without a walk shows "Keine Wegliste" ("Nichts zu sehen") and answers false. Otherwise
  // numbers the stops, dots the clue cells, makes the first stop current and draws.
  bool Start();
  // Esc, or the end of the editor: numbers the stops again. The caller empties the status.
  bool active() const { return active_; }

  // A keyboard message. previous_down is the key's previous state: set for repeats and for
  // key releases, clear for a first press. Esc ends the editor on any message; the other keys
  // act only when previous_down is set.
  void OnKey(Key key, bool previous_down);
  // Mouse moves and the release of the left button, in grid-window pixels, while an insertion
  // waits for its drag (after Ins or F10). The first move with the left button held is the
  // drag's start; the release its end.
  void OnMouseMove(int x, int y, bool left_held);
  void OnLeftRelease(int x, int y);
  bool awaiting_drag() const { return drag_ != Drag::kNone; }

  // The window geometry the drag positions are read with.
  void SetGeometry(int margin, int cell_size) {
    margin_ = margin;
    cell_size_ = cell_size > 0 ? cell_size : 1;
  }

  size_t current() const { return current_; }
  // What the editor has drawn so far, oldest first (operations covered entirely by a later
  // one are dropped).
  const std::vector<EditorDraw>& drawn() const { return drawn_; }
  // The text DrawStop wrote last, shown at (150, 100) of the window.
  const std::string& stop_text() const { return stop_text_; }
  // Increases with every change of what is drawn.
  uint64_t revision() const { return revision_; }

 private:
  // Step a of the loop: the next stop erased, the first to the current drawn.
  void Redraw();
  void Draw(Vejstop& stop, Rgb colour);
  void Append(const EditorDraw& d);
  bool IsEndMarker(size_t i) const { return i >= walk_.End(); }
  void InsertStop(int x0, int y0, int x1, int y1);

  const Samling& model_;
  Walk& walk_;
  Prompter& prompter_;
  bool active_ = false;
  size_t current_ = 0;
  enum class Drag { kNone, kWaitStart, kWaitEnd } drag_ = Drag::kNone;
  int drag_x_ = 0, drag_y_ = 0;
  int margin_ = 10;
  int cell_size_ = 1;
  std::vector<EditorDraw> drawn_;
  std::string stop_text_;
  uint64_t revision_ = 0;
};

}  // namespace kq
