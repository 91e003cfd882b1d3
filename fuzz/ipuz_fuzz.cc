// libFuzzer harness for ipuz: any bytes must read without fault or refuse with a reason; a
// puzzle read must write and read back as itself and lay out without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "builder/clues/ipuz.h"
#include "builder/clues/layout.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kq::clues;
  Puzzle puzzle;
  std::string error;
  if (!ReadIpuz(kq::fuzz::AsText(data, size), &puzzle, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (puzzle.cells.size() != static_cast<size_t>(puzzle.width) * puzzle.height) std::abort();
  Puzzle back;
  if (!ReadIpuz(WriteIpuz(puzzle), &back, &error) || !(back == puzzle)) std::abort();
  LayOutClues(puzzle);
  return 0;
}
