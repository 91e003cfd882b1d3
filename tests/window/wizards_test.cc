// The wizards: the click rule of the first-crossword wizard and the clean-up wizard's counts,
// question and deletion.
#include "builder/window/wizards.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/prompter.h"

using namespace kq;

namespace {

// Creates or truncates a small non-empty file at path; only the name matters to the clean-up
// counts, and the file is closed when f goes out of scope.
void Touch(const QString& path) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("10\t10\n");
}

}  // namespace

class WizardsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // ClickResult packs the count times 65536 with the picture id. A count that is empty, zero or
  // negative becomes 1, so picture 102 with "3" gives 196608 + 102 = 196710.
  void ClickResultCarriesCountAndPicture() {
    const struct {
      int picture;
      const char* count;
      int result;
    } cases[] = {
        {102, "3", 3 * 65536 + 102}, {105, "9", 9 * 65536 + 105},
        {104, "", 65536 + 104},  // not a positive number: 1
        {107, "0", 65536 + 107},     {103, "-4", 65536 + 103},
    };
    for (const auto& c : cases) QCOMPARE(GadTDialog::ClickResult(c.picture, c.count), c.result);
  }

  void ClickOnAPictureEndsTheDialog() {
    GadTDialog d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The count box starts on "3" and offers nine entries.
    QCOMPARE(d.count_box()->currentText(), QString("3"));
    QCOMPARE(d.count_box()->count(), 9);
    // A click beside every picture does nothing.
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(d.isVisible());
    // PictureAt answers 0 for a point that lies on no picture, which is why that click leaves the
    // dialog open.
    QCOMPARE(d.PictureAt(QPoint(2, 2)), 0);
    // A click on picture 102 (the picture passes it on to the dialog).
    d.count_box()->setCurrentIndex(4);
    MTStatic* pic = d.picture(102);
    // The click lands on the picture widget, not the dialog, yet it still closes the dialog with
    // the packed result.
    QTest::mouseClick(pic, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), 5 * 65536 + 102);
    // The pictures are tested in the order 102 to 107; each id names its template.
    QCOMPARE(QString(WizardChoiceFor(102)->template_name), QString("model1.skb"));
    QCOMPARE(QString(WizardChoiceFor(105)->template_name), QString("model5.skb"));
    QVERIFY(WizardChoiceFor(105)->anagram);
    QCOMPARE(QString(WizardChoiceFor(106)->template_name), QString("model6.skb"));
    QCOMPARE(QString(WizardChoiceFor(107)->template_name), QString("model4.skb"));
  }

  void CleanUpCountsAndDeletes() {
    QTemporaryDir dir;
    for (const char* n : {"x10_001.010", "x10_002.010", "x10_003.013", "x18_001.015", "notes.txt",
                          ".x10_009.010"}) {
      Touch(dir.path() + "/" + n);
    }
    // The two .010 files count under model 1, giving its 2. The other two counted files give 1
    // each to models 2 and 4. notes.txt, the hidden .x10_009.010 and this folder are left out, so
    // the total is 4.
    QDir(dir.path()).mkdir("x10_004.010");  // a folder is not counted
    std::string folder = dir.path().toStdString();
    RecordingPrompter prompter;
    Sletdia d(folder, prompter);
    auto* intro = d.findChild<QLabel*>("static101");
    QVERIFY(intro != nullptr);
    QCOMPARE(intro->text(), QString::fromUtf8("Assistent, der beim Löschen alter "
                                              "Rohkreuzworträtsel von der Festplatte hilft"));
    QCOMPARE(d.folder_text(), dir.path());
    QCOMPARE(d.total_text(), QString::fromUtf8("Insgesamt 4 Kreuzworträtsel"));
    QCOMPARE(d.button(107)->text(), QString::fromUtf8("Modell 1\n2\nlöschen"));
    QCOMPARE(d.button(108)->text(), QString::fromUtf8("Modell 2\n1\nlöschen"));
    QCOMPARE(d.button(110)->text(), QString::fromUtf8("Modell 4\n1\nlöschen"));
    QCOMPARE(d.button(112)->text(), QString::fromUtf8("Modell 6\n0\nlöschen"));
    // No: nothing goes.
    prompter.Script({MsgAnswer::kNo});
    // With No scripted, the question names the file count and the folder, and nothing is deleted.
    d.button(107)->click();
    QCOMPARE(prompter.messages().back().text, "Löschen 2 Datei\nauf " + folder);
    QCOMPARE(prompter.messages().back().caption, std::string("Löschen der Rohrätsel bestätigen"));
    QVERIFY(QFile::exists(dir.path() + "/x10_001.010"));
    // Yes: both go, the counts follow.
    prompter.Script({MsgAnswer::kYes});
    // With Yes, both model 1 files go and the labels are counted again: model 1 drops to 0 and the
    // total drops from 4 to 2.
    d.button(107)->click();
    QVERIFY(!QFile::exists(dir.path() + "/x10_001.010"));
    QVERIFY(!QFile::exists(dir.path() + "/x10_002.010"));
    QVERIFY(QFile::exists(dir.path() + "/x10_003.013"));
    QCOMPARE(d.button(107)->text(), QString::fromUtf8("Modell 1\n0\nlöschen"));
    QCOMPARE(d.total_text(), QString::fromUtf8("Insgesamt 2 Kreuzworträtsel"));
  }

  void BrowseTakesTheFolderTheUserEndedIn() {
    QTemporaryDir dir;
    std::string folder = dir.path().toStdString();
    RecordingPrompter prompter;
    Sletdia d(folder, prompter);
    // Browse writes the chosen folder back into the string given to the constructor, so the dialog
    // must keep that string alive.
    d.ask_browse = [](const QString&) { return std::optional<QString>("/tmp"); };
    d.Browse();
    QCOMPARE(folder, std::string("/tmp"));
    // An empty answer, as from a cancelled browse, leaves the folder as it was.
    d.ask_browse = [](const QString&) { return std::optional<QString>(); };
    d.Browse();
    QCOMPARE(folder, std::string("/tmp"));
  }
};

// QTEST_MAIN builds the application and runs each private slot as a test.
QTEST_MAIN(WizardsTest)
#include "wizards_test.moc"
