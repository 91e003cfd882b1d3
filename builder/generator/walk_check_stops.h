// Check stops: a stop for every word of a model that its walk fills without visiting it.
#pragma once

#include "builder/generator/walk.h"
#include "builder/model/samling.h"

namespace kq {

// A built walk covers every cell but not every word: a word whose letters all come from
// crossing words is never looked at by the search, so it may be no word or repeat another.
// Inserts, for every slot of two or more cells of the model (without letters) that no stop
// before the end marker names, a check stop (the slot's first cell, direction and length,
// rc 0, type 0) right after the last stop whose slot shares a cell with it; several after the
// same stop in the order row, column, direction. A slot that shares no cell with any stop
// gets its check stop at the end of the walk. Stops that lie in no slot are kept as they are.
// Answers the number of stops added.
size_t AddCheckStops(const Samling& model, Walk& walk);

}  // namespace kq
