// A test hook: with $KQ_GRID_TRACE set, the grid window's model is written to that file after
// every paint (its size, then its rows: letters, '#' for clue cells), so that a test driving
// the real program sees what the window shows. Without it nothing is written.
#pragma once

#include "builder/shell/app_state.h"
#include "builder/window/kp_window.h"

namespace kq {

// Connects the trace to grid when the environment names a file. GUI thread.
void InstallGridTraceFromEnvironment(TKpWindow& grid, const AppState& app);

}  // namespace kq
