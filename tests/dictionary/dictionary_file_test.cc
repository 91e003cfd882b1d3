// Dictionary files: the coded form both ways, plain word lists, bad input, statistics.
#include "builder/dictionary/dictionary_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict_test_util.h"
#include "platform/random.h"
#include "platform/text_file.h"

namespace kq {
namespace {

using testing::B;
using testing::German;
using testing::Matches;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "dict_file_test_" + name;
}

std::string WriteRaw(const std::string& name, std::string_view bytes) {
  const std::string path = TempPath(name);
  EXPECT_TRUE(WriteFileAtomic(path, bytes));
  return path;
}

// The words a reader yields from raw file bytes (text-stream rules applied first).
std::vector<std::string> Pieces(std::string_view raw, const Alphabet& a) {
  const std::string text = FromTextStream(raw);
  DictionaryWords words(text, a);
  std::vector<std::string> out;
  std::string_view w;
  while (words.Next(&w)) out.emplace_back(w);
  return out;
}

using Words = std::vector<std::string>;

TEST(DictionaryFile, HandMadeCodedFileLoads) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(130000);
  ASSERT_TRUE(LoadDictionary(store, std::string(KQ_TEST_FIXTURES) + "/hand_coded.dic", a, p));
  EXPECT_TRUE(p.messages().empty());
  EXPECT_EQ(Matches(store, a, "?B"), (Words{B("ÄB"), "AB"}));  // newest first
  EXPECT_TRUE(store.ContainsWord("PQ", a, p));
  EXPECT_EQ(Matches(store, a, "???"), Words{"OHR"});
  EXPECT_EQ(store.WordCount(2) + store.WordCount(3), 4);
}

TEST(DictionaryFile, SavedFileListsChainsOfARandomPositionAndLoadsBack) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(20000);
  const Words inserted = {"ABC", "BCA", "CAB", "ACB", "BAC", "CBA", "AAA"};
  for (const auto& w : inserted) store.InsertWord(w, a, p);
  store.InsertWord(B("ÜBERSTÄNDIGKEITSMÖGLICHKEIT").substr(0, 25), a, p);
  store.InsertWord("ZZ", a, p);

  const std::string path = TempPath("saved.dic");
  Random random(5);
  ASSERT_TRUE(SaveDictionary(store, path, a, random, p));
  std::string raw;
  ASSERT_TRUE(ReadFileBytes(path, &raw));
  EXPECT_EQ(raw.find('\x1A'), std::string::npos);

  // Length 2 draws its position first (one filler draw per character follows for ZZ), then
  // length 3 draws its own; words of length 3 are grouped by their letter there, ascending,
  // newest first inside a group.
  Random replay(5);
  replay.Rand();
  for (int i = 0; i < 3; ++i) replay.Rand();
  const int q = replay.Rand() % 3;
  Words expected_3;
  for (char letter = 'A'; letter <= 'C'; ++letter) {
    for (auto it = inserted.rbegin(); it != inserted.rend(); ++it) {
      if ((*it)[q] == letter) expected_3.push_back(*it);
    }
  }
  Words got = Pieces(raw, a);
  ASSERT_EQ(got.size(), 9u);
  EXPECT_EQ(got[0], "ZZ");
  EXPECT_EQ(Words(got.begin() + 1, got.begin() + 8), expected_3);
  EXPECT_EQ(got[8], B("ÜBERSTÄNDIGKEITSMÖGLICHKE"));

  BogPoint back(20000);
  ASSERT_TRUE(LoadDictionary(back, path, a, p));
  for (const auto& w : got) EXPECT_TRUE(back.ContainsWord(w, a, p)) << w;
  EXPECT_EQ(back.WordCount(3), 7);
  EXPECT_TRUE(p.messages().empty());
}

TEST(DictionaryFile, RecordsNeverHoldTheEndOfFileByte) {
  // Lower-case and other bytes (as a join writes them) must survive a text-stream round trip
  // whatever filler the random source picks.
  const Alphabet a = German();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Random random(seed);
    std::string file(1, kCodedMarker);
    Words expected;
    for (int c = 1; c < 256; ++c) {
      const std::string rec{static_cast<char>(c), static_cast<char>(c)};
      AppendCodedRecord(rec, random, &file);
      expected.push_back(rec);
    }
    ASSERT_EQ(file.find('\x1A'), std::string::npos) << seed;
    EXPECT_EQ(Pieces(ToTextStream(file), a), expected) << seed;
  }
}

