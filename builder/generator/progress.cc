// Snapshots and texts of the fill's progress display.
#include "builder/generator/progress.h"

#include <cstdio>

namespace kq {

GridSnapshot GridSnapshot::Of(const Simpelarr& grid) {
  GridSnapshot snapshot;
  snapshot.width = grid.width();
  snapshot.height = grid.height();
  snapshot.cells.reserve(static_cast<size_t>(grid.width()) * grid.height());
  for (int y = 0; y < grid.height(); ++y) snapshot.cells.append(grid.Row(y));
  return snapshot;
}

std::string ProgressCountsText(int produced, int tries) {
  char text[128];
  std::snprintf(text, sizeof text, "Gespeichert: %d  versuchen %d   ESC für stop             ",
                produced, tries);
  return text;
}

std::string ProgressTimeText(std::time_t t) {
  char buf[64];
  std::tm tm_value{};
  if (localtime_r(&t, &tm_value) == nullptr) return std::string();
  // The asctime layout: "Www Mmm dd hh:mm:ss yyyy".
  if (std::strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &tm_value) == 0) return std::string();
  return buf;
}

}  // namespace kq
