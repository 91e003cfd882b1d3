// Word store: capacities, insertion and removal rules, lookups, enumeration order and limits.
#include "builder/dictionary/bog_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builder/dictionary/dictionary_file.h"
#include "dict_test_util.h"
#include "platform/random.h"

namespace kq {
namespace {

using testing::B;
using testing::German;
using testing::InsertAll;
using testing::Matches;

// Caption of the message shown when a word holds a character outside the alphabet.
constexpr char kAlphabetMismatch[] = "Sprache und Alphabet passen nicht zusammen.";

// Turns a display pattern into store codes; the code-level lookups below take codes, not display
// letters.
std::string Codes(const Alphabet& a, std::string_view pattern) {
  return a.PatternToCodes(pattern);
}
// Views the string's bytes as codes. The pointer is valid only while the string lives, which is
// why temporaries are passed within the same full expression.
const uint8_t* U(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

// Each case gives a total word budget and a length, together with the capacity and growth step the
// store derives for that length. Capacities scale with the budget: for length 7, a total of 130000
// gives 14444 and a total of 2000000 gives 222222.
TEST(BogPointCapacity, TableOfTotals) {
  struct Case {
    int total, len, capacity, increment;
  };
  for (const Case& c : std::vector<Case>{{130000, 2, 400, 50},
                                         {20000, 2, 400, 50},
                                         {130000, 3, 1300, 100},
                                         {130000, 7, 14444, 1000},
                                         {130000, 17, 3900, 500},
                                         {130000, 19, 2222, 250},
                                         {130000, 20, 1300, 100},
                                         {130000, 25, 650, 100},
                                         {2000000, 7, 222222, 1000},
                                         {110000, 10, 10341, 1000}}) {
    BogPoint store(c.total);
    EXPECT_EQ(store.Capacity(c.len), c.capacity) << c.total << " " << c.len;
    EXPECT_EQ(store.Increment(c.len), c.increment) << c.len;
  }
  BogPoint store(130000);
  // Summing over every length from 0 shows that the per-length capacities add up to 126811, below
  // the total of 130000, and that length 1 gets no room.
  int sum = 0;
  for (int len = 0; len <= kMaxWordLength; ++len) sum += store.Capacity(len);
  EXPECT_EQ(sum, 126811);
  EXPECT_EQ(store.Capacity(1), 0);
}

// With the largest int as total, each length's capacity plus two, times the length, still fits in
// kMaxStripCells, and the store still inserts and finds a word.
TEST(BogPointCapacity, HugeTotalStaysWithinLinkRange) {
  BogPoint store(2147483647);
  for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
    EXPECT_LE(static_cast<long long>(store.Capacity(len) + 2) * len, kMaxStripCells) << len;
  }
  RecordingPrompter p;
  const Alphabet a = German();
  store.InsertWord("Quelle", a, p);
  // Lookup ignores case: the word was inserted as Quelle.
  EXPECT_TRUE(store.ContainsWord("QUELLE", a, p));
}

TEST(BogPointInsert, WordRules) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(130000);

  // Inserting ignores case and refuses duplicates, so AB after ab leaves one word.
  store.InsertWord("ab", a, p);
  store.InsertWord("AB", a, p);
  EXPECT_EQ(store.WordCount(2), 1);
  EXPECT_TRUE(store.ContainsWord("Ab", a, p));

  store.InsertWord("XY ZW", a, p);  // cut at the space
  EXPECT_TRUE(store.ContainsWord("XY", a, p));
  EXPECT_EQ(store.WordCount(5), 0);

  // Ü is a letter of its own, so MULLER does not match MÜLLER.
  store.InsertWord(B("müller"), a, p);
  EXPECT_TRUE(store.ContainsWord(B("MÜLLER"), a, p));
  EXPECT_FALSE(store.ContainsWord("MULLER", a, p));

  // Too short or too long: nothing stored, and "contained" as far as callers can tell.
  const std::string long_word(26, 'A');
  store.InsertWord("A", a, p);
  store.InsertWord(long_word, a, p);
  EXPECT_EQ(store.WordCount(1), 0);
  // ContainsWord reports true for lengths the store never holds, and neither insert nor lookup
  // shows a message for them.
  EXPECT_TRUE(store.ContainsWord("A", a, p));
  EXPECT_TRUE(store.ContainsWord(long_word, a, p));
  EXPECT_TRUE(p.messages().empty());

