// The word list of the list searches and the searches with verbs and with a list file.
#include <string>
#include <vector>

#include "builder/anagram/anacon.h"
#include "tests/anagram/anagram_fixture.h"

namespace kq::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTooMany = "Zu viele W\xC3\xB6rter in der Datei";
constexpr const char* kNotAll =
    "Nicht alle W\xC3\xB6rter ber\xC3\xBC"
    "cksichtigt";

class WordListTest : public AnagramTest {
 protected:
  std::vector<std::string> Entries(const anacon& list) const {
    std::vector<std::string> words;
    for (int i = 0; i < list.size(); ++i) {
      const anacon::Entry e = list.entry(i);
      words.push_back(
          alphabet_.ToDisplay(std::string_view(reinterpret_cast<const char*>(e.word), e.length)));
    }
    return words;
  }
};

TEST_F(WordListTest, EachLineGivesTheWordUpToItsFirstSpaceOrNonLetter) {
  WriteBytes(Path("list.txt"),
             "laufen gehen\r\n"  // first word only
             "\r\n"              // empty lines are no entries
             "SPRING-EN\t\r\n"   // cut at the hyphen; trailing controls removed
             "-x\r\n"            // an entry without a word
             "s\xE4gen\n"        // cp1252 umlaut, LF only
             "Z\xC4H \x1A"       // the end-of-file mark ends the text
             "NACH\r\n");
  anacon list;
  list.Load(Path("list.txt"), alphabet_, prompter_);
  EXPECT_TRUE(list.loaded());
  EXPECT_EQ(Entries(list), Lines({"LAUFEN", "SPRING", "", "S\xC4GEN", "Z\xC4H"}));
  EXPECT_EQ(list.entry(1).letters,
            (1u << 19) | (1u << 16) | (1u << 18) | (1u << 9) | (1u << 14) | (1u << 7));
  // A loaded list is not read again; Clear empties it.
  WriteBytes(Path("list.txt"), "ANDERS\r\n");
  list.Load(Path("list.txt"), alphabet_, prompter_);
  EXPECT_EQ(list.size(), 5);
  list.Clear();
  EXPECT_FALSE(list.loaded());
  list.Load(Path("list.txt"), alphabet_, prompter_);
  EXPECT_EQ(Entries(list), Lines({"ANDERS"}));
  EXPECT_TRUE(prompter_.messages().empty());
}

TEST_F(WordListTest, Utf8ListReadsAsItsCp1252Twin) {
  WriteBytes(Path("list.txt"), "s\xC3\xA4gen\nm\xC3\xBChen\n");
  anacon list;
  list.Load(Path("list.txt"), alphabet_, prompter_);
  EXPECT_EQ(Entries(list), Lines({"S\xC4GEN", "M\xDCHEN"}));
}

TEST_F(WordListTest, LongLinesArriveInPiecesOf99) {
  const std::string piece(99, 'A');
  WriteBytes(Path("list.txt"), piece + "BB\r\n");
  anacon list;
  list.Load(Path("list.txt"), alphabet_, prompter_);
  EXPECT_EQ(Entries(list), Lines({piece, "BB"}));
}

TEST_F(WordListTest, StopsAfter1999EntriesOrAFullTextBuffer) {
  struct {
    int lines;
    int word_length;
    int expected_entries;
    bool message;
  } cases[] = {
      {1998, 5, 1998, false},
      {1999, 5, 1999, true},  // the message comes also when the file holds exactly 1999
      {2500, 5, 1999, true},
      // 98 letters and a terminator each: 202 words fill 19998 of the 20000 bytes.
      {300, 98, 202, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines of " + std::to_string(c.word_length));
    std::string text;
    for (int i = 0; i < c.lines; ++i) {
      std::string word(c.word_length, 'A');
      for (int k = 0, n = i; k < 4; ++k, n /= 26) word[k] = static_cast<char>('A' + n % 26);
      text += word + "\r\n";
    }
    WriteBytes(Path("list.txt"), text);
    prompter_.Clear();
    anacon list;
    list.Load(Path("list.txt"), alphabet_, prompter_);
    EXPECT_EQ(list.size(), c.expected_entries);
    EXPECT_EQ(list.entry(list.size() - 1).length, c.word_length);
    if (c.message) {
      ASSERT_EQ(prompter_.messages().size(), 1u);
      EXPECT_EQ(prompter_.messages()[0].text, kTooMany);
      EXPECT_EQ(prompter_.messages()[0].caption, kNotAll);
    } else {
      EXPECT_TRUE(prompter_.messages().empty());
    }
  }
}

TEST_F(WordListTest, ListSearchStartsEveryLineWithAListWord) {
  Words({"REGAL", "LAGER", "ROT", "TOR", "ORT", "GELAR"});
  WriteBytes(Path("list.txt"),
             "TOR\r\n"
             "ORT\r\n"
             "-\r\n"         // no word: starts no line
             "ROTLAGER\r\n"  // all letters: no line by itself
             "ROTLAGE\r\n"   // leaves one letter: no line
             "HAUS\r\n");    // letters the text lacks
  Settings(3, 25, 2000, 3);
  ASSERT_TRUE(finder_.FindAnagramsWithListFile(store_, alphabet_, "regal rot", Path("list.txt")));
  const Lines lines = ResultLines();
  EXPECT_EQ(lines,
            Lines({"TOR GELAR", "TOR LAGER", "TOR REGAL", "ORT GELAR", "ORT LAGER", "ORT REGAL"}));
  ExpectAnagramsOf("REGALROT", lines);
  // The list is emptied after the search.
  EXPECT_FALSE(finder_.word_list().loaded());
}

TEST_F(WordListTest, VerbListIsReadOnceUntilAListFileSearchEmptiesIt) {
  Words({"REGAL", "ROT", "TOR", "HAUS"});
  Settings(3, 25, 2000, 3);
  const std::string verbs = Path("verbs.txt");
  WriteBytes(verbs, "ROT\r\n");
  ASSERT_TRUE(finder_.FindAnagramsWithVerbs(store_, alphabet_, "regalrot", verbs));
  EXPECT_EQ(ResultLines(), Lines({"ROT REGAL"}));

  WriteBytes(verbs, "TOR\r\n");
  ASSERT_TRUE(finder_.FindAnagramsWithVerbs(store_, alphabet_, "regalrot", verbs));
  EXPECT_EQ(ResultLines(), Lines({"ROT REGAL"}));  // still the list read first

  WriteBytes(Path("other.txt"), "HAUS\r\n");
  ASSERT_TRUE(finder_.FindAnagramsWithListFile(store_, alphabet_, "regalrot", Path("other.txt")));
  EXPECT_EQ(Result(), kNoResult);

  ASSERT_TRUE(finder_.FindAnagramsWithVerbs(store_, alphabet_, "regalrot", verbs));
  EXPECT_EQ(ResultLines(), Lines({"TOR REGAL"}));  // read anew
}

TEST_F(WordListTest, MissingListWritesTheNoResultText) {
  Words({"REGAL"});
  ASSERT_TRUE(finder_.FindAnagramsWithVerbs(store_, alphabet_, "regal", Path("none.txt")));
  EXPECT_EQ(Result(), kNoResult);
  EXPECT_FALSE(finder_.word_list().loaded());
  EXPECT_TRUE(prompter_.messages().empty());
}

}  // namespace
}  // namespace kq::testing
