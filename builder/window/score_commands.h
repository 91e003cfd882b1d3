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


}  // namespace kq
