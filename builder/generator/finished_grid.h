// The check of a finished crossword, shared by every fill strategy.
#pragma once

#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "builder/model/simpelarr.h"
#include "platform/prompter.h"

namespace kq {

// Whether the grid is a finished crossword: every letter cell holds a letter, every run of two
// or more cells is a dictionary word, and no word stands twice. given[k] (slot-list order of
// grid.slots(), built before the fill began) marks the slots that were complete before the
// fill (forced words, the model's letters): they need not be words, but no completed slot may
// repeat one. Slots past the end of given count as completed by the fill.
bool FinishedGridIsSound(const Simpelarr& grid, const std::vector<bool>& given,
                         const BogPoint& dictionary, const Alphabet& alphabet, Prompter& prompter);

// Per slot of grid.slots(): complete (no empty cell) as the grid stands now.
std::vector<bool> CompleteSlots(const Simpelarr& grid);

}  // namespace kq
