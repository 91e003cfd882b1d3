// The dictionary menu's commands: file dialogs and their order, the new store's size, join's
// temporary file, saving, ManiDia with its "make empty" range loop, GREP and the statistics.
#include <QLineEdit>
#include <QTest>

#include "builder/dictionary/dictionary_maintenance.h"
#include "builder/dictionary/word_scores.h"
#include "builder/window/dialogs/dictionary_commands.h"
#include "builder/window/dialogs/file_dialogs.h"
#include "builder/window/dialogs/input_dialog.h"
#include "builder/window/dialogs/mani_dia.h"
#include "dialog_test_util.h"

namespace kq::test {

namespace {

// A plain word list of at least `bytes` bytes made of distinct five-letter words.
std::string WordList(size_t bytes) {
  std::string out;
  for (int i = 0; out.size() < bytes; ++i) {
    std::string w = "AAAAA";
    int v = i;
    for (int k = 4; k >= 0; --k, v /= 26) w[k] = static_cast<char>('A' + v % 26);
    out += w + "\n";
  }
  return out;
}

bool Has(AppState& app, const char* word) {
  RecordingPrompter quiet;
  return app.work().EditDictionary().ContainsWord(word, app.work().alphabet(), quiet);
}

}  // namespace

class DictionaryDialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void FiltersBecomeQtNameFilters() {
    QCOMPARE(QtNameFilters("Wörterbücher (*.dic)|*.dic|Wörterliste (*.txt)|*.txt|Alle (*.*)|*.*|"),
             QStringList({"Wörterbücher (*.dic)", "Wörterliste (*.txt)", "Alle (*.*)"}));
    QCOMPARE(QtNameFilters("Weg-liste|*.vej|Alle|*.*;*.x"),
             QStringList({"Weg-liste (*.vej)", "Alle (*.* *.x)"}));
    QCOMPARE(QtNameFilters(""), QStringList());
  }

  void LoadNewSizesTheStoreFromTheFile() {
    struct Case {
      const char* name;
      size_t bytes;
      int total;
      bool loaded;
    };
    for (const Case& c :
         {Case{"small.txt", 50000, 20000, true}, Case{"big.txt", 1000000, 200000, true},
          Case{"words.lst", 50000, 20000, false}}) {
      DialogWorld w;
      std::string list = WordList(c.bytes);
      list.resize(c.bytes - 1);
      list += "\n";
      w.Write(c.name, list);
      w.files.push_back(w.Path(c.name));
      LoadNewVocabularyCommand(w.env, w.app());
      QCOMPARE(w.file_requests.size(), size_t{1});
      QCOMPARE(w.file_requests[0].filter, w.app().config().record(FileKind::kDictionary).filter);
      QCOMPARE(w.app().work().EditDictionary().Capacity(7), BogPoint::CapacityFor(7, c.total));
      QCOMPARE(Has(w.app(), "AAAAA"), c.loaded);
      // The chosen file is the record's current file name (what a template save writes).
      QCOMPARE(w.app().config().record(FileKind::kDictionary).file_name, w.Path(c.name));
    }
  }

  void LoadNewMissingFileKeepsTheDictionary() {
    DialogWorld w;
    ManiInsert(w.app().work().EditDictionary(), "HAUS", w.app().work().alphabet(), w.prompter);
    w.files.push_back(w.Path("gone.dic"));
    LoadNewVocabularyCommand(w.env, w.app());
    QCOMPARE(w.Messages(), std::vector<std::string>({"Cannot find file: " + w.Path("gone.dic")}));
    QVERIFY(Has(w.app(), "HAUS"));
    // A cancelled dialog ends the command with no change.
    w.files.push_back(std::nullopt);
    LoadNewVocabularyCommand(w.env, w.app());
    QVERIFY(Has(w.app(), "HAUS"));
  }

  void LoadRunsOnAWorkerAndAsksOnTheWindowThread() {
    DialogWorld w;
    w.env.run_long = DefaultDialogEnv(nullptr, w.prompter).run_long;
    w.Write("list.txt", "HAUS\nBAUM\n");
    w.files.push_back(w.Path("list.txt"));
    LoadNewVocabularyCommand(w.env, w.app());
    QVERIFY(Has(w.app(), "HAUS") && Has(w.app(), "BAUM"));
    w.files.push_back(w.Path("gone.txt"));
    LoadNewVocabularyCommand(w.env, w.app());
    QCOMPARE(w.Messages(), std::vector<std::string>({"Cannot find file: " + w.Path("gone.txt")}));
    QCOMPARE(w.prompter.messages()[0].icon, MsgIcon::kError);
  }

  void LoadNewTakesTheListsScores() {
    DialogWorld w;
    w.Write("scored.txt", "HAUS;90\nBAUM\n");
    w.files.push_back(w.Path("scored.txt"));
    LoadNewVocabularyCommand(w.env, w.app());
    const auto& scores = w.app().work().scores();
    QVERIFY(scores != nullptr);
    RecordingPrompter quiet;
    const Alphabet& alphabet = w.app().work().alphabet();
    QCOMPARE(scores->Score(alphabet.ToCodes("HAUS", quiet)), 90);
    QCOMPARE(scores->Score(alphabet.ToCodes("BAUM", quiet)), kDefaultScore);
  }