  // A character outside the alphabet: the message, nothing stored; the test says present.
  store.InsertWord("HA1S", a, p);
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].caption, kAlphabetMismatch);
  EXPECT_EQ(store.WordCount(4), 0);
  // Looking up the same bad word reports the mismatch again, so the second message comes from
  // ContainsWord.
  EXPECT_TRUE(store.ContainsWord("HA1S", a, p));
  EXPECT_EQ(p.messages().size(), 2u);
}

// Stores the 676 two-letter words AA to ZZ in a strip whose capacity starts at 400 and grows by
// 50. 650 is still too small, so it takes six steps to reach 700.
TEST(BogPointInsert, StripGrowsByIncrementAndKeepsEveryWord) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(20000);
  std::vector<std::string> words;
  for (char x = 'A'; x <= 'Z'; ++x) {
    for (char y = 'A'; y <= 'Z'; ++y) words.push_back(std::string{x, y});
  }
  for (const auto& w : words) store.InsertWord(w, a, p);
  EXPECT_EQ(store.WordCount(2), 676);
  EXPECT_EQ(store.Capacity(2), 700);  // 400 + 6 * 50
  for (const auto& w : words) EXPECT_TRUE(store.ContainsWord(w, a, p)) << w;
  // The very first word is still on all its chains.
  int seen_aa = 0;
  // Position 1, letter code 1 is the chain of all words whose second letter is A. Plain capitals
  // have codes equal to their ASCII bytes here, so AA is checked byte by byte.
  store.ForEachInChain(2, 1, 1, [&](const uint8_t* codes, int) {
    if (codes[0] == 'A' && codes[1] == 'A') ++seen_aa;
    return Receive::kContinue;
  });
  EXPECT_EQ(seen_aa, 1);
  // The words with A at position 0 are AA to AZ, 26 of them.
  EXPECT_EQ(store.ChainCount(2, 0, 1), 26);
  EXPECT_TRUE(p.messages().empty());
}

TEST(BogPointInsert, GrowthStopsAtTheLinkLimit) {
  RecordingPrompter p;
  // A 25-letter strip is asked for far more words than the link range allows, so its capacity is
  // cut to kMaxStripCells / 25 minus two.
  Ordstribe strip(25, 1 << 30, 100);
  ASSERT_EQ(strip.capacity(), static_cast<int>(kMaxStripCells / 25) - 2);
  // Distinct words (Add takes only words not yet stored): the last four letters count up.
  std::string word(25, 'E');
  // Each call writes n in base 32 into the last four letters, least significant digit last, as the
  // byte 0x40 plus the digit, then raises n. For example, n = 0 gives @@@@ and n = 33 gives @@AA.
  auto next_word = [&word, n = 0]() mutable {
    for (int k = 0, v = n++; k < 4; ++k, v /= 32) word[24 - k] = static_cast<char>(0x40 + v % 32);
    return U(word);
  };
  for (int i = 0; i < strip.capacity(); ++i) ASSERT_TRUE(strip.Add(next_word(), p));
  EXPECT_TRUE(p.messages().empty());

  // One word past capacity makes Add fail with a single fatal error message, and the count stays
  // at capacity.
  EXPECT_FALSE(strip.Add(next_word(), p));
  ASSERT_EQ(p.messages().size(), 1u);
  EXPECT_EQ(p.messages()[0].text,
            "Nicht genug memory/ Das Programm kann nicht mehrere Wörter lesen");
  EXPECT_EQ(p.messages()[0].caption, "FATAL ERROR");
  EXPECT_EQ(p.messages()[0].icon, MsgIcon::kError);
  EXPECT_EQ(strip.word_count(), strip.capacity());
  // Every word starts with E, code 5, so the chain for position 0, letter 5 holds all of them.
  EXPECT_EQ(strip.chain(0, 5).count, strip.capacity());
}

