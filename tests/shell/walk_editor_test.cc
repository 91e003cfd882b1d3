// The walk editor without a window: DrawStop's corrections and messages, the key table (acting
// on repeats and releases), deleting, inserting by a drag and its direction, the type cycle and
// the drawing order and colours.
#include "builder/shell/walk_editor.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "platform/prompter.h"
#include "tests/shell/walk_fixture.h"

namespace kq {

namespace {

using Key = WalkEditor::Key;

using walk_fixture::Grid;
using walk_fixture::Messages;
using walk_fixture::Stop;
using walk_fixture::ThreeStops;

// The stop lines drawn, as (first stop index + 1 or 0 for white, colour is white).
std::vector<std::pair<StopLine, bool>> Lines(const WalkEditor& e) {
  std::vector<std::pair<StopLine, bool>> out;
  for (const auto& d : e.drawn()) {
    if (d.kind == EditorDraw::Kind::kLine) out.push_back({d.line, d.colour == kStopColour});
  }
  return out;
}

TEST(WalkEditorTest, DrawStopCorrections) {
  struct Case {
    Vejstop stop;
    std::optional<StopLine> line;
    int x, y;  // the stop afterwards
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      // Horizontal in row 1 from column 3: moved back to the run's start.
      {Stop(3, 1, 0), StopLine{0, 1, 4, 1}, 0, 1, {}},
      // Vertical in column 0 below the start of its run: moved up; the run ends above the
      // clue cell of row 3.
      {Stop(0, 2, 1), StopLine{0, 0, 0, 2}, 0, 0, {}},
      // On a clue cell: one cell on, then back to the start of that run.
      {Stop(2, 0, 0),
       StopLine{3, 0, 4, 0},
       3,
       0,
       {"Korrigiert in der Wegliste: Trifft ein Suchwort"}},
      {Stop(2, 0, 1),
       StopLine{2, 1, 2, 3},
       2,
       1,
       {"Korrigiert in der Wegliste: Trifft ein Suchwort"}},
      // On a clue cell at the edge: to the next column's start, nothing drawn.
      {Stop(0, 3, 1),
       std::nullopt,
       1,
       0,
       {"Stern-Streifen: Zu viele Sternen\nKann den Weg nicht finden"}},
      // Outside the grid: reported, never looked up, nothing drawn.
      {Stop(-1, 1, 1),
       std::nullopt,
       -1,
       1,
       {"Wegstop negativ: Falsche Wegstop-Einheit\nLöschen Sie sie lieber"}},
      {Stop(5, 0, 0),
       std::nullopt,
       5,
       0,
       {"Wegstop negativ: Falsche Wegstop-Einheit\nLöschen Sie sie lieber"}},
  };
  const Samling m = Grid();
  for (const Case& c : cases) {
    RecordingPrompter p;
    Vejstop s = c.stop;
    std::string status;
    EXPECT_EQ(DrawStop(m, s, p, &status), c.line);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(Messages(p), c.messages);
  }
  // The edge of a horizontal stop: to the start of the next row.
  Samling row_end(3, 2);
  row_end.Get(3, 1).SetClue("x");
  RecordingPrompter p;
  Vejstop s = Stop(2, 0, 0);
  std::string status;
  EXPECT_TRUE(!DrawStop(row_end, s, p, &status));
  EXPECT_EQ(std::pair(s.x, s.y), std::pair(0, 1));
}

TEST(WalkEditorTest, DrawStopStatusText) {
  const Samling m = Grid();
  RecordingPrompter p;
  std::string status;
  Vejstop s = Stop(1, 2, 1);
  s.nr = 7;
  DrawStop(m, s, p, &status);
  EXPECT_EQ(status, std::string("Vörternr.: 7 Position: (1,2 - VertiKal)              "));
  s.dir = 0;  // the text shows the position as it stands when drawn (moved up to row 0)
  DrawStop(m, s, p, &status);
  EXPECT_EQ(status, std::string("Vörternr.: 7 Position: (1,0 - Horizontal)              "));
}

TEST(WalkEditorTest, NoWalk) {
  const Samling m = Grid();
  Walk w;
  RecordingPrompter p;
  WalkEditor e(m, w, p);
  EXPECT_TRUE(!e.Start());
  EXPECT_TRUE(!e.active());
  EXPECT_EQ(Messages(p), std::vector<std::string>({"Nichts zu sehen: Keine Wegliste"}));
}

TEST(WalkEditorTest, StartDotsCluesAndDrawsInOrder) {
  const Samling m = Grid();
  Walk w = ThreeStops();
  RecordingPrompter p;
  WalkEditor e(m, w, p);
  EXPECT_TRUE(e.Start());
  EXPECT_EQ(w.stops[0].nr, 1);
  EXPECT_EQ(w.stops[2].nr, 3);
  int dots = 0;
  for (const auto& d : e.drawn()) dots += d.kind == EditorDraw::Kind::kDot;
  EXPECT_EQ(dots, 2);
  // The next stop erased in white, then the first drawn in the stop colour.
  EXPECT_EQ(Lines(e), (std::vector<std::pair<StopLine, bool>>{{StopLine{0, 0, 0, 2}, false},
                                                              {StopLine{0, 0, 1, 0}, true}}));
  e.OnKey(Key::kDown, true);
  EXPECT_EQ(Lines(e), (std::vector<std::pair<StopLine, bool>>{{StopLine{0, 1, 4, 1}, false},
                                                              {StopLine{0, 0, 1, 0}, true},
                                                              {StopLine{0, 0, 0, 2}, true}}));
  EXPECT_EQ(e.drawn().back().nr, 2);  // the stop's number on its line
}

TEST(WalkEditorTest, KeyTable) {
  const Samling m = Grid();
  Walk w = ThreeStops();
  RecordingPrompter p;
  WalkEditor e(m, w, p);
  EXPECT_TRUE(e.Start());
  struct Step {
    Key key;
    bool previous_down;
    size_t current;
  };
  const Step steps[] = {
      {Key::kDown, false, 0},  // a first press does nothing
      {Key::kDown, true, 1},  {Key::kRight, true, 2},
      {Key::kDown, true, 2},  // the end marker never becomes current
      {Key::kUp, true, 1},    {Key::kLeft, true, 0},
      {Key::kUp, true, 0},  // nothing before the first
      {Key::kOther, true, 0},
  };
  for (const Step& s : steps) {
    e.OnKey(s.key, s.previous_down);
    EXPECT_EQ(e.current(), s.current);
  }
  // F1 cycles the type 0, 1, 2, 3, 0.
  for (int expected : {1, 2, 3, 0}) {
    e.OnKey(Key::kF1, true);
    EXPECT_EQ(w.stops[0].type, expected);
  }
  e.OnKey(Key::kF1, false);
  EXPECT_EQ(w.stops[0].type, 0);
  EXPECT_TRUE(Messages(p).empty());
  // Esc ends the editor on its first press.
  e.OnKey(Key::kEsc, false);
  EXPECT_TRUE(!e.active());
}

TEST(WalkEditorTest, DeleteFirstMakesTheSecondFirst) {
  const Samling m = Grid();
  Walk w = ThreeStops();
  RecordingPrompter p;
  WalkEditor e(m, w, p);
  EXPECT_TRUE(e.Start());
  e.OnKey(Key::kDelete, true);
  EXPECT_EQ(w.StopCount(), size_t{2});
  EXPECT_EQ(e.current(), size_t{0});
  EXPECT_EQ(w.stops[0].dir, uint8_t{1});
  e.OnKey(Key::kDown, true);
  e.OnKey(Key::kDelete, true);  // the previous stop becomes current
  EXPECT_EQ(e.current(), size_t{0});
  e.OnKey(Key::kDelete, true);
  EXPECT_EQ(w.StopCount(), size_t{0});
  e.OnKey(Key::kDelete, true);  // the end marker stays
  EXPECT_EQ(w.stops.size(), size_t{2});
  e.OnKey(Key::kEsc, false);
}

TEST(WalkEditorTest, InsertByDragDirection) {
  struct Case {
    Key key;
    std::pair<int, int> from, to;
    int x, y, dir;
  };
  // margin 10, cell 20: cell (1, 2) spans x 30..49, y 50..69.
  const Case cases[] = {
      {Key::kInsert, {35, 55}, {40, 95}, 1, 2, 1},  // mostly vertical
      {Key::kF10, {35, 55}, {85, 60}, 1, 2, 0},     // mostly horizontal
      {Key::kInsert, {35, 55}, {45, 65}, 1, 2, 0},  // equal extents: horizontal
  };
  const Samling m = Grid();
  for (const Case& c : cases) {
    Walk w = ThreeStops();
    RecordingPrompter p;
    WalkEditor e(m, w, p);
    e.SetGeometry(10, 20);
    EXPECT_TRUE(e.Start());
    e.OnKey(c.key, true);
    EXPECT_TRUE(e.awaiting_drag());
    e.OnKey(Key::kDown, true);                               // keys wait while the drag is awaited
    e.OnMouseMove(c.from.first - 20, c.from.second, false);  // no button held: not the start
    e.OnMouseMove(c.from.first, c.from.second, true);
    e.OnMouseMove(c.to.first - 3, c.to.second - 3, true);
    e.OnLeftRelease(c.to.first, c.to.second);
    EXPECT_TRUE(!e.awaiting_drag());
    EXPECT_EQ(w.StopCount(), size_t{4});
    EXPECT_EQ(e.current(), size_t{1});
    const Vejstop& s = w.stops[1];
    // Drawing moves it back to its run's first cell, as every stop.
    Vejstop expected = Stop(c.x, c.y, c.dir);
    std::string status;
    DrawStop(m, expected, p, &status);
    EXPECT_EQ(std::tuple(int(s.x), int(s.y), int(s.dir)),
              std::tuple(expected.x, expected.y, c.dir));
    EXPECT_EQ(s.rc, 0);
    e.OnKey(Key::kEsc, false);
    EXPECT_EQ(w.stops[1].nr, 2);  // numbered again on leaving
    EXPECT_EQ(w.stops[3].nr, 4);
  }
}

TEST(WalkEditorTest, EscCancelsAWaitingInsertion) {
  const Samling m = Grid();
  Walk w = ThreeStops();
  RecordingPrompter p;
  WalkEditor e(m, w, p);
  EXPECT_TRUE(e.Start());
  e.OnKey(Key::kInsert, true);
  e.OnKey(Key::kEsc, false);
  EXPECT_TRUE(e.active());
  EXPECT_TRUE(!e.awaiting_drag());
  EXPECT_EQ(w.StopCount(), size_t{3});
}

}  // namespace
}  // namespace kq
