// Code page 1252: byte round trips and the handling of text the code page cannot hold.
#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(Cp1252Test, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp1252ToUtf8(all);
  std::string back;
  EXPECT_TRUE(Utf8ToCp1252(utf8, &back));
  EXPECT_EQ(back, all);
}

TEST(Cp1252Test, KnownCharacters) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"\x80", "€"},      {"\x8C\x9C", "Œœ"}, {"\x9F", "Ÿ"},  {"\xC6\xD8\xC5", "ÆØÅ"},
      {"\xDF\xFF", "ßÿ"}, {"\xA0", "\u00A0"}, {"abc", "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    std::string back;
    EXPECT_TRUE(Utf8ToCp1252(c.utf8, &back));
    EXPECT_EQ(back, c.cp1252);
  }
}

TEST(Cp1252Test, UnmappableOrMalformedInputBecomesQuestionMark) {
  struct Case {
    std::string utf8;
    std::string cp1252;
  };
  const Case cases[] = {
      {"a中b", "a?b"},              // not in the code page
      {"a\xC3", "a?"},              // cut-off sequence at the end
      {"\xC3(x", "?(x"},            // bad continuation
      {"\xFF\xFEok", "??ok"},       // never UTF-8
      {"\xF0\x9F\x98\x80!", "?!"},  // outside the basic plane
      {"\xC0\x80", "??"},           // an overlong NUL must not become a 0 byte
      {"\xED\xA0\x80", "???"},      // a UTF-16 surrogate
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_FALSE(Utf8ToCp1252(c.utf8, &out)) << c.utf8;
    EXPECT_EQ(out, c.cp1252) << c.utf8;
  }
}

TEST(Cp1252Test, LooksLikeUtf8) {
  EXPECT_TRUE(LooksLikeUtf8("Müller"));
  EXPECT_FALSE(LooksLikeUtf8("M\xFCller"));  // cp1252 ü
  EXPECT_FALSE(LooksLikeUtf8("plain"));      // nothing multi-byte
  EXPECT_FALSE(LooksLikeUtf8("\xC3"));
  EXPECT_FALSE(LooksLikeUtf8(""));
}

}  // namespace
}  // namespace kq
