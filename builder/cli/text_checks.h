// Checks of typed patterns and anagram texts against the alphabet and the dictionary.
#pragma once

#include <string>
#include <string_view>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"

namespace kq::cli {

// Why text (cp1252) is no pattern or anagram text of the alphabet: "" when every character is
// a letter or one of `also`; otherwise names the first character that is not (UTF-8) and the
// language number.
std::string NonLetterProblem(std::string_view text, const Alphabet& alphabet,
                             std::string_view also);

// Letters of text that no word of the store holds although they are letters of the alphabet
// (the national letters a dictionary may spell out, as AE, OE and UE): "" when there is none;
// otherwise a sentence saying which and how to write them instead. `what` names the text
// ("pattern", "text").
std::string MissingLettersProblem(std::string_view text, const BogPoint& store,
                                  const Alphabet& alphabet, const char* what);

// After a word list was loaded into store: when the store holds no word, says "kq: PATH holds
// no words" on stderr (with "(UTF-16?)" when the file holds NUL bytes or a UTF-16 byte-order
// mark) and answers true; otherwise counts the lines the reader could not take as words
// (indented, holding NUL bytes), says how many when there are any, and answers false.
bool ReportEmptyOrDroppedList(const std::string& path, const BogPoint& store);

}  // namespace kq::cli
