// The anagram dialogs: combo boxes preset each time, the settings' fall-backs, which dialog
// each search button opens, the search writing "anagram.txt" and the editor showing it.
#include "builder/window/dialogs/ana_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "builder/dictionary/dictionary_maintenance.h"
#include "builder/window/dialogs/input_dialog.h"
#include "dialog_test_util.h"

namespace kq::test {

namespace {

void Fill(DialogWorld& w) {
  for (const char* word : {"REGAL", "LAGER", "ROT", "TOR", "OHR", "HERZ"})
    ManiInsert(w.app().work().EditDictionary(), word, w.app().work().alphabet(), w.prompter);
}

// A step that presses a search button of AnaDialog.
DialogStep Press(int id) {
  return [id](QDialog& d) {
    Click(d, id);
    return d.result();
  };
}

std::string Lines(const std::string& text) {
  std::string out = text;
  std::erase(out, '\r');
  return out;
}

}  // namespace

class AnaDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void CombosArePresetEachTime() {
    AnaDialog d(nullptr);
    QCOMPARE(d.windowTitle(), QString("Anagramm-Suchen"));
    struct Case {
      int id, first, last, count;
      QString preset;
    };
    for (const Case& c : {Case{101, 1, 5, 5, "3"}, Case{106, 4, 25, 22, "25"},
                          Case{109, 1000, 10000, 10, "2000"}, Case{111, 1, 12, 12, "3"}}) {
      QComboBox* combo = d.combo(c.id);
      QVERIFY(combo != nullptr);
      QCOMPARE(combo->count(), c.count);
      QCOMPARE(combo->itemText(0).toInt(), c.first);
      QCOMPARE(combo->itemText(c.count - 1).toInt(), c.last);
      QCOMPARE(combo->currentText(), c.preset);
    }
    d.combo(101)->setCurrentText("5");
    AnaDialog again(nullptr);
    QCOMPARE(again.combo(101)->currentText(), QString("3"));
  }

  void SettingsFallBacks() {
    struct Case {
      const char* min;
      const char* max;
      const char* answers;
      const char* words;
      AnagramSettings expected;
    };
    const Case cases[] = {
        {"3", "25", "2000", "3", {3, 25, 2000, 3}},
        {"0", "30", "500", "16", {1, 25, 2000, 6}},
        {"6", "3", "20000", "0", {1, 25, 2000, 6}},
        {"5", "4", "10000", "13", {5, 4, 10000, 13}},
        {"x", "", "1000 words", "15", {1, 25, 1000, 15}},
    };
    for (const Case& c : cases) {
      AnaDialog d(nullptr);
      d.combo(101)->setCurrentText(c.min);
      d.combo(106)->setCurrentText(c.max);
      d.combo(109)->setCurrentText(c.answers);
      d.combo(111)->setCurrentText(c.words);
      const AnagramSettings s = d.Settings().Accepted();
      QCOMPARE(s.min_word_length, c.expected.min_word_length);
      QCOMPARE(s.max_word_length, c.expected.max_word_length);
      QCOMPARE(s.max_answers, c.expected.max_answers);
      QCOMPARE(s.max_words, c.expected.max_words);
    }
  }

  void StandardSearchWritesTheFileAndOpensTheEditor() {
    DialogWorld w;
    Fill(w);
    DialogsState state(w.prompter);
    w.steps.push_back(Press(AnaDialog::kStandard));
    w.steps.push_back([](QDialog& d) {
      auto& in = dynamic_cast<InputDialog&>(d);
      STEP_COMPARE(in.windowTitle(), QString("ANAGRAMM"));
      STEP_COMPARE(in.text(), QString());
      STEP_COMPARE(in.field()->maxLength(), 99);
      in.setText("Regal");
      return int(QDialog::Accepted);
    });
    RunAnagramDialog(w.port, w.app(), state);
    QCOMPARE(Lines(w.Read("anagram.txt")), std::string("LAGER\nREGAL\n"));
    QCOMPARE(w.opened, std::vector<std::string>({w.Path("anagram.txt")}));

    // The next time the input is empty again; a cancel runs nothing and shows nothing.
    w.steps.push_back(Press(AnaDialog::kStandard));
    w.steps.push_back([](QDialog& d) {
      STEP_COMPARE(dynamic_cast<InputDialog&>(d).text(), QString());
      return int(QDialog::Rejected);
    });
    RunAnagramDialog(w.port, w.app(), state);
    QCOMPARE(w.opened.size(), size_t{1});
    QVERIFY(w.steps.empty());
  }

  void AbbrechenStopsTheSearchAndSaysWhatItKept() {
    // Every three-letter word of eight letters, and an input with a Q that none of them has:
    // a search that tries very many lines and finds none.
    DialogWorld w;
    const std::string letters = "AEILNRST";
    for (char a : letters) {
      for (char b : letters) {
        for (char c : letters) {
          ManiInsert(w.app().work().EditDictionary(), std::string{a, b, c},
                     w.app().work().alphabet(), w.prompter);
        }
      }
    }
    DialogsState state(w.prompter);
    w.steps.push_back([](QDialog& d) {
      dynamic_cast<AnaDialog&>(d).combo(111)->setCurrentText("6");
      Click(d, AnaDialog::kStandard);
      return d.result();
    });
    w.steps.push_back([](QDialog& d) {
      dynamic_cast<InputDialog&>(d).setText("AEILNRSTAEILNRSTQ");
      return int(QDialog::Accepted);
    });
    w.cancel_long_work = true;
    RunAnagramDialog(w.port, w.app(), state);
    QCOMPARE(w.Messages().back(),
             "Abgebrochen: Die Suche wurde abgebrochen.\nDie 0 bis dahin "
             "gefundenen Anagramme stehen in " +
                 w.Path("anagram.txt") + ".");
    // The file holds what was found (nothing) and is shown as after every search.
    QCOMPARE(w.opened, std::vector<std::string>({w.Path("anagram.txt")}));
  }

