// Alphabets: language switching, the three tables of each alphabet and the code conversions.
#include "builder/dictionary/alphabet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/cp1252.h"

namespace kq {
namespace {

// cp1252 bytes of a UTF-8 literal.
std::string B(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp1252(utf8, &out)) << utf8;
  return out;
}

// cp1252 bytes of a literal mixing UTF-8 characters with raw cp1252 bytes written as \x80..\xBF
// or \x7F escapes (the bytes that are no UTF-8 lead byte).
std::string Mixed(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char u = static_cast<unsigned char>(s[i]);
    size_t len = (u & 0xE0) == 0xC0 ? 2 : (u & 0xF0) == 0xE0 ? 3 : 1;
    if (len == 1) {
      out.push_back(s[i]);
    } else {
      out += B(s.substr(i, len));
    }
    i += len;
  }
  return out;
}

std::string Codes(std::initializer_list<int> letter_numbers) {
  std::string s;
  for (int k : letter_numbers) s.push_back(static_cast<char>(0x40 | k));
  return s;
}

TEST(AlphabetTest, SetLanguageRecordsAndAnswers) {
  struct Case {
    int n;
    int answer;
    std::string display_27_to_31;  // UTF-8
  };
  const Case cases[] = {
      {0, 0, "ÆØÅ^¨"},    {2, 2, "ÄÖÜß¨"},    {3, 3, "ÄÖÅ^¨"},    {4, 4, "ÆØÅ^¨"},
      {5, 5, "ÆÖÚÝÍ"},    {9, 9, "Ñ\\]^¨"},   {1, 10, "[\\]^¨"},  {8, 10, "[\\]^¨"},
      {10, 10, "[\\]^¨"}, {-3, 10, "[\\]^¨"}, {11, 10, "[\\]^¨"},
  };
  for (const Case& c : cases) {
    Alphabet a;
    RecordingPrompter p;
    a.SetLanguage(lang::kGerman, p);  // start away from the default
    EXPECT_EQ(a.SetLanguage(c.n, p), c.answer) << c.n;
    EXPECT_EQ(a.language(), c.answer) << c.n;
    EXPECT_EQ(Cp1252ToUtf8(std::string_view(a.display_table() + 27, 5)), c.display_27_to_31) << c.n;
    EXPECT_TRUE(p.messages().empty()) << c.n;
  }
}

TEST(AlphabetTest, FrenchAndDutchAreNotYetAvailableAndKeepTheAlphabet) {
  for (int n : {6, 7}) {
    Alphabet a;
    RecordingPrompter p;
    a.SetLanguage(lang::kIcelandic, p);
    EXPECT_EQ(a.SetLanguage(n, p), n);
    EXPECT_EQ(a.language(), n);
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].text, "Noch nicht");
    EXPECT_EQ(p.messages()[0].caption, "Noch nicht");
    EXPECT_EQ(a.Display(0x40), B("Á")[0]);  // Icelandic still in force
  }
}

TEST(AlphabetTest, DisplayTables) {
  struct Case {
    int language;
    std::string display;  // UTF-8, letter numbers 0..31
  };
  const Case cases[] = {
      {0, "@ABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅ^¨"},   {3, "@ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÅ^¨"},
      {2, "@ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜß¨"},   {9, "@ABCDEFGHIJKLMNOPQRSTUVWXYZÑ\\]^¨"},
      {10, "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^¨"}, {5, "ÁABÐDEFGHIJKLMNOPÞRSTUVÉXYÓÆÖÚÝÍ"},
  };
  for (const Case& c : cases) {
    Alphabet a;
    RecordingPrompter p;
    a.SetLanguage(c.language, p);
    EXPECT_EQ(std::string(a.display_table(), 32), B(c.display)) << c.language;
  }
}