TEST(BogPointInsert, ReservedRoomChangesNothingTheStripReports) {
  // The same words, some twice, into a strip with room reserved and one without: capacity
  // grows by the increment word by word in both, and cells and chains end up equal. Reserving
  // again in the middle (room for fewer words than come) and after some words are stored
  // moves the cells once more without changing them.
  RecordingPrompter p;
  Ordstribe plain(4, 10, 5);
  Ordstribe reserved(4, 10, 5);
  // Room for 150 words is reserved before any insert.
  ASSERT_TRUE(reserved.Reserve(150));
  Random random(3);
  std::vector<std::string> words;
  for (int i = 0; i < 400; ++i) {
    std::string w(4, 'A');
    // Only the letters A to F are used, so there are at most 1296 distinct words and the 400 draws
    // repeat some. Insert returns true for a repeat as well, as the assertion on every call shows.
    for (char& c : w) c = static_cast<char>(0x41 + random.Rand() % 6);
    words.push_back(w);
  }
  for (size_t i = 0; i < words.size(); ++i) {
    // Halfway through, room is reserved for only 30 words while 200 more still come, so the strip
    // must grow past the reservation.
    if (i == 200) {
      ASSERT_TRUE(reserved.Reserve(30));
    }
    ASSERT_TRUE(plain.Insert(U(words[i]), p));
    ASSERT_TRUE(reserved.Insert(U(words[i]), p));
    // After every insert, the reported capacity follows the increment, not the reservation.
    ASSERT_EQ(reserved.capacity(), plain.capacity()) << i;
  }
  EXPECT_GT(plain.capacity(), 10);
  EXPECT_LT(plain.word_count(), 400);  // duplicates were refused
  EXPECT_EQ(testing::StripImage(reserved), testing::StripImage(plain));
  for (const auto& w : words) EXPECT_TRUE(reserved.Contains(U(w)));
  EXPECT_TRUE(p.messages().empty());
}

// After HAUS is removed and BAUM inserted, three words remain, but BAUM takes a new slot.
// next_slot is 5 because slot 0 is unused and slots 1 to 4 have all been handed out.
TEST(BogPointRemove, FreedSlotIsNeverReused) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(130000);
  InsertAll(store, a, p, {"HAUS", "MAUS", "LAUS"});
  store.RemoveWord("HAUS", a, p);
  store.InsertWord("BAUM", a, p);
  EXPECT_FALSE(store.ContainsWord("HAUS", a, p));
  for (const char* w : {"MAUS", "LAUS", "BAUM"}) EXPECT_TRUE(store.ContainsWord(w, a, p)) << w;
  EXPECT_EQ(store.WordCount(4), 3);
  EXPECT_EQ(store.strip(4).next_slot(), 5);  // slot 0 unused, four slots taken
  EXPECT_EQ(Matches(store, a, "?AU?"), (std::vector<std::string>{"BAUM", "LAUS", "MAUS"}));
  EXPECT_TRUE(p.messages().empty());

  // Removing from the middle and the end of chains.
  store.RemoveWord("LAUS", a, p);
  store.RemoveWord("MAUS", a, p);
  EXPECT_EQ(Matches(store, a, "?AU?"), std::vector<std::string>{"BAUM"});
  EXPECT_EQ(store.ChainCount(4, 1, 1), 1);
}

// Removing a word that is not stored shows one message per chain walked, each with the word as
// caption, and the count stays at 1.
TEST(BogPointRemove, MissingWordReportsEachChainAndKeepsTheCount) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(130000);
  store.InsertWord("AB", a, p);
  store.RemoveWord("AC", a, p);  // A's chain lacks it, C's chain is empty
  ASSERT_EQ(p.messages().size(), 2u);
  for (const auto& m : p.messages()) {
    EXPECT_EQ(m.text, "Mislungener Versuch  zu löschen");
    EXPECT_EQ(m.caption, "AC");
  }
  EXPECT_EQ(store.WordCount(2), 1);
  EXPECT_TRUE(store.ContainsWord("AB", a, p));
}

