// The window's score command beside the search parameters: the score floor of fills asked in
// a number dialog. The grid's score report is the shell's (score_report.h).
// Threads: the GUI thread.
#pragma once

#include <optional>

#include "builder/shell/score_report.h"

class QWidget;

namespace kq {

// Asks for the score floor (0 to 100) in a small number dialog; nullopt when cancelled.
std::optional<int> AskMinScore(QWidget* parent, int current);

}  // namespace kq
