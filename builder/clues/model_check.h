// The clue-cell check of a crossword model: whether every word of the model can get a clue
// cell next to its first letter with at most two clues per cell. No Qt; called on the
// window's thread by the readiness check, on any thread elsewhere.
#pragma once

#include "builder/clues/layout.h"
#include "builder/model/samling.h"
#include "platform/prompter.h"

namespace kq::clues {

// Lays out the clue cells of the model's pattern (every clue cell a '#', every other cell a
// letter, whatever it holds) and answers the layout's result; its problems name the words
// without a clue cell and the overfull cells, with positions counted from 1.
LayoutResult CheckModelClueCells(const Samling& model);

// The readiness check's part on clue cells: when CheckModelClueCells finds problems, shows
// them as one warning (the first kMaxNamedProblems named, the rest counted), captioned
// "Hinweisfelder"; shows nothing for a sound model. A warning only: runs stay possible.
inline constexpr int kMaxNamedProblems = 12;
void WarnAboutClueCells(const Samling& model, Prompter& prompter);

}  // namespace kq::clues