// Input table: which letter number (or -1 for no letter) some characters become.
TEST(AlphabetTest, InputTables) {
  struct Case {
    int language;
    std::string chars;  // see Mixed
    int letter_number;
  };
  const Case cases[] = {
      // Shared by all but Icelandic.
      {0, "ÈÉÊËèéêë", 5},
      {2, "ÙÚÛùúû", 21},
      {9, "©Ýý", 25},
      {10, "¦", 29},
      {0, "Üü", 21},
      {0, "[{Ææ", 27},
      {0, "\\|ÒÓÔÕÖØòóôõöø", 28},
      {0, "]}ÀÁÂÃÄÅàáâãäå", 29},
      {3, "Üü", 21},
      {3, "[{ÄÆäæ", 27},
      {3, "\\|ÒÓÔÕÖØòóôõöø", 28},
      {3, "]}ÀÁÅàáâãå", 29},
      {3, "ÂÃ", -1},
      {2, "Ää", 27},
      {2, "Öö", 28},
      {2, "Üü", 29},
      {2, "ß", 30},
      {2, "[{\\]Æ", -1},
      {9, "Üü", 21},
      {9, "ÀÁÂÃÄàáâãä", 1},
      {9, "ÌÍÎÏìíîï", 9},
      {9, "ÓÔÕÖóôõö", 15},
      {9, "Ÿßÿ", 25},
      {9, "[{Ññ", 27},
      {9, "Òò\\", -1},
      {10, "Üü", 21},
      {10, "ÆØÅäöß[", -1},
      // Icelandic keeps only © and ¦ of the shared extras.
      {5, "©", 25},
      {5, "¦", 29},
      {5, "ÈËÙÛ", -1},
      {5, "@`\xA0Áá", 0},
      {5, "Cc\x8CÐð", 3},
      {5, "Qq\x95Þþ", 17},
      {5, "Ww\x82Éé", 23},
      {5, "Zz¢Óó", 26},
      {5, "[{\x91Ææ", 27},
      {5, "\\|\x94Öö", 28},
      {5, "]}£Úú", 29},
      {5, "^~\x98Ýý", 30},
      {5, "_\x7F¡Íí", 31},
      // No alphabet takes the space, digits or marks.
      {0, " 09-'?.", -1},
      {5, " 09-'?.", -1},
  };
  for (const Case& c : cases) {
    Alphabet a;
    RecordingPrompter p;
    a.SetLanguage(c.language, p);
    const std::string bytes = Mixed(c.chars);
    for (char ch : bytes) {
      int expected = c.letter_number < 0 ? 0 : (0x40 | c.letter_number);
      EXPECT_EQ(a.Code(ch), expected) << "language " << c.language << " byte 0x" << std::hex
                                      << int(static_cast<unsigned char>(ch));
    }
  }
  // Plain letters everywhere.
  for (int language : {0, 2, 3, 5, 9, 10}) {
    Alphabet a;
    RecordingPrompter p;
    a.SetLanguage(language, p);
    for (int k = 1; k <= 26; ++k) {
      EXPECT_EQ(a.Code(static_cast<char>('A' + k - 1)), 0x40 | k);
      EXPECT_EQ(a.Code(static_cast<char>('a' + k - 1)), 0x40 | k);
    }
  }
}

// Upper-case table: the capital (as UTF-8) each character shows, or "" for no letter.
TEST(AlphabetTest, UpperCaseTables) {
  struct Case {
    int language;
    std::string chars;
    std::string capital;
  };
  const Case cases[] = {
      {0, "àÀ", "À"},       {0, "ýÝ", "Ý"},        {0, "÷×", "×"},         {0, "[{\x92", "Æ"},
      {0, "\\|\x9D", "Ø"},  {0, "]}\x8F", "Å"},    {3, "æ", "Æ"},          {0, "þÞÿ0 ", ""},
      {2, "äÄ", "Ä"},       {2, "öÖ", "Ö"},        {2, "üÜ", "Ü"},         {2, "ß", "ß"},
      {2, "[Æé", ""},       {9, "Ññ[{", "Ñ"},      {9, "ÀÁÂÃÄàáâãä", "A"}, {9, "ÈÉÊËèéêë", "E"},
      {9, "ÌÍÎÏìíîï", "I"}, {9, "ÓÔÕÖóôõö", "O"},  {9, "ÙÚÛÜùúûü", "U"},   {9, "©Ýýßÿ\x9F", "Y"},
      {9, "Òò\\", ""},      {10, "ÄÆÜ[", ""},      {5, "CWcw", ""},        {5, "@`", "@"},
      {5, "Þþç", "Þ"},      {5, "Ýýì^~\x98", "Ý"}, {5, "[{\x91", "Æ"},     {5, "\\|\x94", "Ö"},
      {5, "]}£", "Ú"},      {5, "_\x7F", "\x7F"},  {5, "\x82", "É"},       {5, "\x8C", "Ð"},
      {5, "\xA0", "Á"},     {5, "¡", "Í"},         {5, "¢", "Ó"},          {5, "ÿ", ""},
  };
  for (const Case& c : cases) {
    Alphabet a;
    RecordingPrompter p;
    a.SetLanguage(c.language, p);
    const std::string bytes = Mixed(c.chars);
    const std::string capital = Mixed(c.capital);
    for (char ch : bytes) {
      SCOPED_TRACE(testing::Message() << "language " << c.language << " byte 0x" << std::hex
                                      << int(static_cast<unsigned char>(ch)));
      if (capital.empty()) {
        EXPECT_FALSE(a.IsLetter(ch));
        EXPECT_EQ(a.ToUpper(ch), 0);
      } else {
        EXPECT_TRUE(a.IsLetter(ch));
        EXPECT_EQ(a.ToUpper(ch), capital[0]);
      }
    }
  }
  for (int language : {0, 2, 3, 9, 10}) {
    Alphabet a;
    RecordingPrompter p;
    a.SetLanguage(language, p);
    for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(a.ToUpper(c), c - 'a' + 'A');
  }
}