TEST(DictionaryFile, CodedRecordLimits) {
  const Alphabet a = German();
  Random random(1);
  std::string file(1, kCodedMarker);
  AppendCodedRecord(std::string(99, 'A'), random, &file);   // longest record taken
  AppendCodedRecord(std::string(100, 'B'), random, &file);  // too long: skipped whole
  AppendCodedRecord("OK", random, &file);
  AppendCodedRecord("X", random, &file);  // too short
  std::string cut;
  AppendCodedRecord("LAST", random, &cut);
  file += cut.substr(0, cut.size() - 3);  // no terminator, half a pair
  EXPECT_EQ(Pieces(file, a), (Words{std::string(99, 'A'), "OK"}));
  EXPECT_TRUE(Pieces("=", a).empty());
}

TEST(DictionaryFile, PlainListPieces) {
  const Alphabet a = German();
  struct Case {
    std::string raw;
    Words expected;
  };
  const std::string a98(98, 'A');
  for (const Case& c : std::vector<Case>{
           {"Haus\r\nMaus\n", {"Haus", "Maus"}},
           {"Haus", {"Haus"}},
           {"1abc\nHaus\n", {}},  // the first byte decides: a digit is no list
           {" Haus\n", {}},
           {"", {}},
           {"\x1A", {}},
           {"Haus\x1AMaus\n", {"Haus"}},
           {"Haus \t\r\nab\x01\x02\n", {"Haus ", "ab"}},
           {"X\nab\n\n", {"ab"}},
           {a98 + "BC\n", {a98, "BC"}},  // a long line comes in pieces of 98
           {a98 + "\nDE", {a98, "DE"}},
           {std::string("Ha\0us\nMaus", 10), {"Ha", "Maus"}},
       }) {
    EXPECT_EQ(Pieces(c.raw, a), c.expected) << c.raw;
  }
}

TEST(DictionaryFile, Utf8ListLoadsLikeItsCp1252Twin) {
  const Alphabet a = German();
  const std::string utf8 = "Müller\nÄrger\nStraße\n";
  const Words twin = {B("Müller"), B("Ärger"), B("Straße")};
  EXPECT_EQ(Pieces(utf8, a), twin);
  EXPECT_EQ(Pieces("\xEF\xBB\xBF" + utf8, a), twin);
  EXPECT_EQ(Pieces(B(utf8), a), twin);

  RecordingPrompter p;
  BogPoint store(20000);
  ASSERT_TRUE(LoadDictionary(store, WriteRaw("utf8.txt", utf8), a, p));
  EXPECT_TRUE(store.ContainsWord(B("MÜLLER"), a, p));
  EXPECT_TRUE(store.ContainsWord(B("STRAßE"), a, p));
  EXPECT_TRUE(p.messages().empty());
}

TEST(DictionaryFile, LoadingAddsInFileOrderAndReportsBadWords) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(20000);
  store.InsertWord("ZOO", a, p);
  const std::string path = WriteRaw("plain.txt", "Oma\r\nOh1\r\noma\r\nOpa\r\n");
  ASSERT_TRUE(LoadDictionary(store, path, a, p));
  EXPECT_EQ(Matches(store, a, "O??"), (Words{"OPA", "OMA"}));
  EXPECT_EQ(store.WordCount(3), 3);
  ASSERT_EQ(p.messages().size(), 2u);
  EXPECT_EQ(p.messages()[0].text, "1");
  EXPECT_EQ(p.messages()[0].caption, "Sprache und Alphabet passen nicht zusammen.");
  EXPECT_EQ(p.messages()[1].caption, path);
}

