// How a running fill shows where it is: a status line, the grid and the run counters.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "builder/model/simpelarr.h"

namespace kq {

// Receives the fill's progress; the GUI draws it into the grid window, kq may print it.
// Called from inside the search, at most once per poll (once in 128 stop visits).
class FillProgress {
 public:
  virtual ~FillProgress() = default;
  // status: "Weg Nr.: %d (%d,%d) korrigieren %d          " (ASCII); grid: the cells as they
  // stand; produced/tries/attempt_start: the run counters of the progress text.
  virtual void Draw(std::string_view status, const Simpelarr& grid, int produced, int tries,
                    std::time_t attempt_start) = 0;
};

// "Gespeichert: %d  versuchen %d   ESC für stop             " (UTF-8).
std::string ProgressCountsText(int produced, int tries);
// The calendar text of t without its line break (as ctime gives it).
std::string ProgressTimeText(std::time_t t);

}  // namespace kq
