// Building a walk from a grid, and optimising and checking a walk against a model.
#pragma once

#include <cstddef>

#include "builder/generator/walk.h"
#include "builder/model/samling.h"
#include "builder/model/simpelarr.h"
#include "platform/prompter.h"

namespace kq {

// Whether slot c is to be visited before slot b: the slot with more filled cells wins, on a
// tie the one at least as long as b; a completely filled slot never wins.
bool Better(const EtOrd& c, const EtOrd& b);

// Replaces the walk by one built from the grid: the best slot first, its cells marked 'X' in
// the grid, then the best slot of what is left, until every slot is covered; then a check
// stop and two end markers (x = -1, y = 1, dir 1, len 0). The grid is marked as a side effect.
void BuildWalk(Simpelarr& grid, Walk& walk, Prompter& prompter);

// The stop i positions before index `stop`, or 0 (the first stop) when fewer precede it.
size_t StopBefore(size_t stop, int i);

// Whether some cell of slot a is tied to slot b: the two cross, or one slot across both
// touches them (each range includes the cell one past the slot's end).
bool SlotsLinked(Simpelarr& grid, const EtOrd& a, const EtOrd& b, Prompter& prompter);

// Against the model without letters: keeps only the first stop of each slot and gives every
// stop but the first rc = i - 1 for the nearest earlier linked stop i positions back (within
// 249; otherwise rc is kept).
void OptimiseWalk(const Samling& model, Walk& walk, Prompter& prompter);

// BuildWalk on the model without letters, then OptimiseWalk, then AddCheckStops
// (walk_check_stops.h).
void AutoWalk(const Samling& model, Walk& walk, Prompter& prompter);

// Without a walk shows "Keine Wegstopliste\nKeine Optimierung"; otherwise optimises and
// confirms with "Es ist jetzt sichergestellt, ...". False when there was no walk.
bool CheckWalk(const Samling& model, Walk& walk, Prompter& prompter);

}  // namespace kq