// The store a load builds is the store that inserting the reader's words one by one builds,
// slot for slot and chain for chain: plain lists (line ends, pieces, NULs, controls, a last
// line without its feed, UTF-8, duplicates), coded files, loads into a store that holds words
// already and must grow, and a list large enough to be filled by two threads.
TEST(DictionaryFile, LoadBuildsTheStoreThatInsertingEachWordBuilds) {
  const Alphabet a = German();
  Random random(11);
  std::string coded(1, kCodedMarker);
  for (const char* w : {"OMA", "OPA", "OMA", "AB", "ÜBER"}) AppendCodedRecord(B(w), random, &coded);
  AppendCodedRecord(std::string(100, 'X'), random, &coded);
  AppendCodedRecord("ENDE", random, &coded);
  coded.pop_back();  // the last record loses its terminator's second byte
  std::string large;
  for (int i = 0; i < 90000; ++i) {
    std::string w(2 + random.Rand() % 24, 'A');
    for (char& c : w) c = static_cast<char>('A' + random.Rand() % 26);
    large += w + (i % 3 == 0 ? "\r\n" : "\n");
    if (i % 10 == 0) large += w + "\n";
  }
  // Hostile bytes: letters, line ends, CR, NUL, spaces, high bytes, digits, and the end mark
  // near the end.
  auto noise = [&](char first) {
    std::string out(1, first);
    const std::string pool = std::string(
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZabc\n\n\r \xC4\xD6\xE4\xDF"
                                 "7") +
                             '\0';
    for (int i = 0; i < 20000; ++i) out.push_back(pool[random.Rand() % pool.size()]);
    out[19000] = '\x1A';
    return out;
  };
  struct Case {
    const char* name;
    std::string content;
    int total;
    std::vector<std::string> before;  // words the store holds before the load
  };
  const std::vector<Case> cases = {
      {"noise, plain", noise('A'), 20000, {}},
      {"noise, coded", noise(kCodedMarker), 20000, {}},
      {"no last feed", "AB\nCD", 20000, {}},
      {"one word", "AB", 20000, {}},
      {"pieces",
       "Oma\r\nOpa\r\nOma\r\nab cd\r\nx\r\n" + std::string(26, 'L') + "\n" + std::string(100, 'P') +
           "\nQ" + std::string(1, '\0') + "RS\nEnde\x07\x07\n",
       20000,
       {"OPA", "ZOO"}},
      {"utf-8", "Ärger\nöl\nÖL\nMaße\n", 20000, {}},
      {"coded", coded, 20000, {"OPA"}},
      {"large", large, 1000, {"AB", "XYZ"}},
  };
  for (const Case& c : cases) {
    RecordingPrompter p;
    const std::string path = WriteRaw("same.txt", c.content);
    BogPoint loaded(c.total);
    BogPoint inserted(c.total);
    for (const auto& w : c.before) {
      loaded.InsertWord(w, a, p);
      inserted.InsertWord(w, a, p);
    }
    ASSERT_TRUE(LoadDictionary(loaded, path, a, p)) << c.name;
    ASSERT_TRUE(
        ReadDictionaryWords(path, a, p, [&](std::string_view w) { inserted.InsertWord(w, a, p); }));
    EXPECT_EQ(testing::StoreImage(loaded), testing::StoreImage(inserted)) << c.name;
    // A second load of the same file adds nothing and changes nothing.
    ASSERT_TRUE(LoadDictionary(loaded, path, a, p));
    EXPECT_EQ(testing::StoreImage(loaded), testing::StoreImage(inserted)) << c.name;
  }
}

// Words a load drops are counted per reason and named (the first three of each); a character
// outside the alphabet shows the alphabet message once, for the first such word, and the
// summary names the languages whose alphabet reads those words.
TEST(DictionaryFile, DroppedWordsAreSummarisedOnce) {
  const Alphabet german = German();
  Alphabet english;
  RecordingPrompter quiet;
  english.SetLanguage(lang::kEnglish, quiet);
  std::string list = "Haus\n";
  for (int i = 0; i < 5; ++i) list += "Tür" + std::to_string(i) + "\n";
  list += "Bär\nSchloß\n" + std::string(30, 'W') + "\nMaus\n";
  Random random(5);
  std::string coded(1, kCodedMarker);
  AppendCodedRecord("HAUS", random, &coded);
  AppendCodedRecord(std::string(120, 'X'), random, &coded);

  struct Case {
    const char* name;
    std::string content;
    const Alphabet* alphabet;
    std::vector<std::string> messages;  // "caption|text", the path's caption written as PATH
    int words;
  };
  const std::vector<Case> cases = {
      {"digits under German",
       list,
       &german,
       {"Sprache und Alphabet passen nicht zusammen.|0",
        "PATH|6 Wörter nicht geladen.\n"
        "5 mit Zeichen außerhalb des Alphabets der Sprache 2, z. B. Tür0 (0), Tür1 (1), Tür2 (2)."
        " Keine andere Sprache hat diese Zeichen.\n"
        "1 mit mehr als 25 Buchstaben, z. B. " +
            std::string(30, 'W') + "."},
       4},
      {"umlauts under English",
       list,
       &english,
       // ü is a letter (U) in English: the digits end those words. Swedish shows Ä as itself
       // but has no ß, Spanish folds both to other letters, so German comes first.
       {"Sprache und Alphabet passen nicht zusammen.|0",
        "PATH|8 Wörter nicht geladen.\n"
        "7 mit Zeichen außerhalb des Alphabets der Sprache 10, z. B. Tür0 (0), Tür1 (1), Tür2 (2)."
        " Andere Sprachnummern und wie viele dieser Wörter ihr Alphabet hat: 2 (Deutsch): 2 von 7,"
        " 3 (Swedisch): 1 von 7, 9 (Spanisch): 2 von 7.\n"
        "1 mit mehr als 25 Buchstaben, z. B. " +
            std::string(30, 'W') + "."},
       2},
      {"long coded record",
       coded,
       &german,
       {"PATH|1 Wort nicht geladen.\n1 mit Einträgen von mehr als 99 Zeichen, z. B. " +
        std::string(99, 'X') + "."},
       1},
      {"nothing dropped", "Haus\nMaus\n", &german, {}, 2},
  };
  for (const Case& c : cases) {
    RecordingPrompter p;
    const std::string path = WriteRaw("dropped.txt", c.content);
    BogPoint store(20000);
    LoadSummary summary;
    ASSERT_TRUE(LoadDictionary(store, path, *c.alphabet, p, &summary)) << c.name;
    std::vector<std::string> shown;
    for (const auto& m : p.messages()) {
      shown.push_back((m.caption == path ? std::string("PATH") : m.caption) + "|" + m.text);
    }
    EXPECT_EQ(shown, c.messages) << c.name;
    EXPECT_EQ(LoadSummaryText(summary, c.alphabet->language()),
              c.messages.empty() ? std::string() : c.messages.back().substr(5))
        << c.name;
    int words = 0;
    for (int len = kMinWordLength; len <= kMaxWordLength; ++len) words += store.WordCount(len);
    EXPECT_EQ(words, c.words) << c.name;
  }
}

