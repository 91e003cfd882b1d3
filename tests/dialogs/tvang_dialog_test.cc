// The forced-word dialog: "tvang.txt" read at opening and written at OK through the shell's
// form, the field limits, the browse and help buttons, and the command with the dialog. The
// form's and the command's decisions are tested without Qt in tests/shell.
#include "builder/window/dialogs/tvang_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "dialog_test_util.h"

namespace kq::test {

class TvangDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Trailing spaces and tabs are cut from the file's lines, blank and whitespace-only lines are
  // dropped, and letters are uppercased, ÆBLE included; the lines are joined with newlines. The
  // settings' defaults show as a checked file box and a count of 6.
  void OpeningReadsTheTypedWordsAndTheSettings() {
    DialogWorld w;
    w.Write("tvang.txt", "abc  \r\n\r\nxyz\t\r\n   \r\nÆble\r\n");
    ForcedWordSettings& s = w.app().config().forced_word_settings();
    s.word_file = "/data/words.txt";
    DialogsState state(w.prompter);
    TTvangDialog d(w.port, s, state.word_file_record);
    QCOMPARE(d.windowTitle(), QString("Make (basic) crossword with defined words"));
    QCOMPARE(d.wordsEdit()->toPlainText(), QString("ABC\nXYZ\nÆBLE"));
    QVERIFY(d.useFileBox()->isChecked());
    QCOMPARE(d.countEdit()->text(), QString("6"));
    QCOMPARE(d.fileEdit()->text(), QString("/data/words.txt"));
    QCOMPARE(d.countEdit()->maxLength(), 19);
    QCOMPARE(d.fileEdit()->maxLength(), 511);
  }

  void MissingFileGivesAnEmptyEdit() {
    DialogWorld w;
    DialogsState state(w.prompter);
    TTvangDialog d(w.port, w.app().config().forced_word_settings(), state.word_file_record);
    QCOMPARE(d.wordsEdit()->toPlainText(), QString());
  }

  // OK writes the edit's lines as typed, not uppercased, each ended by CRLF. The count field's
  // leading number is taken from "4 words". The browse button fills the file field with the next
  // path queued in w.files.
  void OkWritesTheFileAndStoresTheSettings() {
    DialogWorld w;
    DialogsState state(w.prompter);
    w.files.push_back(w.Path("list.txt"));
    ForcedWordSettings& s = w.app().config().forced_word_settings();
    // Kept so the test can check that OK leaves the typed-words file path as it was.
    const std::string typed_file = s.typed_words_file;
    TTvangDialog d(w.port, s, state.word_file_record);
    d.wordsEdit()->setPlainText("HAUS\nBaum");
    d.useFileBox()->setChecked(false);
    d.countEdit()->setText("4 words");
    Click(d, TTvangDialog::kBrowse);
    QCOMPARE(d.fileEdit()->text(), QString::fromStdString(w.Path("list.txt")));
    // Button id 1 is OK here and id 2 is Cancel.
    Click(d, 1);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(w.Read("tvang.txt"), std::string("HAUS\r\nBaum\r\n"));
    QVERIFY(!s.use_word_file);
    QCOMPARE(s.draw_count, 4);
    QCOMPARE(s.word_file, w.Path("list.txt"));
    QCOMPARE(s.typed_words_file, typed_file);
    // The browse dialog has no filter.
    QCOMPARE(w.file_requests.at(0).filter, std::string());
  }

  // Cancel leaves tvang.txt as written and leaves draw_count at its default of 6, despite the
  // edits.
  void CancelChangesNothing() {
    DialogWorld w;
    w.Write("tvang.txt", "ABC\r\n");
    DialogsState state(w.prompter);
    ForcedWordSettings& s = w.app().config().forced_word_settings();
    TTvangDialog d(w.port, s, state.word_file_record);
    d.wordsEdit()->setPlainText("XYZ");
    d.countEdit()->setText("9");
    Click(d, 2);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(w.Read("tvang.txt"), std::string("ABC\r\n"));
    QCOMPARE(s.draw_count, 6);
  }

  // The typed-words file points into a folder that does not exist. OK still accepts and one error
  // message is shown, but draw_count keeps 6 instead of the typed 3, so no setting is stored when
  // the file cannot be written.
  void UnwritableFileKeepsTheSettingsAndStillCloses() {
    DialogWorld w;
    DialogsState state(w.prompter);
    ForcedWordSettings& s = w.app().config().forced_word_settings();
    s.typed_words_file = w.Path("no/such/folder/tvang.txt");
    TTvangDialog d(w.port, s, state.word_file_record);
    d.countEdit()->setText("3");
    Click(d, 1);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(w.Messages(), std::vector<std::string>(
                               {"FEJL: Kunne ikke finde/åbne filen Tvang.txt\nDin opsætning er "
                                "IKKE ændret"}));
    QCOMPARE(s.draw_count, 6);
  }

  // The help button only shows its message and does not close the dialog; the words edit cuts
  // longer text at 1999 characters.
  void HelpAndTheWordLimit() {
    DialogWorld w;
    DialogsState state(w.prompter);
    TTvangDialog d(w.port, w.app().config().forced_word_settings(), state.word_file_record);
    Click(d, TTvangDialog::kHelp);
    QCOMPARE(w.Messages(),
             std::vector<std::string>({"Endnu ikke implementeret: Denne "
                                       "hjælpefunktion er endnu ikke implementeret"}));
    QCOMPARE(d.result(), 0);  // still open
    d.wordsEdit()->setPlainText(QString(2500, 'A'));
    QCOMPARE(d.wordsEdit()->toPlainText().size(), 1999);
  }

  // With no stops in the walk, the command stops with a message before any dialog. With a stop,
  // Cancel skips the hook and OK runs it exactly once.
  void CommandChecksTheWalkThenRunsThroughTheHook() {
    DialogWorld w;
    DialogsState state(w.prompter);
    int runs = 0;
    // The hook counts its runs instead of doing the work, and reports success.
    ForcedRunHook hook = [&](RunBody) {
      ++runs;
      return true;
    };
    RunForcedWordsDialog(w.port, w.app(), state, hook);  // no walk: no dialog
    QCOMPARE(w.Messages(), std::vector<std::string>(
                               {"Noch einmal: Sie müssen einen passenden Weg\n Durch das Rätsel "
                                "holen oder schaffen\nBevor Sie autogenerieren können"}));
    QCOMPARE(runs, 0);

    // One end marker is enough for the walk check to pass.
    w.app().work().walk().stops.push_back(BuiltEndMarker());
    w.steps.push_back(Cancel());
    RunForcedWordsDialog(w.port, w.app(), state, hook);
    QCOMPARE(runs, 0);
    w.steps.push_back([](QDialog& d) {
      Click(d, 1);
      return d.result();
    });
    RunForcedWordsDialog(w.port, w.app(), state, hook);
    QCOMPARE(runs, 1);
    // w.shown records each dialog shown as its class name and its title, joined by a bar.
    QCOMPARE(w.shown.back(), QString("TTvangDialog|Make (basic) crossword with defined words"));
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::TvangDialogTest)
#include "tvang_dialog_test.moc"
