// The Windows code page 1252, in which every file format of the builder stores its text.
#pragma once

#include <string>
#include <string_view>

namespace kq {

// The Unicode code point of one cp1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so every byte
// round-trips.
char32_t Cp1252ToUnicode(unsigned char byte);

// Converts cp1252 bytes to UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);

// Converts UTF-8 to cp1252. A code point the code page lacks, or a byte sequence that is not
// UTF-8, becomes '?' and makes the answer false; the rest is still converted.
bool Utf8ToCp1252(std::string_view utf8, std::string* out);

// True when the bytes are well-formed UTF-8 and hold at least one multi-byte sequence, that is
// when a text is better read as UTF-8 than as cp1252.
bool LooksLikeUtf8(std::string_view bytes);

// Upper and lower case of one cp1252 byte: a..z, the accented letters and š œ ž ÿ change;
// ß, the multiplication and division signs and every byte that is no letter stay.
char Cp1252Upper(char c);
char Cp1252Lower(char c);
// Whether two cp1252 texts are equal without regard to case.
bool Cp1252EqualIgnoringCase(std::string_view a, std::string_view b);

// A text for a message (UTF-8): kept as it is when it already reads as UTF-8 (a path typed on
// Linux), converted from cp1252 otherwise (a name read from a file).
std::string TextForMessage(std::string_view text);

// A text for a terminal: TextForMessage of text, with every control character but the line
// break and the tab (C1 controls too) shown as \xNN, so that bytes read from a file can never
// act on the terminal.
std::string PrintableText(std::string_view text);

}  // namespace kq
