// The ipuz form of a finished puzzle (JSON, the arrowword kind with clues in the blocks).
// Called on any thread; pure functions of their arguments.
#pragma once

#include <string>
#include <string_view>

#include "builder/clues/puzzle.h"

namespace kq::clues {

// Largest ipuz text read.
inline constexpr std::size_t kMaxIpuzBytes = std::size_t{16} << 20;

// The puzzle as ipuz JSON (UTF-8, pretty-printed). Coordinates in "location" and "cells" are
// [column, row] counted from 1, as ipuz counts them. Our own keys start with "org.kq:".
std::string WriteIpuz(const Puzzle& puzzle);

// Reads ipuz JSON as WriteIpuz writes it (ipuz of other origin as far as it carries a grid of
// blocks and letters). Answers false with a German reason in *error on malformed or
// inconsistent input; *out is then unchanged. Reading WriteIpuz's text gives an equal puzzle.
bool ReadIpuz(std::string_view json, Puzzle* out, std::string* error);

// Reads an ipuz file; *error names the file and the reason.
bool ReadIpuzFile(const std::string& path, Puzzle* out, std::string* error);

}  // namespace kq::clues
