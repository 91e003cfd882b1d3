// The atoi reading of typed numbers: blanks, sign, digits, and where the reading stops.
#include "platform/leading_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kq {
namespace {

TEST(LeadingNumberTest, ReadsAsAtoiDoes) {
  constexpr long kMax = std::numeric_limits<long>::max();
  constexpr long kMin = std::numeric_limits<long>::min();
  struct Case {
    std::string text;
    long number;
  };
  const Case cases[] = {
      {"15", 15},
      {"  \t7", 7},
      {"+12", 12},
      {"-3", -3},
      {"12x4", 12},
      {"009", 9},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"3 5", 3},
      {"²", 0},  // a digit outside ASCII is no digit
      {"99999999999999999999999", kMax},
      {"-99999999999999999999999", kMin},
      {std::to_string(kMax), kMax},
      {std::to_string(kMin), kMin},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.number) << "\"" << c.text << "\"";
}

}  // namespace
}  // namespace kq
