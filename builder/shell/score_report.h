// The grid's words with their scores ("Wörter und Bewertungen"). No Qt; called from the GUI
// thread.
#pragma once

#include <string>

#include "builder/shell/app_state.h"
#include "builder/shell/port.h"

namespace kq {

// The words of the grid as it stands (its letters; runs with an empty cell are left out), one
// a line with its score, then their mean and lowest score and the floor in force (UTF-8).
std::string GridScoresText(const AppState& state);

// Shows GridScoresText in a box captioned "Wörter und Bewertungen".
void ShowGridScores(ShellPort& port, const AppState& state);

}  // namespace kq