  void AddAndSubtract() {
    DialogWorld w;
    w.Write("extra.txt", "HAUS\nBAUM\n");
    w.Write("sub.txt", "HAUS\nHAUS\nGIBTS\n");
    w.files.push_back(w.Path("extra.txt"));
    AddVocabularyCommand(w.env, w.app());
    QVERIFY(Has(w.app(), "HAUS") && Has(w.app(), "BAUM"));

    // "Hej" comes before the file dialog, and only once.
    w.env.ask_file = [&](FileDialogRecord& r, FileDialogMode) -> std::optional<std::string> {
      STEP_COMPARE(w.Messages(), std::vector<std::string>({"Hej: Ordbog Sutraher"}));
      r.file_name = w.Path("sub.txt");
      return r.file_name;
    };
    SubtractVocabularyCommand(w.env, w.app());
    QCOMPARE(w.Messages(), std::vector<std::string>({"Hej: Ordbog Sutraher"}));
    QVERIFY(!Has(w.app(), "HAUS"));
    QVERIFY(Has(w.app(), "BAUM"));
  }

  void JoinKeepsCommonWordsThroughTheTemporaryFile() {
    DialogWorld w;
    for (const char* word : {"HAUS", "BAUM", "TIER"})
      ManiInsert(w.app().work().EditDictionary(), word, w.app().work().alphabet(), w.prompter);
    w.Write("other.txt", "TIER\nFOO\nHAUS\n");
    w.env.current_folder = w.Path("");
    w.files.push_back(w.Path("other.txt"));
    JoinVocabularyCommand(w.env, w.app());
    QVERIFY(Has(w.app(), "HAUS") && Has(w.app(), "TIER"));
    QVERIFY(!Has(w.app(), "BAUM"));
    QVERIFY(!w.Read("bygtmp.dic").empty());
    QCOMPARE(w.app().work().EditDictionary().Capacity(7), BogPoint::CapacityFor(7, kRebuildTotal));
  }

  void StoppedWorkSaysWhatItKept() {
    // "Abbrechen" from the start of each command's work: what stays, and the message.
    const struct {
      void (*command)(DialogEnv&, AppState&);
      bool haus, baum;  // in the dictionary afterwards (it holds HAUS and BAUM before)
      std::string message;
    } cases[] = {
        {LoadNewVocabularyCommand, true, true,
         "Abgebrochen: Das Laden wurde abgebrochen.\nDas bisherige Wörterbuch ist geblieben."},
        {SubtractVocabularyCommand, true, true,
         "Abgebrochen: Das Entfernen wurde abgebrochen.\nDie Wörter bis dahin sind aus dem "
         "Wörterbuch entfernt, die übrigen nicht."},
        {JoinVocabularyCommand, true, true,
         "Abgebrochen: Das Verbinden wurde abgebrochen.\nDas Wörterbuch ist unverändert."},
    };
    for (const auto& c : cases) {
      DialogWorld w;
      for (const char* word : {"HAUS", "BAUM"})
        ManiInsert(w.app().work().EditDictionary(), word, w.app().work().alphabet(), w.prompter);
      w.Write("list.txt", "HAUS\nTIER\n");
      w.env.current_folder = w.Path("");
      w.files.push_back(w.Path("list.txt"));
      w.cancel_long_work = true;
      c.command(w.env, w.app());
      QCOMPARE(Has(w.app(), "HAUS"), c.haus);
      QCOMPARE(Has(w.app(), "BAUM"), c.baum);
      QVERIFY(!Has(w.app(), "TIER"));
      QCOMPARE(w.Messages().back(), c.message);
    }
  }

  void SaveOnlyUnderDicNames() {
    DialogWorld w;
    ManiInsert(w.app().work().EditDictionary(), "HAUS", w.app().work().alphabet(), w.prompter);
    w.files.push_back(w.Path("a.Dic"));
    SaveVocabularyCommand(w.env, w.app());
    QVERIFY(!QFile::exists(QString::fromStdString(w.Path("a.Dic"))));
    QCOMPARE(w.file_requests.back().mode, FileDialogMode::kSave);
    w.files.push_back(w.Path("a.dic"));
    SaveVocabularyCommand(w.env, w.app());
    QVERIFY(QFile::exists(QString::fromStdString(w.Path("a.dic"))));
  }

