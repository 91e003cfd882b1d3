// The dictionary menu in the window: file-dialog filters, a load on a worker that asks on the
// window's thread, ManiDia's field and buttons, and the one-line questions (GREP, "Neues
// Wörterbuch") as input dialogs. The commands' decisions are tested without Qt in
// tests/shell.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "builder/shell/dictionary_commands.h"
#include "builder/window/dialogs/input_dialog.h"
#include "builder/window/dialogs/mani_dia.h"
#include "dialog_test_util.h"
#include "platform/qt/file_dialog.h"

namespace kq::test {

namespace {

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

  void LoadRunsOnAWorkerAndAsksOnTheWindowThread() {
    DialogWorld w;
    w.port.on_worker = true;
    w.Write("list.txt", "HAUS\nBAUM\n");
    w.files.push_back(w.Path("list.txt"));
    LoadNewVocabularyCommand(w.port, w.app());
    QVERIFY(Has(w.app(), "HAUS") && Has(w.app(), "BAUM"));
    w.files.push_back(w.Path("gone.txt"));
    LoadNewVocabularyCommand(w.port, w.app());
    QCOMPARE(w.Messages(), std::vector<std::string>({"Cannot find file: " + w.Path("gone.txt")}));
    QCOMPARE(w.prompter.messages()[0].icon, MsgIcon::kError);
    QCOMPARE(w.port.busy, 0);
  }

  void ManiDiaWordButtons() {
    DialogWorld w;
    w.steps.push_back([&](QDialog& d) {
      STEP_COMPARE(d.windowTitle(), QString("Wörterbuch manipulieren"));
      auto* field = Control<QLineEdit>(d, ManiDia::kWordField);
      // The field takes 39 characters.
      field->setText(QString(50, 'A'));
      STEP_COMPARE(field->text().size(), 39);
      field->setText(QString::fromUtf8("Äpfel"));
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
    RunManiDia(w.port, w.app());
    const std::string test = "Die Zugehörigkeit zum Wörterbuch überprüfen";
    QCOMPARE(w.Messages(),
             std::vector<std::string>({"Das Wort gibt es: " + test, "Das Wort fehlt: " + test}));
    QVERIFY(!Has(w.app(), "\xC4PFEL"));
    QCOMPARE(w.shown, std::vector<QString>({"ManiDia|Wörterbuch manipulieren"}));
  }

  void ManiDiaMakeEmptyAsksInAnInputDialog() {
    DialogWorld w;
    RecordingPrompter quiet;
    ManiInsert(w.app().work().EditDictionary(), "HAUS", w.app().work().alphabet(), quiet);
    w.steps.push_back([&](QDialog& d) {
      Click(d, ManiDia::kMakeEmpty);
      Click(d, ManiDia::kMakeEmpty);
      return int(QDialog::Accepted);
    });
    w.steps.push_back([](QDialog& d) {
      auto& in = dynamic_cast<InputDialog&>(d);
      STEP_COMPARE(in.windowTitle(), QString("Neues Wörterbuch"));
      STEP_COMPARE(in.text(), QString("110000"));
      STEP_COMPARE(in.field()->maxLength(), 7);
      return int(QDialog::Rejected);  // nothing changes
    });
    w.steps.push_back(TypeAndOk("2000000"));
    RunManiDia(w.port, w.app());
    QCOMPARE(w.Messages(),
             std::vector<std::string>({"GEMACHT: Ein leeres Wörterbuch ist hergestellt"}));
    QCOMPARE(w.app().work().EditDictionary().Capacity(7), 222222);
    QVERIFY(!Has(w.app(), "HAUS"));
  }

  void GrepAsksInAnInputDialog() {
    DialogWorld w;
    std::string last = "H??S";
    w.steps.push_back([](QDialog& d) {
      auto& in = dynamic_cast<InputDialog&>(d);
      STEP_COMPARE(in.windowTitle(), QString("Wörter vom Grep"));
      STEP_COMPARE(in.findChild<QLabel*>("prompt")->text(),
                   QString("Schreiben Sie was Sie vom Wort kennen (? oder . für unbekannte "
                           "Buchstaben)"));
      STEP_COMPARE(in.text(), QString("H??S"));
      STEP_COMPARE(in.field()->maxLength(), 29);
      in.setText(QString::fromUtf8("Ä??"));
      return int(QDialog::Accepted);
    });
    GrepCommand(w.port, w.app(), last);
    QCOMPARE(last, std::string("Ä??"));
    QCOMPARE(w.prompter.messages().size(), size_t{1});
    QCOMPARE(w.prompter.messages()[0].caption, std::string("Wörter vom Grep"));
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::DictionaryDialogsTest)
#include "dictionary_dialogs_test.moc"
