// The six national alphabets as cp1252 byte tables, and the conversions built on them.
#include "builder/dictionary/alphabet.h"

#include <array>
#include <cstring>
#include <initializer_list>

#include "platform/cp1252.h"

namespace kq {
namespace {

// One alphabet: the 32 display characters, the input table (byte -> letter code or 0) and the
// upper-case table (byte -> capital display character or 0).
struct Tables {
  std::array<char, 32> display{};
  std::array<uint8_t, 256> input{};
  std::array<char, 256> upper{};
};

constexpr uint8_t CodeOf(int letter_number) {
  return static_cast<uint8_t>(0x40 | letter_number);
}
constexpr int kE = 5, kI = 9, kO = 15, kU = 21, kY = 25, kA = 1;

void Map(Tables& t, std::initializer_list<unsigned> bytes, int letter_number) {
  for (unsigned b : bytes) t.input[b] = CodeOf(letter_number);
}
void Upper(Tables& t, std::initializer_list<unsigned> bytes, unsigned capital) {
  for (unsigned b : bytes) t.upper[b] = static_cast<char>(capital);
}

// Display A..Z for letter numbers 1..26, then the given characters for 0 and 27..31.
void SetDisplay(Tables& t, unsigned c0, unsigned c27, unsigned c28, unsigned c29, unsigned c30,
                unsigned c31) {
  t.display[0] = static_cast<char>(c0);
  for (int k = 1; k <= 26; ++k) t.display[k] = static_cast<char>('A' + k - 1);
  t.display[27] = static_cast<char>(c27);
  t.display[28] = static_cast<char>(c28);
  t.display[29] = static_cast<char>(c29);
  t.display[30] = static_cast<char>(c30);
  t.display[31] = static_cast<char>(c31);
}

// A..Z and a..z become letter numbers 1..26 in the input table.
void InputAsciiLetters(Tables& t) {
  for (int k = 1; k <= 26; ++k) {
    t.input['A' + k - 1] = CodeOf(k);
    t.input['a' + k - 1] = CodeOf(k);
  }
}

// The input extras that every alphabet but the Icelandic shares: accented E, U and Y, and the
// broken bar as letter number 29.
void InputCommonExtras(Tables& t) {
  Map(t, {0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, kE);  // ÈÉÊË èéêë
  Map(t, {0xD9, 0xDA, 0xDB, 0xF9, 0xFA, 0xFB}, kU);              // ÙÚÛ ùúû
  Map(t, {0xA9, 0xDD, 0xFD}, kY);                                // © Ý ý
  Map(t, {0xA6}, 29);                                            // ¦
}

// A..Z and a..z shown as A..Z in the upper-case table.
void UpperAsciiLetters(Tables& t) {
  for (int c = 'A'; c <= 'Z'; ++c) {
    t.upper[c] = static_cast<char>(c);
    t.upper[c + 0x20] = static_cast<char>(c);
  }
}

// The upper-case table that Danish, Norwegian and Swedish share.
void UpperNordic(Tables& t) {
  UpperAsciiLetters(t);
  for (unsigned b = 0xC0; b <= 0xDD; ++b) t.upper[b] = static_cast<char>(b);         // À..Ý
  for (unsigned b = 0xE0; b <= 0xFD; ++b) t.upper[b] = static_cast<char>(b - 0x20);  // à..ý
  Upper(t, {'[', '{', 0x92}, 0xC6);                                                  // Æ
  Upper(t, {'\\', '|', 0x9D}, 0xD8);                                                 // Ø
  Upper(t, {']', '}', 0x8F}, 0xC5);                                                  // Å
}

Tables BuildDanish() {
  Tables t;
  SetDisplay(t, 0x40, 0xC6, 0xD8, 0xC5, '^', 0xA8);  // Æ Ø Å ^ ¨
  InputAsciiLetters(t);
  InputCommonExtras(t);
  Map(t, {0xDC, 0xFC}, kU);            // Ü ü
  Map(t, {'[', '{', 0xC6, 0xE6}, 27);  // Æ æ
  Map(t,
      {'\\', '|', 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8,  // ÒÓÔÕÖØ
       0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8},            // òóôõöø
      28);
  Map(t,
      {']', '}', 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5,  // ÀÁÂÃÄÅ
       0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5},           // àáâãäå
      29);
  UpperNordic(t);
  return t;
}

Tables BuildSwedish() {
  Tables t;
  SetDisplay(t, 0x40, 0xC4, 0xD6, 0xC5, '^', 0xA8);  // Ä Ö Å ^ ¨
  InputAsciiLetters(t);
  InputCommonExtras(t);
  Map(t, {0xDC, 0xFC}, kU);                        // Ü ü
  Map(t, {'[', '{', 0xC4, 0xC6, 0xE4, 0xE6}, 27);  // Ä Æ ä æ
  Map(t,
      {'\\', '|', 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8,  // ÒÓÔÕÖØ
       0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8},            // òóôõöø
      28);
  Map(t, {']', '}', 0xC0, 0xC1, 0xC5, 0xE0, 0xE1, 0xE2, 0xE3, 0xE5}, 29);  // ÀÁÅ àáâãå
  UpperNordic(t);
  return t;
}

Tables BuildGerman() {
  Tables t;
  SetDisplay(t, 0x40, 0xC4, 0xD6, 0xDC, 0xDF, 0xA8);  // Ä Ö Ü ß ¨
  InputAsciiLetters(t);
  InputCommonExtras(t);
  Map(t, {0xC4, 0xE4}, 27);  // Ä ä
  Map(t, {0xD6, 0xF6}, 28);  // Ö ö
  Map(t, {0xDC, 0xFC}, 29);  // Ü ü
  Map(t, {0xDF}, 30);        // ß
  UpperAsciiLetters(t);
  Upper(t, {0xC4, 0xE4}, 0xC4);
  Upper(t, {0xD6, 0xF6}, 0xD6);
  Upper(t, {0xDC, 0xFC}, 0xDC);
  Upper(t, {0xDF}, 0xDF);
  return t;
}

Tables BuildSpanish() {
  Tables t;
  SetDisplay(t, 0x40, 0xD1, '\\', ']', '^', 0xA8);  // Ñ \ ] ^ ¨
  InputAsciiLetters(t);
  InputCommonExtras(t);
  Map(t, {0xDC, 0xFC}, kU);                                                  // Ü ü
  Map(t, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4}, kA);  // ÀÁÂÃÄ àáâãä
  Map(t, {0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, kI);              // ÌÍÎÏ ìíîï
  Map(t, {0xD3, 0xD4, 0xD5, 0xD6, 0xF3, 0xF4, 0xF5, 0xF6}, kO);              // ÓÔÕÖ óôõö
  Map(t, {0x9F, 0xDF, 0xFF}, kY);                                            // Ÿ ß ÿ
  Map(t, {'[', '{', 0xD1, 0xF1}, 27);                                        // Ñ ñ
  UpperAsciiLetters(t);
  Upper(t, {0xD1, 0xF1, '[', '{'}, 0xD1);
  Upper(t, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4}, 'A');
  Upper(t, {0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, 'E');
  Upper(t, {0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, 'I');
  Upper(t, {0xD3, 0xD4, 0xD5, 0xD6, 0xF3, 0xF4, 0xF5, 0xF6}, 'O');
  Upper(t, {0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}, 'U');
  Upper(t, {0xA9, 0xDD, 0xFD, 0xDF, 0xFF, 0x9F}, 'Y');
  return t;
}

Tables BuildEnglish() {
  Tables t;
  SetDisplay(t, 0x40, '[', '\\', ']', '^', 0xA8);
  InputAsciiLetters(t);
  InputCommonExtras(t);
  Map(t, {0xDC, 0xFC}, kU);  // Ü ü
  UpperAsciiLetters(t);
  return t;
}

Tables BuildIcelandic() {
  Tables t;
  // ÁABÐDEFGHIJKLMNOPÞRSTUVÉXYÓÆÖÚÝÍ
  SetDisplay(t, 0xC1, 0xC6, 0xD6, 0xDA, 0xDD, 0xCD);
  t.display[3] = static_cast<char>(0xD0);   // Ð
  t.display[17] = static_cast<char>(0xDE);  // Þ
  t.display[23] = static_cast<char>(0xC9);  // É
  t.display[26] = static_cast<char>(0xD3);  // Ó
  // C, Q, W and Z keep their codes in the input table (so QAK reads as ÞAK).
  InputAsciiLetters(t);
  Map(t, {0xA9}, kY);                         // ©
  Map(t, {0xA6}, 29);                         // ¦
  Map(t, {0x40, 0x60, 0xA0, 0xC1, 0xE1}, 0);  // @ ` nbsp Á á
  Map(t, {0x8C, 0xD0, 0xF0}, 3);              // Ð ð
  Map(t, {0x95, 0xDE, 0xFE}, 17);             // Þ þ
  Map(t, {0x82, 0xC9, 0xE9}, 23);             // É é
  Map(t, {0xA2, 0xD3, 0xF3}, 26);             // ¢ Ó ó
  Map(t, {'[', '{', 0x91, 0xC6, 0xE6}, 27);   // Æ æ
  Map(t, {'\\', '|', 0x94, 0xD6, 0xF6}, 28);  // Ö ö
  Map(t, {']', '}', 0xA3, 0xDA, 0xFA}, 29);   // £ Ú ú
  Map(t, {'^', '~', 0x98, 0xDD, 0xFD}, 30);   // Ý ý
  Map(t, {'_', 0x7F, 0xA1, 0xCD, 0xED}, 31);  // ¡ Í í
  // Grid typing: C and W are no letters of this alphabet.
  UpperAsciiLetters(t);
  Upper(t, {'C', 'W', 'c', 'w'}, 0);
  Upper(t, {0x40, 0x60}, 0x40);
  for (unsigned b = 0xC0; b <= 0xDE; ++b) t.upper[b] = static_cast<char>(b);         // À..Þ
  for (unsigned b = 0xE0; b <= 0xFE; ++b) t.upper[b] = static_cast<char>(b - 0x20);  // à..þ
  Upper(t, {0xE7}, 0xDE);                                                            // ç as Þ
  Upper(t, {0xEC}, 0xDD);                                                            // ì as Ý
  Upper(t, {'[', '{', 0x91}, 0xC6);                                                  // Æ
  Upper(t, {'\\', '|', 0x94}, 0xD6);                                                 // Ö
  Upper(t, {']', '}', 0xA3}, 0xDA);                                                  // Ú
  Upper(t, {'^', '~', 0x98}, 0xDD);                                                  // Ý
  Upper(t, {'_', 0x7F}, 0x7F);
  Upper(t, {0x82}, 0xC9);  // É
  Upper(t, {0x8C}, 0xD0);  // Ð
  Upper(t, {0xA0}, 0xC1);  // Á
  Upper(t, {0xA1}, 0xCD);  // Í
  Upper(t, {0xA2}, 0xD3);  // Ó
  return t;
}

// The alphabets are immutable once built; Alphabet objects point into them.
struct AllTables {
  Tables danish = BuildDanish();
  Tables swedish = BuildSwedish();
  Tables german = BuildGerman();
  Tables spanish = BuildSpanish();
  Tables english = BuildEnglish();
  Tables icelandic = BuildIcelandic();
};

const AllTables& Alphabets() {
  static const AllTables all;
  return all;
}

constexpr std::string_view kMismatchCaption = "Sprache und Alphabet passen nicht zusammen.";
constexpr std::string_view kNotYet = "Noch nicht";

}  // namespace

Alphabet::Alphabet() : language_(lang::kDanish) {
  const Tables& t = Alphabets().danish;
  display_ = t.display.data();
  input_ = t.input.data();
  upper_ = t.upper.data();
}

int Alphabet::SetLanguage(int n, Prompter& prompter) {
  const AllTables& all = Alphabets();
  const Tables* t = nullptr;
  int recorded = n;
  switch (n) {
    case lang::kDanish:
    case lang::kNorwegian:
      t = &all.danish;
      break;
    case lang::kGerman:
      t = &all.german;
      break;
    case lang::kSwedish:
      t = &all.swedish;
      break;
    case lang::kIcelandic:
      t = &all.icelandic;
      break;
    case lang::kFrench:
    case lang::kDutch:
      prompter.Show(kNotYet, kNotYet);
      break;
    case lang::kSpanish:
      t = &all.spanish;
      break;
    default:
      t = &all.english;
      recorded = lang::kEnglish;
      break;
  }
  if (t != nullptr) {
    display_ = t->display.data();
    input_ = t->input.data();
    upper_ = t->upper.data();
  }
  language_ = recorded;
  return recorded;
}

int Alphabet::ToCodes(std::string_view word, uint8_t* out, Prompter& prompter) const {
  size_t i = 0;
  for (; i < word.size(); ++i) {
    uint8_t code = input_[static_cast<uint8_t>(word[i])];
    if (code == 0) {
      if (word[i] == ' ') break;
      prompter.Show(Cp1252ToUtf8(word.substr(i)), kMismatchCaption);
      out[0] = 0;
      return 0;
    }
    out[i] = code;
  }
  out[i] = 0;
  return static_cast<int>(i);
}

std::string Alphabet::ToCodes(std::string_view word, Prompter& prompter) const {
  std::string out(word.size() + 1, '\0');
  int n = ToCodes(word, reinterpret_cast<uint8_t*>(out.data()), prompter);
  out.resize(static_cast<size_t>(n));
  return out;
}

int Alphabet::PatternToCodes(std::string_view pattern, uint8_t* out) const {
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    out[i] = (c == '?' || c == '.' || c == ' ') ? ' ' : input_[static_cast<uint8_t>(c)];
  }
  out[pattern.size()] = 0;
  return static_cast<int>(pattern.size());
}

std::string Alphabet::PatternToCodes(std::string_view pattern) const {
  std::string out(pattern.size() + 1, '\0');
  PatternToCodes(pattern, reinterpret_cast<uint8_t*>(out.data()));
  out.resize(pattern.size());
  return out;
}

std::string Alphabet::ToDisplay(std::string_view codes) const {
  std::string out;
  out.reserve(codes.size());
  for (char c : codes) {
    if (c == 0) break;
    out.push_back(display_[static_cast<uint8_t>(c) & 31]);
  }
  return out;
}

char Alphabet::RandomLetter(Random& random) const {
  return display_[1 + random.Rand() % 26];
}

}  // namespace kq
