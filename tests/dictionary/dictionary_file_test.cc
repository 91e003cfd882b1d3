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
  EXPECT_EQ(filled.substr(0, filled.find('\n')), "02: 00001 (00400/0050)  |  03: 00001 (00200/0100)");
  EXPECT_NE(filled.find("INSGESAMT:  Wörter: 2  "), std::string::npos);
}

}  // namespace
}  // namespace kq
