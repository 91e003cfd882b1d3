// What one fill attempt came to.
#pragma once

#include <cstdint>

namespace kq {

enum class FillOutcome {
  kFilled,      // the grid holds a finished crossword
  kNoSolution,  // the search ended without one (these seeds, these candidates)
  kStopped,     // the user pressed Esc, or the front end raised the stop flag
  kRefused,     // the grid, walk or dictionary cannot be filled at all (after a message)
};

struct FillResult {
  FillOutcome outcome = FillOutcome::kNoSolution;
  uint64_t visits = 0;  // stop visits (search nodes) this attempt made

  bool filled() const { return outcome == FillOutcome::kFilled; }
  bool stopped() const { return outcome == FillOutcome::kStopped; }
  bool refused() const { return outcome == FillOutcome::kRefused; }
};

// "filled", "no solution", "stopped", "refused".
const char* FillOutcomeName(FillOutcome outcome);

}  // namespace kq
