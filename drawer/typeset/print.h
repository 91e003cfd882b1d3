// Printing a finished puzzle (Qt Print Support; kept apart from the rest of the typesetting,
// which kq uses without it). Called on the GUI thread.
#pragma once

#include "builder/clues/puzzle.h"

class QPrinter;

namespace kq::typeset {

// Prints the puzzle page and the solution page on a printer set up by the print dialog.
void PrintPuzzle(const clues::Puzzle& puzzle, QPrinter& printer);

}  // namespace kq::typeset
