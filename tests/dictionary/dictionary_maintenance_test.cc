// Dictionary maintenance: extension rules, load/add/subtract/join/save, the edit dialog's
// buttons, grep.
#include "builder/dictionary/dictionary_maintenance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "builder/dictionary/dictionary_file.h"
#include "dict_test_util.h"
#include "platform/text_file.h"

namespace kq {
namespace {

using testing::B;
using testing::German;
using testing::Matches;
using Words = std::vector<std::string>;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "dict_maint_test_" + name;
}

std::string WriteList(const std::string& name, std::string_view text) {
  const std::string path = TempPath(name);
  EXPECT_TRUE(WriteFileAtomic(path, text));
  return path;
}

class Maintenance : public ::testing::Test {
 protected:
  std::unique_ptr<BogPoint> Store(std::initializer_list<std::string_view> words) {
    auto s = std::make_unique<BogPoint>(20000);
    testing::InsertAll(*s, a_, p_, words);
    return s;
  }
  const Alphabet a_ = German();
  RecordingPrompter p_;
  Random random_{1};
};

TEST(MaintenanceRules, Extensions) {
  struct Case {
    const char* path;
    bool load, save;
  };
  for (const Case& c : std::vector<Case>{{"a.txt", true, false},
                                         {"A.TXT", true, false},
                                         {"a.dic", true, true},
                                         {"dir/a.DIC", true, true},
                                         {"a.Dic", false, false},
                                         {"words.lst", false, false},
                                         {"noext", false, false},
                                         {"dir.dic/file", false, false},
                                         {"a.dic.bak", false, false}}) {
    EXPECT_EQ(IsLoadExtension(c.path), c.load) << c.path;
    EXPECT_EQ(IsSaveExtension(c.path), c.save) << c.path;
  }
}

TEST(MaintenanceRules, NewVocabularyTotal) {
  EXPECT_EQ(NewVocabularyTotal(0), 20000);
  EXPECT_EQ(NewVocabularyTotal(50000), 20000);
  EXPECT_EQ(NewVocabularyTotal(1000000), 200000);
  EXPECT_EQ(NewVocabularyTotal(1000004), 200000);
  EXPECT_EQ(NewVocabularyTotal(1LL << 40), INT_MAX);
}

TEST_F(Maintenance, LoadNewVocabularyReplacesTheStore) {
  auto store = Store({"ALT"});
  std::string big;
  while (big.size() < 1000000) big += "Haus\nMaus\n";
  big.resize(1000000);
  ASSERT_TRUE(LoadNewVocabulary(store, WriteList("big.txt", big), a_, p_));
  EXPECT_EQ(store->Capacity(7), 13 * 200000 / 117);
  EXPECT_FALSE(store->ContainsWord("ALT", a_, p_));
  EXPECT_TRUE(store->ContainsWord("MAUS", a_, p_));

  // Another extension: an empty store sized from the file, nothing read.
  ASSERT_TRUE(LoadNewVocabulary(store, WriteList("words.lst", "Haus\n"), a_, p_));
  EXPECT_EQ(store->WordCount(4), 0);
  EXPECT_EQ(store->Capacity(7), 13 * 20000 / 117);
  EXPECT_TRUE(p_.messages().empty());

  // A missing file: the stop message, and the store stays as it was.
  const BogPoint* before = store.get();
  const std::string missing = TempPath("missing.dic");
  EXPECT_FALSE(LoadNewVocabulary(store, missing, a_, p_));
  EXPECT_EQ(store.get(), before);
  ASSERT_EQ(p_.messages().size(), 1u);
  EXPECT_EQ(p_.messages()[0].text, missing);
  EXPECT_EQ(p_.messages()[0].caption, "Cannot find file");
  EXPECT_EQ(p_.messages()[0].icon, MsgIcon::kError);
}

TEST_F(Maintenance, AddAndSaveFollowTheirExtensions) {
  auto store = Store({"ALT"});
  AddVocabulary(*store, WriteList("extra.txt", "Neu\n"), a_, p_);
  AddVocabulary(*store, WriteList("extra.lst", "Mehr\n"), a_, p_);
  EXPECT_TRUE(store->ContainsWord("NEU", a_, p_));
  EXPECT_FALSE(store->ContainsWord("MEHR", a_, p_));

  const std::string odd = TempPath("saved.Dic");
  EXPECT_FALSE(SaveVocabulary(*store, odd, a_, random_, p_));
  std::string raw;
  EXPECT_FALSE(ReadFileBytes(odd, &raw));
  const std::string good = TempPath("saved.dic");
  ASSERT_TRUE(SaveVocabulary(*store, good, a_, random_, p_));
  BogPoint back(20000);
  ASSERT_TRUE(LoadDictionary(back, good, a_, p_));
  EXPECT_TRUE(back.ContainsWord("ALT", a_, p_) && back.ContainsWord("NEU", a_, p_));
  EXPECT_TRUE(p_.messages().empty());
}

TEST_F(Maintenance, SubtractRemovesListedWordsOnce) {
  auto store = Store({"HAUS", "MAUS", "LAUS"});
  SubtractVocabulary(*store, WriteList("sub.txt", "Maus\nMaus\nHund\nhaus\n"), a_, p_);
  EXPECT_EQ(Matches(*store, a_, "?AUS"), Words{"LAUS"});
  EXPECT_EQ(store->WordCount(4), 1);
  ASSERT_EQ(p_.messages().size(), 1u);  // only the greeting; no failed removal
  EXPECT_EQ(p_.messages()[0].text, "Ordbog Sutraher");
  EXPECT_EQ(p_.messages()[0].caption, "Hej");

  SubtractVocabulary(*store, WriteList("sub.lst", "Laus\n"), a_, p_);
  EXPECT_EQ(store->WordCount(4), 1);

  // A caller that has announced it already asks for no greeting.
  RecordingPrompter quiet;
  SubtractVocabulary(*store, WriteList("sub2.txt", "Laus\n"), a_, quiet, nullptr,
                     AnnounceSubtraction::kNo);
  EXPECT_EQ(store->WordCount(4), 0);
  EXPECT_TRUE(quiet.messages().empty());
}

TEST_F(Maintenance, JoinKeepsSharedWordsInFileOrder) {
  const std::string temp = TempPath("bygtmp.dic");
  auto store = Store({"HAUS", "MAUS", "LAUS", "BAUM"});
  JoinVocabulary(store, WriteList("join.txt", "Laus\nHund\nHaus\nLaus\n"), a_, random_, p_, temp);
  EXPECT_EQ(Matches(*store, a_, "?AUS"), (Words{"HAUS", "LAUS"}));  // newest first
  EXPECT_EQ(store->WordCount(4), 2);
  EXPECT_EQ(store->Capacity(7), 13 * 110000 / 117);
  std::string raw;
  ASSERT_TRUE(ReadTextStream(temp, &raw));
  DictionaryWords written(raw, a_);
  Words in_temp;
  for (std::string_view w; written.Next(&w);) in_temp.emplace_back(w);
  EXPECT_EQ(in_temp, (Words{"Laus", "Haus", "Laus"}));  // as read from the list

  // Nothing shared: an empty store and a temporary file holding only the marker.
  JoinVocabulary(store, WriteList("none.txt", "Hund\n"), a_, random_, p_, temp);
  EXPECT_EQ(store->WordCount(4), 0);
  ASSERT_TRUE(ReadFileBytes(temp, &raw));
  EXPECT_EQ(raw, "=");
  EXPECT_TRUE(p_.messages().empty());
}

TEST_F(Maintenance, FailedJoinOrSubtractKeepsTheStoreAndNeverTakesAnEarlierTemporaryFile) {
  const std::string temp = TempPath("bygtmp_old.dic");
  auto store = Store({"HAUS", "MAUS"});
  ASSERT_TRUE(JoinVocabulary(store, WriteList("j.dic", "Maus\n"), a_, random_, p_, temp));
  std::string stale;
  ASSERT_TRUE(ReadFileBytes(temp, &stale));

  // A missing list, and an unwritable temporary file (a folder stands at its name): the
  // message, false, the store as it was and the earlier temporary file untouched.
  const std::string missing = TempPath("missing.txt");
  const std::string blocked = TempPath("bygtmp_folder.dic");
  ::rmdir(blocked.c_str());
  ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);
  struct Case {
    std::string list, temp, says;
  };
  for (const Case& c : {Case{missing, temp, "does not exist"},
                        Case{WriteList("j2.txt", "Haus\n"), blocked, "is a folder"}}) {
    p_.Clear();
    auto other = Store({"ZZZ", "HAUS"});
    std::string reason;
    EXPECT_FALSE(JoinVocabulary(other, c.list, a_, random_, p_, c.temp, &reason));
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    EXPECT_TRUE(other->ContainsWord("ZZZ", a_, p_));
    EXPECT_FALSE(other->ContainsWord("MAUS", a_, p_));
    ASSERT_EQ(p_.messages().size(), 1u);
    EXPECT_EQ(p_.messages()[0].text, kReadErrorText);
    EXPECT_EQ(p_.messages()[0].caption, c.list);
  }
  std::string after;
  ASSERT_TRUE(ReadFileBytes(temp, &after));
  EXPECT_EQ(after, stale);

