// Checks of typed patterns and anagram texts.
#include "builder/cli/text_checks.h"

#include <cstdio>

#include "builder/cli/commands.h"
#include "builder/dictionary/dictionary_file.h"
#include "platform/text_file.h"

namespace kq::cli {
namespace {

// Whether some word of the store holds letter number k.
bool StoreUses(const BogPoint& store, int k) {
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    if (store.WordCount(len) == 0) continue;
    for (int pos = 0; pos < len; ++pos) {
      if (store.strip(len).chain(pos, k).count > 0) return true;
    }
  }
  return false;
}

// How a dictionary without the letter usually spells it, for the German alphabet.
const char* SpelledOut(char display) {
  switch (static_cast<unsigned char>(display)) {
    case 0xC4:
      return "AE";
    case 0xD6:
      return "OE";
    case 0xDC:
      return "UE";
    case 0xDF:
      return "SS";
    default:
      return nullptr;
  }
}

}  // namespace

std::string NonLetterProblem(std::string_view text, const Alphabet& alphabet,
                             std::string_view also) {
  for (char c : text) {
    if (alphabet.Code(c) != 0 || also.find(c) != std::string_view::npos) continue;
    return "'" + ForTerminal(std::string(1, c)) + "' is no letter of language " +
           std::to_string(alphabet.language()) + " (see kq --help for the language numbers)";
  }
  return "";
}

std::string MissingLettersProblem(std::string_view text, const BogPoint& store,
                                  const Alphabet& alphabet, const char* what) {
  std::string missing, advice;
  uint32_t seen = 0;
  for (char c : text) {
    const uint8_t code = alphabet.Code(c);
    if (code == 0) continue;
    const int k = LetterNumber(code);
    if ((seen >> k & 1u) != 0) continue;
    seen |= 1u << k;
    // Only the letters beyond A..Z: those a dictionary may write in other ways.
    if (k >= 1 && k <= 26) continue;
    if (StoreUses(store, k)) continue;
    const char shown = alphabet.Display(code);
    if (!missing.empty()) missing += ", ";
    missing += ForTerminal(std::string(1, shown));
    if (const char* out = SpelledOut(shown)) {
      if (!advice.empty()) advice += ", ";
      advice += ForTerminal(std::string(1, shown)) + " as " + out;
    }
  }
  if (missing.empty()) return "";
  std::string text_out = "no word of the dictionary holds " + missing;
  if (!advice.empty()) {
    text_out += " (it spells such letters out); write the " + std::string(what) + " with " + advice;
  }
  return text_out;
}

bool ReportEmptyOrDroppedList(const std::string& path, const BogPoint& store) {
  std::string bytes;
  if (!ReadFileBytes(path, &bytes)) return false;
  const bool utf16 = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0 ||
                     bytes.find('\0') != std::string::npos;
  if (store.TotalWords() == 0) {
    std::fprintf(
        stderr, "kq: %s holds no words%s\n", path.c_str(),
        utf16 ? " (UTF-16? a list must hold one word a line, in UTF-8 or code page 1252)" : "");
    return true;
  }
  // The coded form has no lines of this kind; only plain lists are looked at.
  if (!bytes.empty() && bytes[0] == kCodedMarker) return false;
  long long dropped = 0;
  std::string_view text = bytes;
  size_t pos = 0;
  std::string_view line;
  while (NextLine(text, &pos, &line)) {
    if (line.empty()) continue;
    const bool indented = line[0] == ' ' || line[0] == '\t';
    const bool nul = line.find('\0') != std::string_view::npos;
    if ((indented && line.find_first_not_of(" \t\r") != std::string_view::npos) || nul) ++dropped;
  }
  if (dropped > 0) {
    std::fprintf(stderr,
                 "kq: %s: %lld line(s) not read as words (indented, or holding NUL bytes)\n",
                 path.c_str(), dropped);
  }
  return false;
}

}  // namespace kq::cli
