// The walk: stops, seeds, the walk file and the whole-walk operations.
#include "builder/generator/walk.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "builder/generator/walk_scan.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"

namespace kq {

namespace {
// A stop line is read into a buffer of 90 bytes: at most 89 characters at a time.
constexpr size_t kStopLineChars = 89;
}  // namespace

size_t Walk::End() const {
  for (size_t i = 0; i < stops.size(); ++i) {
    if (stops[i].x < 0) return i;
  }
  return stops.size();
}

void Walk::InsertAfter(size_t i, const Vejstop& stop) {
  const size_t at = i == npos ? 0 : i + 1;
  stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(at < stops.size() ? at : stops.size()),
               stop);
}

void Walk::Erase(size_t i) {
  if (i < stops.size()) stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(i));
}

Vejstop BlankStop() {
  return Vejstop{};
}

Vejstop BuiltEndMarker() {
  Vejstop s;
  s.x = -1;
  s.y = 1;
  s.dir = OrdBase::kDown;
  s.len = 0;
  return s;
}

bool ReadWalkFile(const std::string& path, Walk& walk, std::string* problem) {
  std::string text;
  if (!ReadTextStream(path, &text)) {
    if (problem != nullptr) *problem = ReadObstacle(path);
    return false;
  }
  // A byte-order mark, as editors put before UTF-8 text, is no part of the header.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

  PieceReader reader(text, kStopLineChars);
  std::array<int, 6> seeds = walk.seeds;
  bool header = false;
  {
    // The header is the first integer -2 followed by six more; the rest of its line is
    // skipped. Without it, reading starts again at the top of the file.
    int values[7];
    const std::string_view first_line = std::string_view(text).substr(0, text.find('\n'));
    if (ScanInts(first_line, 1, values) == 1 && values[0] == -2) {
      header = true;
      const int n = ScanInts(first_line, 7, values);
      for (int k = 1; k < n; ++k) seeds[k - 1] = values[k];
      reader.SkipLine();
    }
  }

  std::vector<Vejstop> stops;
  stops.push_back(BlankStop());
  int nr = 1;
  std::string_view line;
  int line_number = header ? 1 : 0;
  bool ended = false;  // an end marker was read
  while (reader.Next(&line)) {
    ++line_number;
    int v[5];
    const int n = ScanInts(line, 5, v);
    if (n < 2) {
      // The walk ends here; before its end marker that is worth saying to a front end that
      // asks, unless the line is blank.
      const bool blank = line.find_first_not_of(" \t\r") == std::string_view::npos;
      if (problem != nullptr && !ended && !blank) {
        *problem =
            path + " line " + std::to_string(line_number) +
            ": a stop must be the numbers x y dir rc type, not \"" +
            PrintableText(line.substr(0, std::min<size_t>(40, line.find_last_not_of("\r\n") + 1))) +
            "\"; the walk ends before it";
      }
      break;
    }
    if (v[0] < 0) ended = true;
    if (problem != nullptr && problem->empty() && !ended && n > 2 && v[2] != 0 && v[2] != 1) {
      *problem = path + " line " + std::to_string(line_number) +
                 ": the direction must be 0 (across) or 1 (down), not " + std::to_string(v[2]);
    }
    Vejstop& s = stops.back();
    s.x = v[0];
    s.y = v[1];
    if (n > 2) s.dir = static_cast<uint8_t>(v[2]);
    if (n > 3) s.rc = v[3];
    if (n > 4) s.type = v[4];
    s.nr = nr++;
    stops.push_back(BlankStop());
  }
  // The current stop is always the last one: one more blank stop closes the walk.
  stops.push_back(BlankStop());

  walk.stops = std::move(stops);
  if (header) {
    walk.seeds = seeds;
  } else {
    const Vejstop& first = walk.stops.front();
    walk.seeds[0] = first.x;
    walk.seeds[1] = first.y;
    walk.seeds[2] = first.dir;
    walk.seeds[3] = -1;
  }
  return true;
}

std::string WalkFileText(const Walk& walk) {
  std::string out;
  char line[160];
  const auto& s = walk.seeds;
  std::snprintf(line, sizeof line, "-2 %d %d %d %d %d %d\n", s[0], s[1], s[2], s[3], s[4], s[5]);
  out += line;
  for (const Vejstop& stop : walk.stops) {
    std::snprintf(line, sizeof line, "%d %d %d %d %d \n", stop.x, stop.y, stop.dir, stop.rc,
                  stop.type);
    out += line;
    if (stop.x < 0) break;
  }
  out += "-1 -1 0 0 \n";
  return out;
}

bool WriteWalkFile(const std::string& path, const Walk& walk) {
  return WriteTextStreamAtomic(path, WalkFileText(walk));
}

void NumberStops(Walk& walk) {
  for (size_t i = 0; i + 1 < walk.stops.size(); ++i) walk.stops[i].nr = static_cast<int>(i + 1);
}

void TransposeWalk(Walk& walk) {
  const size_t end = walk.End();
  for (size_t i = 0; i < end; ++i) {
    Vejstop& s = walk.stops[i];
    std::swap(s.x, s.y);
    s.dir = s.dir == OrdBase::kAcross ? OrdBase::kDown : OrdBase::kAcross;
  }
}

}  // namespace kq
