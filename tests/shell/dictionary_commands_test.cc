// The dictionary menu's commands over a scripted port: file questions and their order, the
// new store's size, join's working file, stopped work and its message, saving, the
// statistics, GREP and the editing dialog's operations.
#include "builder/shell/dictionary_commands.h"

#include <gtest/gtest.h>

#include "builder/dictionary/word_scores.h"
#include "command_world.h"

namespace kq::test {
namespace {

// A plain word list of exactly `bytes` bytes made of distinct five-letter words.
std::string WordList(size_t bytes) {
  // Builds six-byte lines ("AAAAA\n", "AAAAB\n", ...) until the total reaches `bytes`. It then
  // cuts to `bytes - 1` and adds a newline, so the last line may be a cut-off word. `bytes` must
  // be at least 1.
  std::string out;
  for (int i = 0; out.size() < bytes; ++i) {
    std::string w = "AAAAA";
    int v = i;
    // The letters are the base-26 digits of i, with the last letter least significant, so i = 27
    // gives "AAABB". Words stay distinct below 26^5.
    for (int k = 4; k >= 0; --k, v /= 26) w[k] = static_cast<char>('A' + v % 26);
    out += w + "\n";
  }
  out.resize(bytes - 1);
  return out + "\n";
}

// Prompts raised during the lookup go to a local prompter, so they never reach the test's port or
// its message list.
bool Has(AppState& app, const char* word) {
  RecordingPrompter quiet;
  return app.work().EditDictionary().ContainsWord(word, app.work().alphabet(), quiet);
}

// Inserts through the same editable dictionary and alphabet as Has, again with prompts kept off
// the port.
void Insert(AppState& app, std::initializer_list<const char*> words) {
  RecordingPrompter quiet;
  for (const char* w : words)
    ManiInsert(app.work().EditDictionary(), w, app.work().alphabet(), quiet);
}

// The new store's size comes from the file's byte count: 50000 bytes give a total of 20000 and
// 1000000 bytes give 200000. A ".lst" file still resizes the store and becomes the record's file
// name, but its words are not read.
TEST(DictionaryCommandsTest, LoadNewSizesTheStoreFromTheFile) {
  struct Case {
    const char* name;
    size_t bytes;
    int total;
    bool loaded;  // only lists and dictionaries load
  };
  for (const Case& c :
       {Case{"small.txt", 50000, 20000, true}, Case{"big.txt", 1000000, 200000, true},
        Case{"words.lst", 50000, 20000, false}}) {
    SCOPED_TRACE(c.name);
    CommandWorld w;
    w.Write(c.name, WordList(c.bytes));
    // Queues the path as the answer to the one file question.
    w.port.files.push_back(w.Path(c.name));
    LoadNewVocabularyCommand(w.port, w.app());
    ASSERT_EQ(w.port.file_requests.size(), 1u);
    EXPECT_EQ(w.port.file_requests[0].filter,
              w.app().config().record(FileKind::kDictionary).filter);
    EXPECT_EQ(w.port.file_requests[0].mode, FileDialogMode::kOpen);
    // Capacity for length 7 is compared with the value that the file's total gives.
    EXPECT_EQ(w.app().work().EditDictionary().Capacity(7), BogPoint::CapacityFor(7, c.total));
    EXPECT_EQ(Has(w.app(), "AAAAA"), c.loaded);
    // The chosen file is the record's current file name (what a template save writes).
    EXPECT_EQ(w.app().config().record(FileKind::kDictionary).file_name, w.Path(c.name));
    EXPECT_EQ(w.port.long_work_labels, std::vector<std::string>{"Wörter laden - bitte warten Sie"});
    // Busy marks are balanced: every one raised during the load is released.
    EXPECT_EQ(w.port.busy, 0);
  }
}

// With no file queued, each file question is cancelled. The command then shows no long-work label
// and no message, and it leaves the dictionary alone. The subtraction is left out because it
// speaks before its question.
TEST(DictionaryCommandsTest, CancelledFileQuestionChangesNothing) {
  using Command = void (*)(ShellPort&, AppState&);
  for (Command command : {LoadNewVocabularyCommand, AddVocabularyCommand, JoinVocabularyCommand,
                          SaveVocabularyCommand}) {
    CommandWorld w;
    Insert(w.app(), {"HAUS"});
    command(w.port, w.app());
    EXPECT_EQ(w.port.file_requests.size(), 1u);
    EXPECT_TRUE(w.port.long_work_labels.empty());
    EXPECT_TRUE(w.Messages().empty());
    EXPECT_TRUE(Has(w.app(), "HAUS"));
    EXPECT_EQ(w.port.busy, 0);
  }
}

TEST(DictionaryCommandsTest, LoadNewMissingFileKeepsTheDictionary) {
  CommandWorld w;
  Insert(w.app(), {"HAUS"});
  w.port.files.push_back(w.Path("gone.dic"));
  LoadNewVocabularyCommand(w.port, w.app());
  // The message names the full path that was asked for.
  EXPECT_EQ(w.Messages(), std::vector<std::string>({"Cannot find file: " + w.Path("gone.dic")}));
  EXPECT_EQ(w.port.messages.messages()[0].icon, MsgIcon::kError);
  EXPECT_TRUE(Has(w.app(), "HAUS"));
}

// "WORD;score" sets the word's score, and a line with no score gets kDefaultScore.
TEST(DictionaryCommandsTest, LoadNewTakesTheListsScores) {
  CommandWorld w;
  w.Write("scored.txt", "HAUS;90\nBAUM\n");
  w.port.files.push_back(w.Path("scored.txt"));
  LoadNewVocabularyCommand(w.port, w.app());
  const auto& scores = w.app().work().scores();
  ASSERT_NE(scores, nullptr);
  RecordingPrompter quiet;
  const Alphabet& alphabet = w.app().work().alphabet();
  EXPECT_EQ(scores->Score(alphabet.ToCodes("HAUS", quiet)), 90);
  EXPECT_EQ(scores->Score(alphabet.ToCodes("BAUM", quiet)), kDefaultScore);
}

// The subtraction shows its greeting before its file question. A word listed twice is removed
// once, and a word that was not in the dictionary is no error.
TEST(DictionaryCommandsTest, AddThenSubtractAnnouncedOnceBeforeTheFileQuestion) {
  CommandWorld w;
  w.Write("extra.txt", "HAUS\nBAUM\n");
  w.Write("sub.txt", "HAUS\nHAUS\nGIBTS\n");
  w.port.files = {w.Path("extra.txt"), w.Path("sub.txt")};
  AddVocabularyCommand(w.port, w.app());
  EXPECT_TRUE(Has(w.app(), "HAUS") && Has(w.app(), "BAUM"));
  SubtractVocabularyCommand(w.port, w.app());
  EXPECT_EQ(w.Messages(), std::vector<std::string>({"Hej: Ordbog Sutraher"}));
  // The second file request belongs to the subtraction and was preceded by exactly one message.
  EXPECT_EQ(w.port.file_requests.at(1).messages_before, 1u);
  EXPECT_FALSE(Has(w.app(), "HAUS"));
  EXPECT_TRUE(Has(w.app(), "BAUM"));
  // A cancelled subtraction has still said hello.
  SubtractVocabularyCommand(w.port, w.app());
  // The cancelled subtraction adds its greeting again, so there are now two messages.
  EXPECT_EQ(w.Messages().size(), 2u);
}

// Only words found both in the dictionary and in the file stay. The store is rebuilt with the
// capacity for kRebuildTotal, whatever its size was before.
TEST(DictionaryCommandsTest, JoinKeepsCommonWordsThroughTheWorkingFile) {
  CommandWorld w;
  Insert(w.app(), {"HAUS", "BAUM", "TIER"});
  w.Write("other.txt", "TIER\nFOO\nHAUS\n");
  w.port.files.push_back(w.Path("other.txt"));
  JoinVocabularyCommand(w.port, w.app());
  EXPECT_TRUE(Has(w.app(), "HAUS") && Has(w.app(), "TIER"));
  EXPECT_FALSE(Has(w.app(), "BAUM"));
  // "bygtmp.dic" lies in the folder the program started in.
  EXPECT_FALSE(w.Read("bygtmp.dic").empty());
  EXPECT_EQ(w.app().work().EditDictionary().Capacity(7), BogPoint::CapacityFor(7, kRebuildTotal));
}

// With the port set to stop at once, each command keeps HAUS and BAUM. The last message states
// what became of the dictionary.
TEST(DictionaryCommandsTest, StoppedWorkSaysWhatItKept) {
  // "Abbrechen" from the start of each command's work: what stays, and the message.
  const struct {
    void (*command)(ShellPort&, AppState&);
    std::string message;
  } cases[] = {
      {LoadNewVocabularyCommand,
       "Abgebrochen: Das Laden wurde abgebrochen.\nDas bisherige Wörterbuch ist geblieben."},
      {SubtractVocabularyCommand,
       "Abgebrochen: Das Entfernen wurde abgebrochen.\nDie Wörter bis dahin sind aus dem "
       "Wörterbuch entfernt, die übrigen nicht."},
      {JoinVocabularyCommand,
       "Abgebrochen: Das Verbinden wurde abgebrochen.\nDas Wörterbuch ist unverändert."},
      {AddVocabularyCommand,
       "Abgebrochen: Die Wörter der Datei waren schon hinzugefügt, als abgebrochen wurde.\nSie "
       "bleiben im Wörterbuch."},
  };
  for (const auto& c : cases) {
    CommandWorld w;
    Insert(w.app(), {"HAUS", "BAUM"});
    w.Write("list.txt", "HAUS\nTIER\n");
    w.port.files.push_back(w.Path("list.txt"));
    w.port.stop_long_work = true;
    // The file is queued and the stop flag set before the call, so the stop hits the command's
    // work right after the file question.
    c.command(w.port, w.app());
    EXPECT_TRUE(Has(w.app(), "HAUS"));
    EXPECT_TRUE(Has(w.app(), "BAUM"));
    // An addition is one load and goes to its end; the others stop before TIER.
    EXPECT_EQ(Has(w.app(), "TIER"), c.command == AddVocabularyCommand);
    EXPECT_EQ(w.Messages().back(), c.message);
  }
}

// The names are queued as ".Dic", ".dic" and ".DIC" and tried in that order: ".dic" and ".DIC" are
// written, ".Dic" is not.
TEST(DictionaryCommandsTest, SaveOnlyUnderDicNames) {
  CommandWorld w;
  Insert(w.app(), {"HAUS"});
  w.port.files = {w.Path("a.Dic"), w.Path("a.dic"), w.Path("b.DIC")};
  // Each call takes the next queued name.
  for (int i = 0; i < 3; ++i) SaveVocabularyCommand(w.port, w.app());
  EXPECT_FALSE(w.Exists("a.Dic"));
  EXPECT_TRUE(w.Exists("a.dic"));
  EXPECT_TRUE(w.Exists("b.DIC"));
  EXPECT_EQ(w.port.file_requests.back().mode, FileDialogMode::kSave);
}

TEST(DictionaryCommandsTest, StatisticsCaption) {
  CommandWorld w;
  ShowStatisticsCommand(w.port, w.app());
  EXPECT_EQ(w.port.messages.messages().at(0).caption,
            "Anzahl Wörter im Wörterbuch nach Wortlänge verteilt");
}

TEST(DictionaryCommandsTest, GrepListsAtMost2500CharactersAndProposesTheLastPattern) {
  CommandWorld w;
  for (int i = 0; i < 1000; ++i) {
    const char word[4] = {char('A' + i / 100 % 26), char('A' + i / 10 % 10), char('A' + i % 10), 0};
    Insert(w.app(), {word});
  }
  std::string last;
  // One answer for each of the three calls; the nullopt cancels the third.
  w.port.texts = {"???", "?", std::nullopt};
  GrepCommand(w.port, w.app(), last);
  ASSERT_EQ(w.port.text_questions.size(), 1u);
  const TextQuestion& q = w.port.text_questions[0];
  EXPECT_EQ(q.caption, "Wörter vom Grep");
  EXPECT_EQ(q.label, "Schreiben Sie was Sie vom Wort kennen (? oder . für unbekannte Buchstaben)");
  EXPECT_EQ(q.proposed, "");
  EXPECT_EQ(q.max_chars, 29);
  ASSERT_EQ(w.port.messages.messages().size(), 1u);
  EXPECT_EQ(w.port.messages.messages()[0].caption, "Wörter vom Grep");
  EXPECT_EQ(w.port.messages.messages()[0].text.size(), 2500u);  // 625 words of 3 + blank
  // The next GREP proposes the last pattern; one character does nothing, nor does a cancel.
  GrepCommand(w.port, w.app(), last);
  EXPECT_EQ(w.port.text_questions[1].proposed, "???");
  GrepCommand(w.port, w.app(), last);
  EXPECT_EQ(w.port.text_questions[2].proposed, "?");
  EXPECT_EQ(w.port.messages.messages().size(), 1u);
  EXPECT_EQ(last, "?");
}

// 28 '?' plus "ÄÖ" is 30 characters. Cutting by characters keeps the whole "Ä" and drops "Ö".
TEST(DictionaryCommandsTest, GrepCutsThePatternAt29Characters) {
  CommandWorld w;
  std::string last;
  w.port.texts = {std::string(28, '?') + "ÄÖ"};
  GrepCommand(w.port, w.app(), last);
  EXPECT_EQ(last, std::string(28, '?') + "Ä");
}

// Test reports found or missing with the same text after the prefix, and an empty word shows
// nothing. Insert upper-cases the word, so "Äpfel" is stored as "ÄPFEL".
TEST(DictionaryCommandsTest, EditorWordOperations) {
  CommandWorld w;
  EditDictionaryCommand(w.port, w.app(), [](DictionaryEditor& e) {
    e.Insert("HAUS");
    e.Test("HAUS");
    e.Delete("HAUS");
    e.Test("HAUS");
    e.Test("");  // an empty word does nothing
  });
  const std::string test = "Die Zugehörigkeit zum Wörterbuch überprüfen";
  EXPECT_EQ(w.Messages(),
            std::vector<std::string>({"Das Wort gibt es: " + test, "Das Wort fehlt: " + test}));
  EXPECT_FALSE(Has(w.app(), "HAUS"));
  // The editor works on the application's dictionary: an insertion stays.
  EditDictionaryCommand(w.port, w.app(), [](DictionaryEditor& e) { e.Insert("Äpfel"); });
  EXPECT_TRUE(Has(w.app(), "ÄPFEL"));
}

// The size must lie within 1000 to 2000000. A refused text is shown with an error icon and
// proposed again. The accepted 2000000 gives a capacity of 222222 for length 7, and the old words
// are gone.
TEST(DictionaryCommandsTest, MakeEmptyAsksAgainWithTheRefusedText) {
  CommandWorld w;
  Insert(w.app(), {"HAUS"});
  w.port.texts = {"999", "2000001", "2000000"};
  EditDictionaryCommand(w.port, w.app(), [](DictionaryEditor& e) { e.MakeEmpty(); });
  const std::string range =
      "Falsche Taste: Die Größe von Umfang des Wörterbuches muss zwischen 1000 und 2000000 "
      "liegen";
  EXPECT_EQ(w.Messages(), std::vector<std::string>(
                              {range, range, "GEMACHT: Ein leeres Wörterbuch ist hergestellt"}));
  EXPECT_EQ(w.port.messages.messages()[0].icon, MsgIcon::kError);
  ASSERT_EQ(w.port.text_questions.size(), 3u);
  EXPECT_EQ(w.port.text_questions[0].caption, "Neues Wörterbuch");
  EXPECT_EQ(w.port.text_questions[0].label,
            "Für wieviele Wörter soll es etwa Platz geben im neuen Wörterbuch?");
  EXPECT_EQ(w.port.text_questions[0].proposed, "110000");
  EXPECT_EQ(w.port.text_questions[0].max_chars, 7);
  EXPECT_EQ(w.port.text_questions[1].proposed, "999");
  EXPECT_EQ(w.port.text_questions[2].proposed, "2000001");
  EXPECT_EQ(w.app().work().EditDictionary().Capacity(7), 222222);
  EXPECT_FALSE(Has(w.app(), "HAUS"));
}

// With no scripted text, the one size question cancels and the dictionary keeps its words.
TEST(DictionaryCommandsTest, MakeEmptyCancelKeepsTheDictionary) {
  CommandWorld w;
  Insert(w.app(), {"HAUS"});
  EditDictionaryCommand(w.port, w.app(), [](DictionaryEditor& e) { e.MakeEmpty(); });
  EXPECT_EQ(w.port.text_questions.size(), 1u);
  EXPECT_TRUE(w.Messages().empty());
  EXPECT_TRUE(Has(w.app(), "HAUS"));
}

}  // namespace
}  // namespace kq::test
