// Check stops for the words a walk fills without visiting them.
#include "builder/generator/walk_check_stops.h"

#include <algorithm>
#include <map>
#include <vector>

#include "builder/model/simpelarr.h"

namespace kq {
namespace {

bool Holds(const EtOrd& s, int x, int y) {
  if (s.dir == OrdBase::kDown) return x == s.x && y >= s.y && y < s.y + s.len;
  return y == s.y && x >= s.x && x < s.x + s.len;
}

// Whether two slots of the list share a cell: the same slot, or an across and a down slot
// that cross.
bool ShareCell(const EtOrd& a, const EtOrd& b) {
  if (&a == &b) return true;
  if (a.dir == b.dir) return false;
  const EtOrd& across = a.dir == OrdBase::kAcross ? a : b;
  const EtOrd& down = a.dir == OrdBase::kAcross ? b : a;
  return Holds(across, down.x, across.y) && Holds(down, down.x, across.y);
}

}  // namespace

size_t AddCheckStops(const Samling& model, Walk& walk) {
  Simpelarr grid = ProjectWithoutLetters(model);
  grid.BuildSlots();
  const std::vector<EtOrd>& slots = grid.slots();
  const size_t end = walk.End();
  if (end == 0) return 0;

  std::vector<const EtOrd*> stop_slot(end, nullptr);
  std::vector<bool> visited(slots.size(), false);
  for (size_t i = 0; i < end; ++i) {
    const Vejstop& stop = walk.stops[i];
    for (size_t j = 0; j < slots.size(); ++j) {
      if (slots[j].dir == stop.dir && Holds(slots[j], stop.x, stop.y)) {
        stop_slot[i] = &slots[j];
        visited[j] = true;
        break;
      }
    }
  }

  std::map<size_t, std::vector<Vejstop>> inserts;  // after stop index
  size_t added = 0;
  for (size_t j = 0; j < slots.size(); ++j) {
    const EtOrd& s = slots[j];
    if (visited[j] || s.len < 2) continue;
    size_t after = end - 1;
    for (size_t i = end; i-- > 0;) {
      if (stop_slot[i] != nullptr && ShareCell(*stop_slot[i], s)) {
        after = i;
        break;
      }
    }
    Vejstop check;
    check.x = s.x;
    check.y = s.y;
    check.len = s.len;
    check.dir = s.dir;
    inserts[after].push_back(check);
    ++added;
  }
  if (added == 0) return 0;

  std::vector<Vejstop> stops;
  stops.reserve(walk.stops.size() + added);
  for (size_t i = 0; i < walk.stops.size(); ++i) {
    stops.push_back(walk.stops[i]);
    auto it = inserts.find(i);
    if (it == inserts.end()) continue;
    std::sort(it->second.begin(), it->second.end(), [](const Vejstop& a, const Vejstop& b) {
      if (a.y != b.y) return a.y < b.y;
      if (a.x != b.x) return a.x < b.x;
      return a.dir < b.dir;
    });
    stops.insert(stops.end(), it->second.begin(), it->second.end());
  }
  walk.stops = std::move(stops);
  return added;
}

}  // namespace kq