  // A list with the wrong extension ends the command before anything changes.
  EXPECT_FALSE(JoinVocabulary(store, WriteList("j.lst", "Haus\n"), a_, random_, p_, temp));
  EXPECT_TRUE(store->ContainsWord("MAUS", a_, p_));

  p_.Clear();
  EXPECT_FALSE(SubtractVocabulary(*store, missing, a_, p_));
  EXPECT_TRUE(store->ContainsWord("MAUS", a_, p_));
  ASSERT_EQ(p_.messages().size(), 2u);  // the greeting, then the read error
  EXPECT_EQ(p_.messages()[1].text, kReadErrorText);
}

TEST_F(Maintenance, EditButtons) {
  auto store = Store({});
  ManiInsert(*store, "haus", a_, p_);
  EXPECT_TRUE(ManiTest(*store, "HAUS", a_, p_));
  ManiDelete(*store, "Haus", a_, p_);
  EXPECT_FALSE(ManiTest(*store, "HAUS", a_, p_));
  ManiDelete(*store, "Haus", a_, p_);  // absent: nothing happens
  ASSERT_EQ(p_.messages().size(), 2u);
  EXPECT_EQ(p_.messages()[0].text, "Die Zugehörigkeit zum Wörterbuch überprüfen");
  EXPECT_EQ(p_.messages()[0].caption, "Das Wort gibt es");
  EXPECT_EQ(p_.messages()[1].caption, "Das Wort fehlt");

  // Empty field: nothing at all. The field holds 39 characters: the 40th is never read.
  p_.Clear();
  ManiInsert(*store, "", a_, p_);
  EXPECT_FALSE(ManiTest(*store, "", a_, p_));
  ManiInsert(*store, std::string(39, 'A') + "1", a_, p_);
  EXPECT_TRUE(p_.messages().empty());
}

