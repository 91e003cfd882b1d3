// The window's score commands beside the search parameters: the score floor of fills and the
// grid's words with their scores. Threads: the GUI thread.
#pragma once

#include <optional>
#include <string>

#include "builder/shell/app_state.h"

class QWidget;

namespace kq {

// Asks for the score floor (0 to 100) in a small number dialog; nullopt when cancelled.
std::optional<int> AskMinScore(QWidget* parent, int current);

// The words of the grid as it stands (its letters; runs with an empty cell are left out), one
// a line with its score, then their mean and lowest score and the floor in force (UTF-8).
std::string GridScoresText(const AppState& state);

}  // namespace kq