// Brute-force answers for one strip. `held` lists its words (codes) in the order they were
// stored; every chain lists its members newest first, so a pattern with a fixed letter yields
// its matches newest first whichever chain the store walks, and an open pattern groups them
// by their letter at the rotated position.
struct Reference {
  // Word length of the strip this reference mirrors.
  int len;
  std::vector<std::string> held;

  // Callers erase only words that are in held, so the find always succeeds.
  void Erase(const std::string& w) { held.erase(std::find(held.begin(), held.end(), w)); }

  std::vector<std::string> Enumerate(const std::string& pattern, const LetterSet* sets,
                                     uint32_t rotation, bool raise_first) const {
    // Fixed positions must be equal. Open positions are checked against the set bit of the word's
    // letter code, but only when sets are given.
    auto fits = [&](const std::string& w) {
      for (int i = 0; i < len; ++i) {
        if (pattern[i] != ' ' ? pattern[i] != w[i] : sets && !((sets[i] >> (w[i] & 31)) & 1))
          return false;
      }
      return true;
    };
    std::vector<std::string> out;
    // A pattern with any fixed letter lists its matches newest first in one pass.
    if (pattern.find_first_not_of(' ') != std::string::npos) {
      for (auto w = held.rbegin(); w != held.rend(); ++w) {
        if (fits(*w)) out.push_back(*w);
      }
      return out;
    }
    // For an open pattern, the position is the rotation, raised by one when raise_first is set,
    // modulo the length. The first letter is the rotation plus two, modulo kLetterCount. For
    // example, rotation 12 and length 5 give position 2 and letter 14.
    const int q = static_cast<int>((rotation + (raise_first ? 1 : 0)) % len);
    const int start = static_cast<int>((rotation + 2) % kLetterCount);
    // Letters run upwards from the start letter and wrap round; within each letter, words come
    // newest first.
    for (int k = 0; k < kLetterCount; ++k) {
      for (auto w = held.rbegin(); w != held.rend(); ++w) {
        if (((*w)[q] & 31) == (start + k) % kLetterCount && fits(*w)) out.push_back(*w);
      }
    }
    return out;
  }
};

// Copies len codes into a string for comparison.
std::string Str(const uint8_t* codes, int len) {
  return std::string(reinterpret_cast<const char*>(codes), len);
}

// Every lookup on every pattern against the reference: MatchExists, LettersAt at each position,
// and both enumerations in order (the sets of pattern k are sets[k * len ...]).
void ExpectLookupsAgree(const BogPoint& store, const Reference& ref,
                        const std::vector<std::string>& patterns,
                        const std::vector<LetterSet>& sets) {
  const int len = ref.len;
  // The store's count must match the reference before any lookup.
  ASSERT_EQ(store.WordCount(len), static_cast<int>(ref.held.size()));
  for (size_t k = 0; k < patterns.size(); ++k) {
    const std::string& pattern = patterns[k];
    const LetterSet* pattern_sets = &sets[k * len];
    // The rotation differs for each pattern, so open patterns are walked from many positions and
    // start letters.
    const uint32_t rotation = static_cast<uint32_t>(k);
    const auto expected = ref.Enumerate(pattern, nullptr, rotation, false);
    std::vector<std::string> got;
    // A copy is used because the enumeration may advance the counter; it is reset before the
    // second walk.
    uint32_t r = rotation;
    store.ForEachMatchCodes(len, U(pattern), r, [&](const uint8_t* codes, int n) {
      got.push_back(Str(codes, n));
      return Receive::kContinue;
    });
    EXPECT_EQ(got, expected) << "'" << pattern << "'";
    got.clear();
    r = rotation;
    store.ForEachMatchInSetsCodes(len, U(pattern), pattern_sets, r,
                                  [&](const uint8_t* codes, int n) {
                                    got.push_back(Str(codes, n));
                                    return Receive::kContinue;
                                  });
    // The in-sets enumeration must match the reference with raise_first set.
    EXPECT_EQ(got, ref.Enumerate(pattern, pattern_sets, rotation, true)) << "'" << pattern << "'";

    // MatchExists must be true exactly when the plain enumeration finds a word.
    EXPECT_EQ(store.MatchExists(len, U(pattern)), !expected.empty()) << "'" << pattern << "'";
    // At each position, a fixed letter yields only itself in letters, even when nothing matches.
    // An open position yields the union of the letters found there over all matches. The return
    // value tells whether any match exists.
    for (int asked = 0; asked < len; ++asked) {
      CrossingQuery q{};
      // q is zero-initialised, so the len copied characters are followed by zeros.
      pattern.copy(q.pattern, len);
      q.asked = asked;
      q.letter = pattern[asked];
      q.length = len;
      LetterSet want = 0;
      if (pattern[asked] != ' ') {
        want = LetterSet{1} << (pattern[asked] & 31);
      } else {
        for (const auto& w : expected) want |= LetterSet{1} << (w[asked] & 31);
      }
      EXPECT_EQ(store.LettersAt(len, q), !expected.empty()) << "'" << pattern << "' " << asked;
      EXPECT_EQ(q.letters, want) << "'" << pattern << "' " << asked;
    }
  }
}

