// Crossword spelling of words and clues, and the stem test.
#include "builder/clues/clue_text.h"

#include <algorithm>
#include <array>

#include "builder/dictionary/alphabet.h"

namespace kq::clues {
namespace {

// An upper-case character of Latin-1 and the few others that matter here; 0 when it has none.
char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return U'Y';
  return c;
}

// The letters that an upper-case character is written as in a language; empty when it is none.
std::u32string_view Fold(int language, char32_t c) {
  static constexpr std::array<char32_t, 26> kLatin = {
      U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M',
      U'N', U'O', U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z'};
  if (c >= U'A' && c <= U'Z') {
    if (language == lang::kIcelandic && (c == U'C' || c == U'Q' || c == U'W' || c == U'Z')) {
      return {};
    }
    return {&kLatin[c - U'A'], 1};
  }
  auto is = [c](std::u32string_view set) { return set.find(c) != std::u32string_view::npos; };
  switch (language) {
    case lang::kGerman:
      if (c == U'Ä') return U"AE";
      if (c == U'Ö') return U"OE";
      if (c == U'Ü') return U"UE";
      if (c == U'ß') return U"SS";
      break;
    case lang::kDanish:
    case lang::kNorwegian:
      if (c == U'Æ') return U"Æ";
      if (is(U"ÒÓÔÕÖØ")) return U"Ø";
      if (is(U"ÀÁÂÃÄÅ")) return U"Å";
      if (c == U'Ü') return U"U";
      break;
    case lang::kSwedish:
      if (is(U"ÄÆ")) return U"Ä";
      if (is(U"ÒÓÔÕÖØ")) return U"Ö";
      if (is(U"ÀÁÂÃÅ")) return U"Å";
      if (c == U'Ü') return U"U";
      break;
    case lang::kSpanish:
      if (c == U'Ñ') return U"Ñ";
      if (is(U"ÀÁÂÃÄ")) return U"A";
      if (is(U"ÌÍÎÏ")) return U"I";
      if (is(U"ÓÔÕÖ")) return U"O";
      if (c == U'Ü') return U"U";
      break;
    case lang::kIcelandic:
      if (is(U"ÁÐÞÉÓÆÖÚÝÍ")) {
        static constexpr std::u32string_view kOwn = U"ÁÐÞÉÓÆÖÚÝÍ";
        return kOwn.substr(kOwn.find(c), 1);
      }
      return {};
    default:
      if (c == U'Ü') return U"U";
      break;
  }
  if (is(U"ÈÉÊË")) return U"E";
  if (is(U"ÙÚÛ")) return U"U";
  if (c == U'Ý') return U"Y";
  return {};
}

// Endings taken off a stem before its first letters are compared (HEBEN and Hebung share HEB).
constexpr std::array<std::u32string_view, 14> kEndings = {U"UNGEN", U"UNG", U"ERN", U"ELN", U"EN",
                                                          U"ER",    U"ES",  U"EM",  U"ST",  U"TE",
                                                          U"E",     U"N",   U"S",   U"T"};
constexpr std::size_t kMinRoot = 3;
constexpr std::size_t kStemLength = 4;

std::u32string_view Root(std::u32string_view stem) {
  for (std::u32string_view ending : kEndings) {
    if (stem.size() >= ending.size() + kMinRoot && stem.ends_with(ending)) {
      return stem.substr(0, stem.size() - ending.size());
    }
  }
  return stem;
}

// A word with an E after A, O or U dropped, so that the German crossword spellings of umlauts
// compare equal to the plain vowels (GRAEBEN and GRABEN).
std::u32string WithoutUmlautE(std::u32string_view word) {
  std::u32string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == U'E' && i > 0 &&
        (word[i - 1] == U'A' || word[i - 1] == U'O' || word[i - 1] == U'U')) {
      continue;
    }
    out += word[i];
  }
  return out;
}

bool PrefixShared(std::u32string_view stem, std::u32string_view token) {
  const std::u32string_view root = Root(stem);
  const std::size_t n = std::min(kStemLength, root.size());
  return token.substr(0, n) == root.substr(0, n);
}

}  // namespace

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

bool DecodeUtf8(std::string_view text, std::u32string* out) {
  out->clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, extra = 3;
    } else {
      return false;
    }
    if (extra > 0 && i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    out->push_back(c);
    i += 1 + extra;
  }
  return true;
}

std::string CrosswordSpelling(int language, std::string_view word) {
  std::u32string chars;
  if (word.empty() || !DecodeUtf8(word, &chars)) return {};
  std::string out;
  for (char32_t c : chars) {
    const std::u32string_view letters = Fold(language, Upper(c));
    if (letters.empty()) return {};
    for (char32_t l : letters) out += Utf8(l);
  }
  return out;
}

std::vector<std::string> ClueTokens(int language, std::string_view text) {
  std::vector<std::string> tokens;
  std::u32string chars;
  if (!DecodeUtf8(text, &chars)) return tokens;
  std::string token;
  for (char32_t c : chars) {
    const std::u32string_view letters = Fold(language, Upper(c));
    if (letters.empty()) {
      if (!token.empty()) tokens.push_back(std::move(token));
      token.clear();
      continue;
    }
    for (char32_t l : letters) token += Utf8(l);
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  return tokens;
}

bool SharesStem(const std::vector<std::string>& stems, const std::vector<std::string>& tokens) {
  std::u32string stem;
  std::u32string token;
  for (const std::string& stem_text : stems) {
    if (!DecodeUtf8(stem_text, &stem) || stem.empty()) continue;
    const std::u32string plain_stem = WithoutUmlautE(stem);
    for (const std::string& token_text : tokens) {
      if (!DecodeUtf8(token_text, &token) || token.empty()) continue;
      const std::u32string_view t = token;
      if (PrefixShared(stem, t) || PrefixShared(plain_stem, WithoutUmlautE(t))) return true;
      if (stem.size() >= kMinRoot && t.ends_with(stem)) return true;
      if (stem.size() >= kStemLength && t.find(stem) != std::u32string_view::npos) return true;
      if (t.size() >= kStemLength &&
          std::u32string_view(stem).find(t) != std::u32string_view::npos) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace kq::clues