TEST_F(Maintenance, MakeEmptyChecksTheRange) {
  auto store = Store({"HAUS"});
  const BogPoint* before = store.get();
  for (const char* text : {"999", "", "abc", "2000001", "99999999999999999999"}) {
    p_.Clear();
    EXPECT_FALSE(ManiMakeEmpty(store, text, p_)) << text;
    ASSERT_EQ(p_.messages().size(), 1u);
    EXPECT_EQ(p_.messages()[0].text,
              "Die Größe von Umfang des Wörterbuches muss zwischen 1000 und 2000000 liegen");
    EXPECT_EQ(p_.messages()[0].caption, "Falsche Taste");
    EXPECT_EQ(p_.messages()[0].icon, MsgIcon::kError);
  }
  EXPECT_EQ(store.get(), before);

  p_.Clear();
  EXPECT_TRUE(ManiMakeEmpty(store, "2000000", p_));
  EXPECT_EQ(store->Capacity(7), 222222);
  EXPECT_EQ(store->WordCount(4), 0);
  ASSERT_EQ(p_.messages().size(), 1u);
  EXPECT_EQ(p_.messages()[0].text, "Ein leeres Wörterbuch ist hergestellt");
  EXPECT_EQ(p_.messages()[0].caption, "GEMACHT");
  EXPECT_TRUE(ManiMakeEmpty(store, "1000 Wörter", p_));
  EXPECT_EQ(store->Capacity(3), 10);
}

TEST_F(Maintenance, GrepStopsAt2500Characters) {
  // 30 German letters: 900 two-letter words, more than fit.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + B("ÄÖÜß");
  auto store = std::make_unique<BogPoint>(20000);
  for (char x : letters) {
    for (char y : letters) store->InsertWord(std::string{x, y}, a_, p_);
  }
  ASSERT_EQ(store->WordCount(2), 900);
  uint32_t rotation = kInitialRotation;
  const std::string first = GrepText(*store, "??", a_, rotation);
  EXPECT_EQ(first.size(), 833u * 3);  // 833 * 3 = 2499; one more would pass 2500
  const std::string second = GrepText(*store, "??", a_, rotation);
  EXPECT_NE(first, second);  // the open pattern starts elsewhere each time

  GrepWords(*store, B("?Ü"), a_, rotation, p_);
  GrepWords(*store, "A", a_, rotation, p_);
  GrepWords(*store, std::string(26, '?'), a_, rotation, p_);
  ASSERT_EQ(p_.messages().size(), 1u);
  EXPECT_EQ(p_.messages()[0].caption, "Wörter vom Grep");
  const std::string newest = "ßÜ ÜÜ ÖÜ ÄÜ ZÜ ";  // the chain of Ü at position 1, newest first
  EXPECT_EQ(p_.messages()[0].text.substr(0, newest.size()), newest);
}

TEST_F(Maintenance, StatisticsMessage) {
  auto store = Store({"AB"});
  ShowStatistics(*store, p_);
  ASSERT_EQ(p_.messages().size(), 1u);
  EXPECT_EQ(p_.messages()[0].caption, "Anzahl Wörter im Wörterbuch nach Wortlänge verteilt");
  EXPECT_EQ(p_.messages()[0].text, DictionaryStatistics(*store));
}

}  // namespace
}  // namespace kq
