// UTF-8 encoding and decoding of code points, for the puzzle's texts and grid cells.
#pragma once

#include <string>
#include <string_view>

namespace kq::clues {

// Appends the UTF-8 form of one code point to out.
void AppendUtf8(char32_t c, std::string& out);

// The UTF-8 text of one code point.
std::string Utf8(char32_t c);

// The code points of a UTF-8 text; false (out holding those decoded so far) when it is no
// valid UTF-8.
bool DecodeUtf8(std::string_view text, std::u32string* out);

}  // namespace kq::clues
