// Words and clue texts in crossword spelling, and the test whether a clue shares a word's stem.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kq::clues {

// The crossword spelling of a word in a language (UTF-8 in, UTF-8 out): upper case, each
// character as the language's alphabet writes it (German: Ä -> AE, Ö -> OE, Ü -> UE, ß -> SS;
// Danish: Ä -> Å, Ö -> Ø; accents dropped where the alphabet has no letter for them). Empty when
// the word holds a character that is no letter of the language (a space, a digit, a hyphen) or
// is no valid UTF-8. Any thread.
std::string CrosswordSpelling(int language, std::string_view word);

// The words of a clue text in crossword spelling (letter runs; other characters separate them).
std::vector<std::string> ClueTokens(int language, std::string_view text);

// Whether a clue (its tokens, see ClueTokens) shares a stem with a word whose stems (the word
// itself and its base forms, in crossword spelling) are given: one of the clue's words starts
// with the first four letters of a stem's root (a stem less a common ending such as -EN, -UNG;
// all of a shorter root; also when AE, OE, UE are read as A, O, U on both sides), ends with a stem
// of three letters or more, holds a stem of four letters or more, or is held by one. Equal words
// share their stem. The data tools apply the same test (tools/clue_data.py).
bool SharesStem(const std::vector<std::string>& stems, const std::vector<std::string>& tokens);

// The UTF-8 text of one code point, and the code points of a UTF-8 text (false when it is no
// valid UTF-8).
std::string Utf8(char32_t c);
bool DecodeUtf8(std::string_view text, std::u32string* out);

}  // namespace kq::clues
