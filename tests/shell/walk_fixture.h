// A small grid and walk for the walk editor's tests, with and without a window.
#pragma once

#include <string>
#include <vector>

#include "builder/shell/walk_editor.h"
#include "platform/prompter.h"

namespace kq::walk_fixture {

// 5 columns, 4 rows; clue cells at (2,0) and (0,3), 0-based:
//   . . # . .
//   . . . . .
//   . . . . .
//   # . . . .
inline Samling Grid() {
  Samling m(5, 4);
  m.Get(3, 1).SetClue("x");
  m.Get(1, 4).SetClue("x");
  return m;
}

inline Vejstop Stop(int x, int y, int dir) {
  Vejstop s;
  s.x = x;
  s.y = y;
  s.dir = static_cast<uint8_t>(dir);
  s.len = 0;
  return s;
}

inline Walk ThreeStops() {
  Walk w;
  w.stops = {Stop(0, 0, 0), Stop(0, 0, 1), Stop(0, 1, 0), BuiltEndMarker(), BuiltEndMarker()};
  return w;
}

// Every message as "caption: text".
inline std::vector<std::string> Messages(const RecordingPrompter& p) {
  std::vector<std::string> out;
  for (const auto& m : p.messages()) out.push_back(m.caption + ": " + m.text);
  return out;
}

}  // namespace kq::walk_fixture
