// Walk building (most constrained slot first), optimisation with back-jump counts, checking.
#include "builder/generator/walk_builder.h"

#include <cstring>

#include "builder/generator/walk_check_stops.h"

namespace kq {

namespace {

// Cells of the slot's text that hold something other than a space.
int FilledCells(const EtOrd& slot) {
  int n = 0;
  for (const char* c = slot.text; *c != '\0'; ++c) n += *c != ' ';
  return n;
}

bool Complete(const EtOrd& slot) {
  return FilledCells(slot) == static_cast<int>(std::strlen(slot.text));
}

// Back-jump counts are looked for this many stops back at most.
constexpr int kLinkSearchLimit = 250;

}  // namespace

bool Better(const EtOrd& c, const EtOrd& b) {
  if (&c == &b) return false;
  if (Complete(c)) return false;
  if (Complete(b)) return true;
  const int cf = FilledCells(c);
  const int bf = FilledCells(b);
  if (cf == bf) return c.len >= b.len;
  return cf > bf;
}

void BuildWalk(Simpelarr& grid, Walk& walk, Prompter& prompter) {
  walk.stops.clear();
  grid.BuildSlots();
  while (!grid.slots().empty()) {
    std::vector<EtOrd>& slots = grid.slots();
    size_t best = 0;
    for (size_t i = 1; i < slots.size(); ++i) {
      if (Better(slots[i], slots[best])) best = i;
    }
    EtOrd& chosen = slots[best];
    Vejstop stop;
    stop.x = chosen.x;
    stop.y = chosen.y;
    stop.len = chosen.len;
    stop.dir = chosen.dir;
    walk.stops.push_back(stop);

    bool changed = false;
    for (char* c = chosen.text; *c != '\0'; ++c) {
      if (*c != 'X') {
        *c = 'X';
        changed = true;
      }
    }
    if (!changed) break;
    grid.WriteSlot(chosen, prompter);
    grid.BuildSlots();
  }
  walk.stops.push_back(BuiltEndMarker());
  walk.stops.push_back(BuiltEndMarker());
}

size_t StopBefore(size_t stop, int i) {
  return i > 0 && static_cast<size_t>(i) <= stop ? stop - static_cast<size_t>(i) : 0;
}

bool SlotsLinked(Simpelarr& grid, const EtOrd& a, const EtOrd& b, Prompter& prompter) {
  for (int k = 0; k < a.len; ++k) {
    const int x = a.dir == OrdBase::kDown ? a.x : a.x + k;
    const int y = a.dir == OrdBase::kDown ? a.y + k : a.y;
    if (b.dir == OrdBase::kDown) {
      if (y < b.y || y > b.y + b.len) continue;
      const EtOrd* across = grid.FindSlot(x, y, OrdBase::kAcross, prompter);
      if (across != nullptr && b.x >= across->x && b.x <= across->x + across->len) return true;
    } else {
      if (x < b.x || x > b.x + b.len) continue;
      const EtOrd* down = grid.FindSlot(x, y, OrdBase::kDown, prompter);
      if (down != nullptr && b.y >= down->y && b.y <= down->y + down->len) return true;
    }
  }
  return false;
}

void OptimiseWalk(const Samling& model, Walk& walk, Prompter& prompter) {
  Simpelarr grid = ProjectWithoutLetters(model);
  grid.BuildSlots();
  std::vector<Vejstop>& stops = walk.stops;
  for (size_t i = 0; i < walk.End(); ++i) {
    stops[i].slot = grid.FindSlot(stops[i].x, stops[i].y, stops[i].dir, prompter);
  }

  // For each slot only its first stop stays.
  for (size_t i = 0; i < walk.End(); ++i) {
    if (stops[i].slot == nullptr) continue;
    for (size_t j = walk.End(); j-- > 0;) {
      if (j != i && stops[j].slot == stops[i].slot) {
        walk.Erase(j);
        if (j < i) --i;
      }
    }
  }

  // A stop without candidates jumps back to the nearest earlier stop tied to it.
  const size_t end = walk.End();
  for (size_t p = 1; p < end; ++p) {
    for (int i = 1; i < kLinkSearchLimit; ++i) {
      const size_t a = StopBefore(p, i);
      if (a == 0 || (stops[a].slot != nullptr && stops[p].slot != nullptr &&
                     SlotsLinked(grid, *stops[a].slot, *stops[p].slot, prompter))) {
        stops[p].rc = i - 1;
        break;
      }
    }
  }
  // The grid goes away with this function; so do the slot references.
  for (Vejstop& s : stops) s.slot = nullptr;
}

void AutoWalk(const Samling& model, Walk& walk, Prompter& prompter) {
  Simpelarr grid = ProjectWithoutLetters(model);
  BuildWalk(grid, walk, prompter);
  OptimiseWalk(model, walk, prompter);
  // Without them a word filled only by crossing words is never checked: the search then runs
  // into repeats and non-words it cannot see, and attempts fail where the shipped walks fill.
  AddCheckStops(model, walk);
}

bool CheckWalk(const Samling& model, Walk& walk, Prompter& prompter) {
  if (walk.empty()) {
    prompter.Show("Keine Wegstopliste\nKeine Optimierung", "Wegstop Optimierung", MsgIcon::kError);
    return false;
  }
  OptimiseWalk(model, walk, prompter);
  prompter.Show(
      "Es ist jetzt sichergestellt, dass die Wörter nur einmal und dass alle Felder besucht "
      "werden",
      "Verbesserter Weg", MsgIcon::kInformation);
  return true;
}

}  // namespace kq