  void WithWordsRemembersWhatWasTyped() {
    DialogWorld w;
    Fill(w);
    DialogsState state(w.prompter);
    w.steps.push_back(Press(AnaDialog::kWithWords));
    w.steps.push_back([](QDialog& d) {
      STEP_COMPARE(d.objectName(), QString("AnaGivOrd"));
      STEP_COMPARE(d.windowTitle(),
                   QString("Anagramme mit einem oder mehreren gewünschten Wörtern"));
      Control<QLineEdit>(d, AnaGivOrd::kInput)->setText("rot ohr");
      Control<QLineEdit>(d, AnaGivOrd::kWords)->setText("ohr");
      STEP_COMPARE(Control<QLineEdit>(d, AnaGivOrd::kWords)->maxLength(), 79);
      return int(QDialog::Accepted);
    });
    RunAnagramDialog(w.port, w.app(), state);
    QCOMPARE(Lines(w.Read("anagram.txt")), std::string("OHR ROT\nOHR TOR\n"));
    QCOMPARE(w.opened.size(), size_t{1});

    w.steps.push_back(Press(AnaDialog::kWithWords));
    w.steps.push_back([](QDialog& d) {
      STEP_COMPARE(Control<QLineEdit>(d, AnaGivOrd::kInput)->text(), QString("rot ohr"));
      STEP_COMPARE(Control<QLineEdit>(d, AnaGivOrd::kWords)->text(), QString("ohr"));
      Control<QLineEdit>(d, AnaGivOrd::kWords)->setText("herz");
      return int(QDialog::Accepted);
    });
    RunAnagramDialog(w.port, w.app(), state);
    QCOMPARE(w.prompter.messages().at(0).caption, std::string("Anagramm-Fehler"));
    // The editor still opens; the file is the one from before.
    QCOMPARE(w.opened.size(), size_t{2});
    QCOMPARE(Lines(w.Read("anagram.txt")), std::string("OHR ROT\nOHR TOR\n"));
  }

  void VerbSearchUsesTheVerbListOfTheCurrentFolder() {
    DialogWorld w;
    Fill(w);
    w.Write("verbs.txt", "TOR\n");
    DialogsState state(w.prompter);
    w.steps.push_back(Press(AnaDialog::kWithVerbs));
    w.steps.push_back([](QDialog& d) {
      STEP_COMPARE(d.windowTitle(), QString("ANAGRAMM mit Verben"));
      dynamic_cast<InputDialog&>(d).setText("rotohr");
      return int(QDialog::Accepted);
    });
    RunAnagramDialog(w.port, w.app(), state);
    QCOMPARE(Lines(w.Read("anagram.txt")), std::string("TOR OHR\n"));
  }

  void ListSearchShowsTheInputThenSearches() {
    DialogWorld w;
    Fill(w);
    w.Write("list.txt", "ROT\n");
    DialogsState state(w.prompter);
    w.files.push_back(w.Path("list.txt"));
    w.steps.push_back(Press(AnaDialog::kWithList));
    w.steps.push_back([&](QDialog& d) {
      STEP_COMPARE(d.windowTitle(),
                   QString("Anagramme, die Wörter aus einer Auflistung enthalten"));
      Control<QLineEdit>(d, Ana4::kInput)->setText("ohrrot");
      Click(d, Ana4::kBrowse);
      STEP_COMPARE(Control<QLineEdit>(d, Ana4::kFile)->text(),
                   QString::fromStdString(w.Path("list.txt")));
      return int(QDialog::Accepted);
    });
    RunAnagramDialog(w.port, w.app(), state);
    QCOMPARE(w.Messages(), std::vector<std::string>({w.Path("list.txt") + ": ohrrot"}));
    QCOMPARE(Lines(w.Read("anagram.txt")), std::string("ROT OHR\n"));
    QCOMPARE(w.file_requests.at(0).filter, std::string("Textdatei (*.txt)|*.txt|Alle (*.*)|*.*|"));

    // Empty again next time; cancelled: the box still shows, nothing is searched.
    w.steps.push_back(Press(AnaDialog::kWithList));
    w.steps.push_back([](QDialog& d) {
      STEP_COMPARE(Control<QLineEdit>(d, Ana4::kInput)->text(), QString());
      STEP_COMPARE(Control<QLineEdit>(d, Ana4::kFile)->text(), QString());
      return int(QDialog::Rejected);
    });
    RunAnagramDialog(w.port, w.app(), state);
    QCOMPARE(w.prompter.messages().size(), size_t{2});
    QCOMPARE(w.opened.size(), size_t{1});
  }

  void CancelClosesWithoutSearch() {
    DialogWorld w;
    DialogsState state(w.prompter);
    w.steps.push_back([](QDialog& d) {
      Click(d, 2);
      return d.result();
    });
    RunAnagramDialog(w.port, w.app(), state);
    QVERIFY(w.opened.empty());
    QVERIFY(w.Messages().empty());
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::AnaDialogTest)
#include "ana_dialog_test.moc"