// Makes 3000 random edits on three-letter words over A to D, 64 possible words. A stored word that
// is drawn is removed one time in three; every other draw inserts. Repeats are refused by the
// store and skipped in the reference.
TEST(BogPointRemove, LookupsStayExactUnderRandomEdits) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(20000);
  Random r(7);
  Reference ref{3, {}};
  for (int step = 0; step < 3000; ++step) {
    std::string w;
    for (int i = 0; i < 3; ++i) w.push_back(static_cast<char>('A' + r.Rand() % 4));
    const bool held = std::find(ref.held.begin(), ref.held.end(), w) != ref.held.end();
    if (r.Rand() % 3 == 0 && held) {
      store.RemoveWord(w, a, p);
      ref.Erase(w);
    } else {
      store.InsertWord(w, a, p);
      if (!held) ref.held.push_back(w);
    }
  }
  EXPECT_TRUE(p.messages().empty());
  // Each chain for each position and letter must hold only stored words with that letter there,
  // and its walk length must equal ChainCount.
  for (int pos = 0; pos < 3; ++pos) {
    for (int letter = 0; letter < kLetterCount; ++letter) {
      int walked = 0;
      store.ForEachInChain(3, pos, letter, [&](const uint8_t* codes, int) {
        EXPECT_EQ(codes[pos] & 31, letter);
        EXPECT_NE(std::find(ref.held.begin(), ref.held.end(), Str(codes, 3)), ref.held.end());
        ++walked;
        return Receive::kContinue;
      });
      EXPECT_EQ(walked, store.ChainCount(3, pos, letter)) << pos << " " << letter;
    }
  }
  // Every pattern over " ABCD"; each open position's set leaves out one of the four letters.
  std::vector<std::string> patterns;
  std::vector<LetterSet> sets;
  const std::string choices = " ABCD";
  for (char x : choices) {
    for (char y : choices) {
      for (char z : choices) {
        patterns.push_back({x, y, z});
        for (int j = 0; j < 3; ++j) {
          // The bit 1 + (count + j) mod 4 is one of the codes 1 to 4, that is, A to D. For the
          // first pattern, with count 1, positions 0, 1 and 2 leave out B, C and D.
          sets.push_back(kAllLetters & ~(LetterSet{1} << (1 + (patterns.size() + j) % 4)));
        }
      }
    }
  }
  // Checked once on the edited index and again after RefreshLetterIndex.
  ExpectLookupsAgree(store, ref, patterns, sets);
  store.RefreshLetterIndex();
  ExpectLookupsAgree(store, ref, patterns, sets);
}

// After ABC is removed, no lookup may still see its C at position 2 or an A together with a C.
TEST(BogPointRemove, RemovedWordLeavesNoLetterBehind) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(20000);
  InsertAll(store, a, p, {"ABC", "ABD", "XBC"});
  store.RemoveWord("ABC", a, p);
  auto letters = [&](const char* pattern, int asked) {
    CrossingQuery q{};
    std::snprintf(q.pattern, sizeof q.pattern, "%s", pattern);
    q.asked = asked;
    q.letter = ' ';
    q.length = 3;
    store.LettersAt(3, q);
    return q.letters;
  };
  // Code 4, the D of ABD, the only word left that starts with A.
  const LetterSet d = LetterSet{1} << 4;
  // The first pass runs on the edited index, the second after the refresh.
  for (int refreshed = 0; refreshed < 2; ++refreshed) {
    EXPECT_EQ(letters("A  ", 2), d) << refreshed;
    EXPECT_EQ(letters("AB ", 2), d) << refreshed;
    EXPECT_FALSE(store.MatchExists(3, U(std::string("A C")))) << refreshed;
    EXPECT_TRUE(store.MatchExists(3, U(std::string("X C")))) << refreshed;
    store.RefreshLetterIndex();
  }
}