TEST(DictionaryFile, EmptyStoreAndEmptyFiles) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint empty(130000);
  const std::string path = TempPath("empty.dic");
  Random random(1);
  ASSERT_TRUE(SaveDictionary(empty, path, a, random, p));
  std::string raw;
  ASSERT_TRUE(ReadFileBytes(path, &raw));
  EXPECT_EQ(raw, "=");

  for (const std::string& content : {std::string("="), std::string(), std::string("\x1A")}) {
    BogPoint store(20000);
    EXPECT_TRUE(LoadDictionary(store, WriteRaw("e.dic", content), a, p));
    EXPECT_EQ(store.WordCount(2) + store.WordCount(3), 0);
  }
  EXPECT_TRUE(p.messages().empty());
}

TEST(DictionaryFile, UnreadableAndUnwritablePaths) {
  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(20000);
  const std::string missing = TempPath("no/such/file.dic");
  EXPECT_FALSE(LoadDictionary(store, missing, a, p));
  EXPECT_FALSE(LoadDictionary(store, ::testing::TempDir(), a, p));  // a folder
  Random random(1);
  EXPECT_FALSE(SaveDictionary(store, missing, a, random, p));
  ASSERT_EQ(p.messages().size(), 3u);
  EXPECT_EQ(p.messages()[0].text, "Fehler im Öffnen der Datei für das Einlesen des Wörterbuches");
  EXPECT_EQ(p.messages()[0].caption, missing);
  EXPECT_EQ(p.messages()[2].text, "Fehler im Öffnen der Datei für das Speichern des Wörterbuches");
  EXPECT_EQ(p.messages()[2].caption, missing);
}

TEST(DictionaryFile, StatisticsText) {
  const std::string text = DictionaryStatistics(BogPoint(130000));
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "02: 00000 (00400/0050)  |  03: 00000 (01300/0100)\n");
  EXPECT_EQ(text.substr(text.rfind('\n') + 1),
            "INSGESAMT:  Wörter: 0  Platz abgesetzt für  126811");
  EXPECT_NE(text.find("\n24: 00000 (00650/0100)  |  25: 00000 (00650/0100)\nINSGESAMT"),
            std::string::npos);

  const Alphabet a = German();
  RecordingPrompter p;
  BogPoint store(20000);
  store.InsertWord("AB", a, p);
  store.InsertWord("ABC", a, p);
  const std::string filled = DictionaryStatistics(store);
  EXPECT_EQ(filled.substr(0, filled.find('\n')),
            "02: 00001 (00400/0050)  |  03: 00001 (00200/0100)");
  EXPECT_NE(filled.find("INSGESAMT:  Wörter: 2  "), std::string::npos);
}

}  // namespace
}  // namespace kq