TEST(AlphabetTest, GermanUmlautKeepsItsCodeAcrossALanguageSwitch) {
  Alphabet a;
  RecordingPrompter p;
  a.SetLanguage(lang::kGerman, p);
  std::string codes = a.ToCodes(B("müller"), p);
  EXPECT_EQ(codes, Codes({13, 29, 12, 12, 5, 18}));
  EXPECT_EQ(Cp1252ToUtf8(a.ToDisplay(codes)), "MÜLLER");
  a.SetLanguage(lang::kDanish, p);
  EXPECT_EQ(Cp1252ToUtf8(a.ToDisplay(codes)), "MÅLLER");
  EXPECT_TRUE(p.messages().empty());
}

TEST(AlphabetTest, ToCodesRefusesForeignCharactersWithTheRestOfTheWord) {
  Alphabet a;
  RecordingPrompter p;
  a.SetLanguage(lang::kGerman, p);
  uint8_t out[16];
  std::memset(out, 0x55, sizeof out);
  EXPECT_EQ(a.ToCodes(B("ab[cø"), out, p), 0);
  EXPECT_EQ(out[0], 0);
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].text, "[cø");
  EXPECT_EQ(p.messages()[0].caption, "Sprache und Alphabet passen nicht zusammen.");

  p.Clear();
  a.SetLanguage(lang::kDanish, p);
  EXPECT_EQ(a.ToCodes("ab[c", p), Codes({1, 2, 27, 3}));
  EXPECT_TRUE(p.messages().empty());
}

TEST(AlphabetTest, ToCodesStopsAtASpace) {
  Alphabet a;
  RecordingPrompter p;
  uint8_t out[16];
  EXPECT_EQ(a.ToCodes("ab cd!", out, p), 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), Codes({1, 2}));
  EXPECT_EQ(a.ToCodes(" ab", out, p), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(a.ToCodes("", out, p), 0);
  EXPECT_TRUE(p.messages().empty());
}

TEST(AlphabetTest, IcelandicThornAndQShareACode) {
  Alphabet a;
  RecordingPrompter p;
  a.SetLanguage(lang::kIcelandic, p);
  std::string thorn = a.ToCodes(B("ÞAK"), p);
  EXPECT_EQ(thorn, a.ToCodes("QAK", p));
  EXPECT_EQ(Cp1252ToUtf8(a.ToDisplay(thorn)), "ÞAK");
}

TEST(AlphabetTest, PatternToCodesOpensWildcardsAndZeroesNonLetters) {
  Alphabet a;
  uint8_t out[16];
  EXPECT_EQ(a.PatternToCodes("M?LL.R", out), 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "M LL R");
  EXPECT_EQ(a.PatternToCodes("m l"), "M L");
  // A non-letter becomes 0; the answer is still the input's length.
  EXPECT_EQ(a.PatternToCodes("A1B", out), 3);
  EXPECT_EQ(out[0], 'A');
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(a.PatternToCodes("A1B"), std::string("A\0B", 3));
}

TEST(AlphabetTest, ToDisplayStopsAtTheTerminator) {
  Alphabet a;
  EXPECT_EQ(a.ToDisplay(std::string("AB\0C", 4)), "AB");
  EXPECT_EQ(Cp1252ToUtf8(a.ToDisplay(Codes({0, 27, 31}))), "@Æ¨");
}

TEST(AlphabetTest, RandomLetterDrawsLetterNumbersOneToTwentySix) {
  Alphabet a;
  Random r(7), mirror(7);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(a.RandomLetter(r), 'A' + mirror.Rand() % 26);
  }
  RecordingPrompter p;
  a.SetLanguage(lang::kIcelandic, p);
  Random r2(3), mirror2(3);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(a.RandomLetter(r2), a.display_table()[1 + mirror2.Rand() % 26]);
  }
}

}  // namespace
}  // namespace kq
