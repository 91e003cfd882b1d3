// How a running fill shows where it is: a snapshot of the status line, the grid and the run
// counters, handed to whoever draws it.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "builder/model/simpelarr.h"

namespace kq {

// A copy of a character grid's cells, owned by whoever holds it.
struct GridSnapshot {
  int width = 0;
  int height = 0;
  std::string cells;  // row-major, width * height characters ('#', ' ' or a letter)

  static GridSnapshot Of(const Simpelarr& grid);
  std::string_view Row(int y) const {
    return std::string_view(cells).substr(static_cast<size_t>(y) * width, width);
  }
};

// What the progress display shows at one moment.
struct ProgressSnapshot {
  std::string status;  // "Weg Nr.: %d (%d,%d) korrigieren %d          " (ASCII) or ""
  GridSnapshot grid;   // the cells as they stood when the snapshot was taken
  int produced = 0;    // the run counters of the progress text
  int tries = 0;
  std::time_t attempt_start = 0;
};

// Receives the fill's progress; the GUI draws it into the grid window, kq may print it.
// Threads: called on the thread that runs the fill, from inside the search, at most once per
// poll. The snapshot is made for this call and refers to nothing the search edits; a
// receiver on another thread copies (or moves) it and returns at once.
class FillProgress {
 public:
  virtual ~FillProgress() = default;
  virtual void Draw(const ProgressSnapshot& snapshot) = 0;
};

// "Gespeichert: %d  versuchen %d   ESC für stop             " (UTF-8).
std::string ProgressCountsText(int produced, int tries);
// The calendar text of t without its line break (as ctime gives it).
std::string ProgressTimeText(std::time_t t);

}  // namespace kq
