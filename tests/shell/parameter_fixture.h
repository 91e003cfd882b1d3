// The search parameters as the parameter tests (with and without the dialog) compare them.
#pragma once

#include <array>
#include <string>

#include "builder/generator/search_parameters.h"

namespace kq::test {

// The seven values in the dialog's record order.
inline std::array<int, 7> Values(const SearchParameters& p) {
  return {p.accept_percent, p.list_max,         p.replace_budget, p.small_jump,
          p.jump_interval,  p.small_before_big, p.big_jump};
}

// A range message as the recording prompter's "caption: text".
inline std::string Range(const char* subject, int lo, int hi) {
  return "Falsche Taste: Die Größe von " + std::string(subject) + " muss zwischen " +
         std::to_string(lo) + " und " + std::to_string(hi) + " liegen";
}

// Parameters that pass every check.
inline SearchParameters Valid() {
  SearchParameters p;
  p.small_jump = 2;
  p.jump_interval = 3;
  p.small_before_big = 4;
  p.big_jump = 5;
  return p;
}

}  // namespace kq::test
