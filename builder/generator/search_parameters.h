// The seven search parameters, their file form and the validation of typed values.
#pragma once

#include <array>
#include <string>

#include "platform/prompter.h"

namespace kq {

// Start values are those of a program that has loaded no parameter file. With the four jump
// values at 0 no timed back-jump has any effect.
struct SearchParameters {
  int accept_percent = 5;    // chance (%) a match found after the list is full replaces one
  int list_max = 60;         // most candidate words kept for one slot
  int replace_budget = 999;  // replacements allowed once the list is full
  int small_jump = 0;        // levels a small timed back-jump goes back
  int jump_interval = 0;     // seconds between timed back-jumps
  int small_before_big = 0;  // small back-jumps before a big one
  int big_jump = 0;          // levels a big timed back-jump goes back
};

// The parameter dialog's transfer record: the seven values as decimal text, in the order of
// SearchParameters. (Wider than the dialog's three-character fields, so that values of four
// or more digits survive unchanged.)
struct OpTransport {
  std::array<std::string, 7> fields;
};

OpTransport FillTransport(const SearchParameters& p);

// Converts the seven fields in order; each value is stored into p first and then checked. At
// the first value out of range shows "Die Größe von %s muss zwischen %d und %d liegen" /
// "Falsche Taste" and answers false: that value and the earlier ones are stored, later ones
// are not. True when all seven are in range.
bool ValidateParameters(const OpTransport& record, SearchParameters& p, Prompter& prompter);

// Reads a parameter file (versions 1 to 5). On open failure shows "Mislungener Versuch\nEine
// Datei zu öffnen" with the path as caption; on an unknown version "Unbekannte
// Versionsnummer" with the first line as caption; both change nothing and answer false.
// Otherwise lines 2..8 set their parameters in turn, without range checks; missing lines
// leave their parameters unchanged.
// When problem is given, no message is shown: the reason for a false answer goes there
// ("PATH line 1: ..."), and on a true answer the first value line that held no number (its
// parameter unchanged), "" when there was none. A UTF-8 byte-order mark is skipped.
bool ReadParameterFile(const std::string& path, SearchParameters& p, Prompter& prompter,
                       std::string* problem = nullptr);
// Writes the eight lines (version 4) through a temporary file. False when it cannot be
// written; an earlier file of that name is then untouched.
bool WriteParameterFile(const std::string& path, const SearchParameters& p);
// The text WriteParameterFile stores (LF line ends; CR LF on disk).
std::string ParameterFileText(const SearchParameters& p);

}  // namespace kq