// The bundled small dictionary, loaded word by word in file order: the lookups answer as the
// reference on patterns cut from its words (1 to 4 letters kept, half of them mixing letters
// of two words, so many fixed pairs occur in no word), before and after removing every third
// word of a strip.
TEST(BogPointLookupOrder, RealDictionaryAgreesWithTheReference) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(20000);
  std::vector<Reference> refs;
  for (int len = 0; len <= kMaxWordLength; ++len) refs.push_back(Reference{len, {}});
  // KQ_SOURCE_DATA_DIR is a build-time macro naming the source data folder.
  ASSERT_TRUE(ReadDictionaryWords(std::string(KQ_SOURCE_DATA_DIR) + "/Mini.dic", a, p,
                                  [&](std::string_view word) {
                                    const std::string codes = a.ToCodes(word, p);
                                    const int len = static_cast<int>(codes.size());
                                    // Words outside the stored lengths are skipped, and repeats
                                    // are not inserted twice, so each reference holds exactly its
                                    // strip's words in insertion order.
                                    if (len < kMinWordLength || len > kMaxWordLength) return;
                                    if (store.ContainsWord(word, a, p)) return;
                                    store.InsertWord(word, a, p);
                                    refs[len].held.push_back(codes);
                                  }));
  ASSERT_TRUE(p.messages().empty());
  Random r(11);
  // Combines three Rand calls, shifted against each other, into one 32-bit value.
  auto rand32 = [&r] {
    return static_cast<uint32_t>(r.Rand()) << 17 ^ static_cast<uint32_t>(r.Rand()) << 2 ^
           static_cast<uint32_t>(r.Rand());
  };
  // Each chosen length needs over 300 words in the file.
  for (int len : {3, 4, 9, 12}) {
    Reference& ref = refs[len];
    ASSERT_GT(ref.held.size(), 300u) << len;
    std::vector<std::string> patterns;
    std::vector<LetterSet> sets;
    for (int k = 0; k < 200; ++k) {
      const std::string& w1 = ref.held[(r.Rand() * 32768u + r.Rand()) % ref.held.size()];
      const std::string& w2 = ref.held[(r.Rand() * 32768u + r.Rand()) % ref.held.size()];
      std::string pattern(len, ' ');
      // Between 1 and 4 positions are fixed, cycling with k and capped by the length; for example,
      // k = 5 with length 9 gives 2.
      const int fixed = 1 + k % std::min(4, len);
      for (int kept = 0; kept < fixed;) {
        const int pos = r.Rand() % len;
        // A position that is already fixed is drawn again, so exactly the chosen number of
        // distinct positions get letters.
        if (pattern[pos] != ' ') continue;
        // For odd k, every second kept letter comes from w2, which mixes two words.
        pattern[pos] = (k % 2 && kept % 2) ? w2[pos] : w1[pos];
        ++kept;
      }
      patterns.push_back(pattern);
      for (int j = 0; j < len; ++j) {
        sets.push_back(rand32() | rand32());  // about three letters in four
      }
    }
    // A fully open pattern is added last, with every position's set leaving out code 5, E.
    patterns.push_back(std::string(len, ' '));
    sets.insert(sets.end(), len, kAllLetters & ~(LetterSet{1} << 5));
    SCOPED_TRACE(len);
    ExpectLookupsAgree(store, ref, patterns, sets);

    // A copy is needed because Erase changes held while every third word is removed.
    const std::vector<std::string> before = ref.held;
    for (size_t k = 0; k < before.size(); k += 3) {
      // RemoveWord takes the display form, so the codes are turned back by ToDisplay.
      store.RemoveWord(a.ToDisplay(before[k]), a, p);
      ref.Erase(before[k]);
    }
    ASSERT_TRUE(p.messages().empty());
    ExpectLookupsAgree(store, ref, patterns, sets);
    store.RefreshLetterIndex();
    ExpectLookupsAgree(store, ref, patterns, sets);
  }
}

