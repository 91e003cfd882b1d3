// The number a typed text starts with, read as the C library's atoi reads it. No Qt; any
// thread.
#pragma once

#include <string_view>

namespace kq {

// Optional white space and one sign, then the leading decimal digits; anything after them is
// ignored. No digits give 0; a number beyond the range of long gives its nearest end.
long LeadingNumber(std::string_view text);

}  // namespace kq
