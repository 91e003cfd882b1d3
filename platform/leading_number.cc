// The atoi reading of a typed number, without the C library's locale.
#include "platform/leading_number.h"

#include <limits>

namespace kq {

long LeadingNumber(std::string_view text) {
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Counted towards the negative end, which holds one more than the positive end.
  constexpr long kMin = std::numeric_limits<long>::min();
  long value = 0;
  bool overflow = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (overflow || value < (kMin + digit) / 10) {
      overflow = true;
      continue;
    }
    value = value * 10 - digit;
  }
  if (overflow) return negative ? kMin : std::numeric_limits<long>::max();
  if (negative) return value;
  return value == kMin ? std::numeric_limits<long>::max() : -value;
}

}  // namespace kq