// Six four-letter words, inserted in order, with HAUS the oldest and BAUM the newest.
class BogPointLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    InsertAll(store_, a_, p_, {"HAUS", "MAUS", "LAUS", "HAND", "HUND", "BAUM"});
  }
  const Alphabet a_ = German();
  RecordingPrompter p_;
  BogPoint store_{130000};
};

TEST_F(BogPointLookup, MatchExists) {
  struct Case {
    const char* pattern;
    bool expected;
  };
  // Spaces are open positions. HUNS fits no word even though each of its letters fits some word at
  // that position.
  for (const Case& c : std::vector<Case>{{"    ", true},
                                         {"H   ", true},
                                         {"Q   ", false},
                                         {"H  S", true},
                                         {"H  M", false},
                                         {" AUM", true},
                                         {"HUNS", false},
                                         {"HUND", true}}) {
    EXPECT_EQ(store_.MatchExists(4, U(Codes(a_, c.pattern))), c.expected) << c.pattern;
  }
  // No five-letter words are stored, and length 1 is never held.
  EXPECT_FALSE(store_.MatchExists(5, U(Codes(a_, "     "))));
  EXPECT_FALSE(store_.MatchExists(1, U(Codes(a_, "A"))));
}

TEST_F(BogPointLookup, LettersAt) {
  struct Case {
    const char* pattern;
    int asked;
    const char* letters;  // expected set, as display letters
    bool expected;
  };
  // For an open asked position, letters are those of all matches. For a fixed one, letters is that
  // letter alone, as with Q  S and HAUX, even though the call returns false.
  for (const Case& c : std::vector<Case>{{"    ", 1, "AU", true},
                                         {"H   ", 1, "AU", true},
                                         {"Q   ", 1, "", false},
                                         {"H  D", 1, "AU", true},
                                         {" AUS", 0, "HML", true},
                                         {"Q  S", 0, "Q", false},
                                         {" Q S", 0, "", false},
                                         {"HAUS", 0, "H", true},
                                         {"HAUX", 0, "H", false}}) {
    CrossingQuery q{};
    const std::string codes = Codes(a_, c.pattern);
    // snprintf copies the codes with a terminating zero.
    std::snprintf(q.pattern, sizeof q.pattern, "%s", codes.c_str());
    q.asked = c.asked;
    // letter repeats the pattern's character at the asked position.
    q.letter = q.pattern[c.asked];
    q.length = 4;
    q.letters = 0;
    LetterSet expected = 0;
    // Display letters become bits through the low five bits of their codes.
    for (const char* l = c.letters; *l; ++l) expected |= LetterSet{1} << (a_.Code(*l) & 31);
    EXPECT_EQ(store_.LettersAt(4, q), c.expected) << c.pattern;
    EXPECT_EQ(q.letters, expected) << c.pattern;
  }
  CrossingQuery empty{};
  std::snprintf(empty.pattern, sizeof empty.pattern, "     ");
  empty.asked = 2;
  empty.letter = ' ';
  // No five-letter word exists, so the call fails and letters stays 0.
  EXPECT_FALSE(store_.LettersAt(5, empty));
  EXPECT_EQ(empty.letters, 0u);
}