  void ManiDiaWordButtons() {
    DialogWorld w;
    w.steps.push_back([&](QDialog& d) {
      STEP_COMPARE(d.windowTitle(), QString("Wörterbuch manipulieren"));
      auto* field = Control<QLineEdit>(d, ManiDia::kWordField);
      // The field takes 39 characters.
      field->setText(QString(50, 'A'));
      STEP_COMPARE(field->text().size(), 39);
      field->setText("HAUS");
      Click(d, ManiDia::kInsert);
      Click(d, ManiDia::kTest);
      Click(d, ManiDia::kDelete);
      Click(d, ManiDia::kTest);
      field->clear();
      Click(d, ManiDia::kTest);  // an empty field does nothing
      STEP_COMPARE(d.result(), 0);
      Click(d, 1);
      return d.result();
    });
    RunManiDia(w.env, w.app());
    const std::string test = "Die Zugehörigkeit zum Wörterbuch überprüfen";
    QCOMPARE(w.Messages(),
             std::vector<std::string>({"Das Wort gibt es: " + test, "Das Wort fehlt: " + test}));
    QVERIFY(!Has(w.app(), "HAUS"));
  }

  void ManiDiaMakeEmptyAsksAgainWithTheTypedText() {
    DialogWorld w;
    ManiInsert(w.app().work().EditDictionary(), "HAUS", w.app().work().alphabet(), w.prompter);
    w.steps.push_back([&](QDialog& d) {
      Click(d, ManiDia::kMakeEmpty);
      return int(QDialog::Accepted);
    });
    w.steps.push_back([](QDialog& d) {
      auto& in = dynamic_cast<InputDialog&>(d);
      STEP_COMPARE(in.windowTitle(), QString("Neues Wörterbuch"));
      STEP_COMPARE(in.text(), QString("110000"));
      STEP_COMPARE(in.field()->maxLength(), 7);
      in.setText("999");
      return int(QDialog::Accepted);
    });
    w.steps.push_back([](QDialog& d) {
      auto& in = dynamic_cast<InputDialog&>(d);
      STEP_COMPARE(in.text(), QString("999"));  // the refused text comes back
      in.setText("2000001");
      return int(QDialog::Accepted);
    });
    w.steps.push_back(TypeAndOk("2000000"));
    RunManiDia(w.env, w.app());
    const std::string range =
        "Falsche Taste: Die Größe von Umfang des Wörterbuches muss zwischen 1000 und 2000000 "
        "liegen";
    QCOMPARE(w.Messages(), std::vector<std::string>(
                               {range, range, "GEMACHT: Ein leeres Wörterbuch ist hergestellt"}));
    QCOMPARE(w.app().work().EditDictionary().Capacity(7), 222222);
    QVERIFY(!Has(w.app(), "HAUS"));
    QCOMPARE(w.prompter.messages()[0].icon, MsgIcon::kError);
  }

  void ManiDiaMakeEmptyCancelKeepsTheDictionary() {
    DialogWorld w;
    ManiInsert(w.app().work().EditDictionary(), "HAUS", w.app().work().alphabet(), w.prompter);
    w.steps.push_back([&](QDialog& d) {
      Click(d, ManiDia::kMakeEmpty);
      return int(QDialog::Accepted);
    });
    w.steps.push_back(Cancel());
    RunManiDia(w.env, w.app());
    QVERIFY(w.Messages().empty());
    QVERIFY(Has(w.app(), "HAUS"));
  }

  void GrepListsAtMost2500CharactersAndKeepsThePattern() {
    DialogWorld w;
    for (int i = 0; i < 1000; ++i) {
      const char word[4] = {char('A' + i / 100 % 26), char('A' + i / 10 % 10), char('A' + i % 10),
                            0};
      ManiInsert(w.app().work().EditDictionary(), word, w.app().work().alphabet(), w.prompter);
    }
    DialogsState state(w.prompter);
    w.steps.push_back([](QDialog& d) {
      auto& in = dynamic_cast<InputDialog&>(d);
      STEP_COMPARE(in.windowTitle(), QString("Wörter vom Grep"));
      STEP_COMPARE(in.text(), QString());
      STEP_COMPARE(in.field()->maxLength(), 29);
      in.setText("???");
      return int(QDialog::Accepted);
    });
    GrepCommand(w.env, w.app(), state);
    QCOMPARE(w.prompter.messages().size(), size_t{1});
    QCOMPARE(w.prompter.messages()[0].caption, std::string("Wörter vom Grep"));
    QCOMPARE(w.prompter.messages()[0].text.size(), size_t{2500});  // 625 words of 3 + blank

    // The next GREP proposes the last pattern; one character or a cancel does nothing.
    w.steps.push_back([](QDialog& d) {
      STEP_COMPARE(dynamic_cast<InputDialog&>(d).text(), QString("???"));
      dynamic_cast<InputDialog&>(d).setText("?");
      return int(QDialog::Accepted);
    });
    GrepCommand(w.env, w.app(), state);
    w.steps.push_back(Cancel());
    GrepCommand(w.env, w.app(), state);
    QCOMPARE(w.prompter.messages().size(), size_t{1});
    QCOMPARE(state.grep_pattern, QString("?"));
  }

  void StatisticsCaption() {
    DialogWorld w;
    ShowStatisticsCommand(w.env, w.app());
    QCOMPARE(w.prompter.messages().at(0).caption,
             std::string("Anzahl Wörter im Wörterbuch nach Wortlänge verteilt"));
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::DictionaryDialogsTest)
#include "dictionary_dialogs_test.moc"
