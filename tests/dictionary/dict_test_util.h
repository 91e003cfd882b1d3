// Shared helpers of the word store tests: German alphabet, cp1252 literals, word listings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "platform/cp1252.h"
#include "platform/prompter.h"

namespace kq::testing {

// cp1252 bytes of a UTF-8 literal.
inline std::string B(std::string_view utf8) {
  std::string out;
  EXPECT_TRUE(Utf8ToCp1252(utf8, &out)) << utf8;
  return out;
}

inline Alphabet German() {
  Alphabet a;
  RecordingPrompter p;
  a.SetLanguage(lang::kGerman, p);
  return a;
}

// Display characters of a receiver's word.
inline std::string Shown(const Alphabet& a, const uint8_t* codes, int len) {
  return a.ToDisplay(std::string_view(reinterpret_cast<const char*>(codes), len));
}

// Every match of a display pattern, in enumeration order.
inline std::vector<std::string> Matches(const BogPoint& store, const Alphabet& a,
                                        std::string_view pattern, uint32_t& rotation) {
  std::vector<std::string> out;
  store.ForEachMatch(pattern, a, rotation, [&](const uint8_t* codes, int len) {
    out.push_back(Shown(a, codes, len));
    return Receive::kContinue;
  });
  return out;
}

inline std::vector<std::string> Matches(const BogPoint& store, const Alphabet& a,
                                        std::string_view pattern) {
  uint32_t rotation = kInitialRotation;
  return Matches(store, a, pattern, rotation);
}

// Everything a strip holds that lookups and enumerations read: its counts, every cell of the
// slots taken (letter and link), every chain's count and head and the letter index. Two strips
// with equal images answer every lookup and enumeration alike, in the same order.
inline std::string StripImage(const Ordstribe& s) {
  std::string out = std::to_string(s.length()) + " " + std::to_string(s.word_count()) + " " +
                    std::to_string(s.capacity()) + " " + std::to_string(s.increment()) + " " +
                    std::to_string(s.next_slot()) + ":";
  const uint32_t* cells = s.cells();
  for (size_t c = 0; c < static_cast<size_t>(s.next_slot()) * s.length(); ++c) {
    out += " " + std::to_string(cells[c]);
  }
  for (int i = 0; i < s.length(); ++i) {
    for (int letter = 0; letter < kLetterCount; ++letter) {
      out += " " + std::to_string(s.chain(i, letter).count) + "/" +
             std::to_string(s.chain(i, letter).head);
      for (int j = 0; j < s.length(); ++j) out += "," + std::to_string(s.PairLetters(i, letter, j));
    }
  }
  return out;
}

inline std::string StoreImage(const BogPoint& store) {
  std::string out;
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    out += StripImage(store.strip(len)) + "\n";
  }
  return out;
}

inline void InsertAll(BogPoint& store, const Alphabet& a, Prompter& p,
                      std::initializer_list<std::string_view> words) {
  for (auto w : words) store.InsertWord(w, a, p);
}

}  // namespace kq::testing
