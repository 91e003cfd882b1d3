// The walk editor's logic.
#include "builder/shell/walk_editor.h"

#include <cstdio>
#include <cstdlib>

namespace kq {

namespace {

bool Clue(const Samling& m, int x, int y) {
  return m.Get(x + 1, y + 1).is_clue();
}

}  // namespace

std::optional<StopLine> DrawStop(const Samling& model, Vejstop& stop, Prompter& prompter,
                                 std::string* status) {
  const bool down = stop.dir == OrdBase::kDown;
  char text[128];
  std::snprintf(text, sizeof text, "Vörternr.: %d Position: (%d,%d - %s)              ", stop.nr,
                stop.x, stop.y, down ? "VertiKal" : "Horizontal");
  *status = text;
  const int w = model.width();
  const int h = model.height();
  // A stop outside the grid names no cell; it is reported, never looked up.
  if (stop.x < 0 || stop.y < 0 || stop.x >= w || stop.y >= h) {
    prompter.Show("Falsche Wegstop-Einheit\nLöschen Sie sie lieber", "Wegstop negativ");
    return std::nullopt;
  }
  if (Clue(model, stop.x, stop.y)) {
    if (down ? stop.y == h - 1 : stop.x == w - 1) {
      prompter.Show("Zu viele Sternen\nKann den Weg nicht finden", "Stern-Streifen");
      if (down) {
        stop.x += 1;
        stop.y = 0;
      } else {
        stop.x = 0;
        stop.y += 1;
      }
      return std::nullopt;
    }
    prompter.Show("Trifft ein Suchwort", "Korrigiert in der Wegliste");
    if (down) {
      stop.y += 1;
    } else {
      stop.x += 1;
    }
  }
  if (down) {
    while (stop.y > 0 && !Clue(model, stop.x, stop.y - 1)) --stop.y;
  } else {
    while (stop.x > 0 && !Clue(model, stop.x - 1, stop.y)) --stop.x;
  }
  StopLine line{stop.x, stop.y, stop.x, stop.y};
  if (down) {
    while (line.y1 + 1 < h && !Clue(model, line.x1, line.y1 + 1)) ++line.y1;
  } else {
    while (line.x1 + 1 < w && !Clue(model, line.x1 + 1, line.y1)) ++line.x1;
  }
  return line;
}

WalkEditor::WalkEditor(const Samling& model, Walk& walk, Prompter& prompter)
    : model_(model), walk_(walk), prompter_(prompter) {}

bool WalkEditor::Start() {
  if (walk_.empty()) {
    prompter_.Show("Keine Wegliste", "Nichts zu sehen");
    return false;
  }
  NumberStops(walk_);
  drawn_.clear();
  for (int x = 0; x < model_.width(); ++x) {
    for (int y = 0; y < model_.height(); ++y) {
      if (Clue(model_, x, y)) Append({EditorDraw::Kind::kDot, {x, y, x, y}, Rgb{0, 0, 0}, 0});
    }
  }
  active_ = true;
  current_ = 0;
  drag_ = Drag::kNone;
  Redraw();
  return true;
}

void WalkEditor::Append(const EditorDraw& d) {
  // An earlier operation with the same shape lies entirely under the new one.
  std::erase_if(drawn_, [&](const EditorDraw& e) { return e.kind == d.kind && e.line == d.line; });
  drawn_.push_back(d);
  ++revision_;
}

void WalkEditor::Draw(Vejstop& stop, Rgb colour) {
  const size_t index = static_cast<size_t>(&stop - walk_.stops.data());
  if (const auto line = DrawStop(model_, stop, prompter_, &stop_text_)) {
    const int label = colour == kStopColour ? static_cast<int>(index) + 1 : 0;
    Append({EditorDraw::Kind::kLine, *line, colour, label});
  } else {
    ++revision_;  // the status text changed
  }
}

void WalkEditor::Redraw() {
  if (walk_.stops.empty()) return;
  const size_t next = current_ + 1;
  if (next < walk_.stops.size() && !IsEndMarker(next)) Draw(walk_.stops[next], kEraseColour);
  for (size_t i = 0; i <= current_ && i < walk_.stops.size(); ++i)
    Draw(walk_.stops[i], kStopColour);
}

void WalkEditor::OnKey(Key key, bool previous_down) {
  if (!active_) return;
  if (drag_ != Drag::kNone) {
    // While an insertion waits for its drag, Esc gives the insertion up; other keys wait.
    if (key == Key::kEsc) drag_ = Drag::kNone;
    return;
  }
  if (key == Key::kEsc) {
    active_ = false;
    NumberStops(walk_);
    ++revision_;
    return;
  }
  if (!previous_down) return;
  switch (key) {
    case Key::kDown:
    case Key::kRight:
      if (current_ + 1 < walk_.stops.size() && !IsEndMarker(current_ + 1)) ++current_;
      break;
    case Key::kUp:
    case Key::kLeft:
      if (current_ > 0) --current_;
      break;
    case Key::kDelete:
      // The end marker stays: without it the walk would run on into the stops behind it.
      if (current_ >= walk_.stops.size() || IsEndMarker(current_)) return;
      Draw(walk_.stops[current_], kEraseColour);
      walk_.Erase(current_);
      if (current_ > 0) --current_;
      break;
    case Key::kInsert:
    case Key::kF10:
      drag_ = Drag::kWaitStart;
      return;
    case Key::kF1:
      if (current_ < walk_.stops.size()) {
        Vejstop& s = walk_.stops[current_];
        s.type = (s.type + 1) % 4;
      }
      break;
    default:
      return;
  }
  Redraw();
}

void WalkEditor::OnMouseMove(int x, int y, bool left_held) {
  if (!active_ || drag_ != Drag::kWaitStart || !left_held) return;
  drag_x_ = x;
  drag_y_ = y;
  drag_ = Drag::kWaitEnd;
}

void WalkEditor::OnLeftRelease(int x, int y) {
  if (!active_ || drag_ != Drag::kWaitEnd) return;
  drag_ = Drag::kNone;
  InsertStop(drag_x_, drag_y_, x, y);
  Redraw();
}

void WalkEditor::InsertStop(int x0, int y0, int x1, int y1) {
  Vejstop stop;
  stop.x = (x0 - margin_) / cell_size_;
  stop.y = (y0 - margin_) / cell_size_;
  stop.len = 0;
  stop.dir = std::abs(y1 - y0) > std::abs(x1 - x0) ? OrdBase::kDown : OrdBase::kAcross;
  if (current_ < walk_.stops.size() && IsEndMarker(current_)) {
    // Only end markers so far: the new stop goes before them.
    walk_.InsertAfter(current_ == 0 ? Walk::npos : current_ - 1, stop);
  } else {
    walk_.InsertAfter(current_, stop);
    ++current_;
  }
}

}  // namespace kq