TEST_F(BogPointLookup, FixedPatternsComeNewestFirst) {
  // Both ? and . are open positions in Matches, as the results show, and matches come newest
  // first.
  EXPECT_EQ(Matches(store_, a_, "?AU?"),
            (std::vector<std::string>{"BAUM", "LAUS", "MAUS", "HAUS"}));
  EXPECT_EQ(Matches(store_, a_, "H..."), (std::vector<std::string>{"HUND", "HAND", "HAUS"}));
  EXPECT_EQ(Matches(store_, a_, "H?ND"), (std::vector<std::string>{"HUND", "HAND"}));
  EXPECT_TRUE(Matches(store_, a_, "H1??").empty());  // a non-letter fixes nothing that matches
  EXPECT_TRUE(Matches(store_, a_, "H").empty());

  // Returning kStop ends the walk after the first match.
  int seen = 0;
  uint32_t rotation = kInitialRotation;
  store_.ForEachMatch("?AU?", a_, rotation, [&](const uint8_t*, int) {
    ++seen;
    return Receive::kStop;
  });
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(rotation, kInitialRotation);  // a fixed letter leaves the rotation alone
}

// Five 5-letter words whose letters at positions 2 and 3 order them differently.
class BogPointRotation : public ::testing::Test {
 protected:
  // At position 2 the letters are A, N, O, M, N, and at position 3 they are O, A, N, M, N, from
  // oldest to newest.
  void SetUp() override {
    InsertAll(store_, a_, p_, {"XXAOX", "XXNAX", "XXONX", "XXMMX", "XXNNX"});
  }
  std::vector<std::string> InSets(std::string_view pattern, const LetterSet* sets,
                                  uint32_t& rotation) {
    std::vector<std::string> out;
    store_.ForEachMatchInSets(pattern, sets, a_, rotation, [&](const uint8_t* codes, int len) {
      out.push_back(testing::Shown(a_, codes, len));
      return Receive::kContinue;
    });
    return out;
  }
  const Alphabet a_ = German();
  RecordingPrompter p_;
  BogPoint store_{130000};
};

TEST_F(BogPointRotation, OpenPatternWalksPositionAndLetterFromTheCounter) {
  // Position 12 mod 5 = 2, letters from 14 (N) upwards, wrapping to A and M.
  uint32_t rotation = kInitialRotation;
  EXPECT_EQ(Matches(store_, a_, "?????", rotation),
            (std::vector<std::string>{"XXNNX", "XXNAX", "XXONX", "XXAOX", "XXMMX"}));
  // Each open-pattern enumeration advances the counter by two, here from 12 to 14.
  EXPECT_EQ(rotation, 14u);
  // Next: position 14 mod 5 = 4, where every word has X: newest first.
  EXPECT_EQ(Matches(store_, a_, ". . .", rotation),
            (std::vector<std::string>{"XXNNX", "XXMMX", "XXONX", "XXNAX", "XXAOX"}));
  EXPECT_EQ(rotation, 16u);
}

TEST_F(BogPointRotation, InSetsRaisesTheCounterFirst) {
  const LetterSet all[5] = {kAllLetters, kAllLetters, kAllLetters, kAllLetters, kAllLetters};
  // Position 13 mod 5 = 3, letters from 14.
  uint32_t rotation = kInitialRotation;
  // At position 3, starting from N: XXNNX (newest) then XXONX, then O gives XXAOX, and after
  // wrapping, A gives XXNAX and M gives XXMMX.
  EXPECT_EQ(InSets("?????", all, rotation),
            (std::vector<std::string>{"XXNNX", "XXONX", "XXAOX", "XXNAX", "XXMMX"}));
  EXPECT_EQ(rotation, 14u);
}

TEST_F(BogPointRotation, SetsRestrictOnlyOpenPositions) {
  const LetterSet n_at_2 = LetterSet{1} << 14;
  const LetterSet a_only = LetterSet{1} << 1;
  LetterSet sets[5] = {kAllLetters, kAllLetters, n_at_2, kAllLetters, kAllLetters};
  uint32_t rotation = kInitialRotation;
  // Only words with N at position 2 pass, newest first.
  EXPECT_EQ(InSets("?????", sets, rotation), (std::vector<std::string>{"XXNNX", "XXNAX"}));
  // A fixed position ignores its set; the open one at 3 is restricted.
  LetterSet sets2[5] = {0, 0, 0, a_only, kAllLetters};
  EXPECT_EQ(InSets("XXN??", sets2, rotation), std::vector<std::string>{"XXNAX"});
  // The fixed pattern in the second call left the counter at 14.
  EXPECT_EQ(rotation, 14u);
}

}  // namespace
}  // namespace kq
