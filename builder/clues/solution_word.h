// The solution word: distinct letter cells, spread over the grid, whose letters spell it.
// Called on any thread; works on the value it is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "builder/clues/puzzle.h"

namespace kq::clues {

inline constexpr int kMinSolutionLetters = 5;
inline constexpr int kMaxSolutionLetters = 12;

// Marks distinct letter cells, spread over the grid, that spell word (UTF-8; compared upper
// case) and sets puzzle.solution (the word upper case, letter i in cells[i]). An empty word
// clears the solution word. False, with the puzzle unchanged, when the grid lacks a letter of
// the word often enough. The same grid, word and seed give the same cells.
bool PlaceSolutionWord(Puzzle& puzzle, std::string_view word, std::uint64_t seed);

// Picks a word of 5 to 12 letters from candidates (UTF-8) that the grid can take, and places
// it; candidates of other lengths or that the grid cannot spell are passed over. The pick is
// the same for the same grid, candidates and seed. False, with the puzzle unchanged, when no
// candidate fits.
bool ChooseSolutionWord(Puzzle& puzzle, const std::vector<std::string>& candidates,
                        std::uint64_t seed);

}  // namespace kq::clues
