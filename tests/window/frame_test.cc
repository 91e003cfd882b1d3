// The main frame: both menus as laid out, the menu switch and edit flag, hints, help mode,
// the not-ready commands, the output folder and a dropped file.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "builder/window/command_ids.h"
#include "builder/window/menus.h"
#include "builder/window/qt_translations.h"
#include "platform/profile.h"
#include "tests/window/window_fixture.h"

using namespace kq;

namespace {

// "text=id" per item, "-" per separator, popups joined by " | ".
QString Describe(TSDIDecFrame* frame) {
  QStringList popups;
  for (QMenu* m : frame->popups()) {
    QStringList items;
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) {
        items << "-";
      } else {
        QString text = a->text();
        if (!a->shortcut().isEmpty()) text += "\t" + a->shortcut().toString();
        items << text + "=" + a->data().toString();
      }
    }
    popups << m->title() + ": " + items.join(", ");
  }
  return popups.join(" | ");
}

}  // namespace

namespace {

// Children of this process that have ended but were not reaped.
int DefunctChildren() {
  int n = 0;
  QDir tasks("/proc/self/task");
  for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(tasks.filePath(t) + "/children");
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& pid : children.readAll().split(' ')) {
      if (pid.trimmed().isEmpty()) continue;
      QFile stat("/proc/" + pid.trimmed() + "/stat");
      if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ")) ++n;
    }
  }
  return n;
}

}  // namespace

class FrameTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void SimpleMenuAsShownAtStart() {
    test::WindowFixture f;
    QVERIFY(f.frame()->simple_menu_shown());
    QCOMPARE(f.frame()->windowTitle(), QString::fromUtf8("Rätselgenerator"));
    QCOMPARE(
        Describe(f.frame()),
        QString::fromUtf8("&Dateien: &Assistent=11852, -, Beenden=24310 | "
                          "&Beginnen: &5 Rätsel konstruieren...=11849, 500 &speichern in...=11850, "
                          "&Ein Rohrätsel bauen...=11851 | "
                          "Output: &Löschen=11855, &Zeichnerprogramm aufrufen=18873 | "
                          "&Kompliziertere Rätsel: &Schreiben und korrigieren=11847, "
                          "Das &Menü für kompliziertere Rätsel=11848 | "
                          "&Hilfe: &Inhaltsverzeichnis=901, -, Der Rätselbauer=11856"));
    // Popups with an id show their own hint.
    QCOMPARE(f.frame()->action(cmd::kOutputPopup)->statusTip(),
             QString::fromUtf8("Möglichkeiten zum Löschen und Aufrufen"));
  }

  void AdvancedMenuAsLaidOut() {
    test::WindowFixture f;
    f.frame()->Command(cmd::kAdvancedMenu);
    QCOMPARE(Describe(f.frame()),
             QString::fromUtf8(
                 "&Schablone: Ö&ffnen...=24332, -, &Sichern=24333, Sichern &als..=24334, -, "
                 "&Beenden\tAlt+F4=24310 | "
                 "&Kreuzworträtsel: &Größe ändern=51695, &Zoom=51708, Um 90 Grad drehen=51709, "
                 "&Löschen=51701, Ein Modell holen=51682, Ein Modell sichern=51687 | "
                 "&Wörterbuch: Neuer Vokabeln &laden=51673, &Nachtragen Vokabeln=11857, "
                 "&Delete from a dictionary (sub)=11860, &Join with another dictionary "
                 "(join)=11862, -, Vokabeln &speichern=51689, &Inhalt ändern=51702, "
                 "&Kurzinfo=51703, &Suchen=51707, Sprache &ändern=51688, Anagrammen=11842 | "
                 "&Weg: &Neuer Weg=51670, Weg &Korrigieren=51691, "
                 "Kontrollieren/&Optimieren=51663, &Automatische Wegsuche=11859, "
                 "Wegliste &speichern=51704, Wegliste &laden=51664 | "
                 "&Fuzzy: &Parameter ändern=51677, Parameter &laden=51698, "
                 "Parameter &speichern=51699, -, Schnelles Füllen (ohne Weg)=51761, "
                 "Mindest&bewertung...=51762, Wörter mit Bewertung &zeigen=51763 | "
                 "&Generieren: &Menü für einfache Rätsel=11858, &Prüfen=51760, "
                 "&Speicherplatz=51696, &Mit Zeichen generieren=51692, "
                 "Generer with given words in a file=11843, &Ohne Zeichen generieren=51686 | "
                 "&Hilfe: &Inhalt=2001, -, Über...=2009"));
    // Empty entries separate the popups on the bar.
    int separators = 0;
    for (QAction* a : f.frame()->menuBar()->actions()) separators += a->isSeparator();
    QCOMPARE(separators, 6);
  }

  void HintsAreTheCommandsOwn() {
    test::WindowFixture f;
    f.frame()->Command(cmd::kAdvancedMenu);
    QCOMPARE(f.frame()->action(cmd::kForcedWords)->statusTip(), QString());
    QCOMPARE(f.frame()->action(cmd::kClear)->statusTip(),
             QString(" Delete all solution -words and letters in this crossword"));
    // Highlighting an item puts its hint into the status bar, and the item without a hint
    // leaves it empty.
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
    QMenu* model_menu = f.frame()->popups()[1];
    f.frame()->menuBar()->setActiveAction(model_menu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(model_menu));
    model_menu->setActiveAction(f.frame()->action(cmd::kSize));
    QCOMPARE(f.frame()->statusBar()->currentMessage(),
             QString("Change the size off  this crossword"));
    model_menu->hide();
    QMenu* generate_menu = f.frame()->popups()[5];
    f.frame()->menuBar()->setActiveAction(generate_menu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(generate_menu));
    generate_menu->setActiveAction(f.frame()->action(cmd::kOutputFolder));
    QVERIFY(!f.frame()->statusBar()->currentMessage().isEmpty());
    generate_menu->setActiveAction(f.frame()->action(cmd::kForcedWords));
    QCOMPARE(f.frame()->statusBar()->currentMessage(), QString());
    generate_menu->hide();
  }

  void MenuSwitchRestoresTheEditFlag() {
    // (edit toggled in the simple menu first, edit flag after coming back)
    const struct {
      bool toggle_first;
      bool expected;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
      test::WindowFixture f;
      if (c.toggle_first) f.frame()->Command(cmd::kEditToggle);
      f.frame()->Command(cmd::kAdvancedMenu);
      QVERIFY(!f.state().modes().simple_menu);
      QVERIFY(f.state().modes().edit);  // the advanced menu always edits
      QVERIFY(!f.frame()->simple_menu_shown());
      f.frame()->Command(cmd::kSimpleMenu);
      QVERIFY(f.state().modes().simple_menu);
      QCOMPARE(f.state().modes().edit, c.expected);
      QVERIFY(f.frame()->simple_menu_shown());
    }
  }

  void HelpModeAndF1() {
    test::WindowFixture f;
    f.RecordOpens();
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
    // F1 opens the help.
    QTest::keyClick(f.grid(), Qt::Key_F1);
    QTRY_COMPARE(f.Opened().size(), 1);
    QVERIFY(f.Opened()[0].endsWith("bauern.html"));
    // Shift+F1: help mode; a command then opens the help instead of being carried out.
    QTest::keyClick(f.grid(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(f.app->help_mode());
    f.frame()->action(cmd::kEditToggle)->trigger();
    QVERIFY(!f.app->help_mode());
    QVERIFY(!f.state().modes().edit);
    QTRY_COMPARE(f.Opened().size(), 2);
    // Esc ends help mode without opening anything.
    QTest::keyClick(f.grid(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(f.app->help_mode());
    QTest::keyClick(f.grid(), Qt::Key_Escape);
    QVERIFY(!f.app->help_mode());
    f.frame()->action(cmd::kEditToggle)->trigger();
    QVERIFY(f.state().modes().edit);
    QTest::qWait(100);
    QCOMPARE(f.Opened().size(), 2);
  }

  void TheViewerIsReapedAndAMissingOneIsNamed() {
    test::WindowFixture f;
    f.RecordOpens();
    // Each help call leaves no defunct child once the viewer has ended.
    for (int i = 0; i < 3; ++i) f.frame()->OpenHelp();
    QTRY_COMPARE(f.Opened().size(), 3);
    QTRY_VERIFY(DefunctChildren() == 0);
    // No viewer: the help file is there, the message names what is missing.
    qputenv("KQ_OPEN_COMMAND", "/nonexistent/xdg-open");
    f.frame()->OpenHelp();
    qunsetenv("KQ_OPEN_COMMAND");
    QCOMPARE(f.prompter.messages().size(), size_t{1});
    QVERIFY2(QString::fromStdString(f.prompter.messages()[0].text)
                 .startsWith("Das Anzeigeprogramm /nonexistent/xdg-open ist nicht zu finden.\n"
                             "Die Hilfe liegt in "),
             f.prompter.messages()[0].text.c_str());
  }

  void QtsOwnTextsFollowTheSystemLanguageAndAreGermanWithoutOne() {
    const QByteArray lang = qgetenv("LANG");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    const struct {
      const char* lang;  // nullptr: not set
      const char* language;
    } cases[] = {{nullptr, "de"},      {"C", "de"},           {"C.UTF-8", "de"},
                 {"POSIX", "de"},      {"fr_FR.UTF-8", "fr"}, {"de_AT.UTF-8@euro", "de"},
                 {"en_GB.UTF-8", "en"}};
    for (const auto& c : cases) {
      if (c.lang) {
        qputenv("LANG", c.lang);
      } else {
        qunsetenv("LANG");
      }
      QCOMPARE(QtTextLanguage(), QString(c.language));
    }
    qunsetenv("LANG");
    QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
    QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Nein"));
    if (lang.isNull()) {
      qunsetenv("LANG");
    } else {
      qputenv("LANG", lang);
    }
  }

  void F1OnAHighlightedMenuItemOpensHelpInstead() {
    test::WindowFixture f;
    f.RecordOpens();
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
    QMenu* menu = f.frame()->popups()[3];  // "&Kompliziertere Rätsel"
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(f.frame()->action(cmd::kEditToggle));
    QTest::keyClick(menu, Qt::Key_F1);
    QTRY_COMPARE(f.Opened().size(), 1);
    QVERIFY(!f.state().modes().edit);
    QVERIFY(!f.app->help_mode());
  }

  void DialogCommandsOpenTheirDialogs() {
    test::WindowFixture f;
    f.frame()->Command(cmd::kAdvancedMenu);
    struct Case {
      int id;
      const char* dialog;  // object name of the modal dialog the command opens
    };
    const Case cases[] = {
        {cmd::kDictLoad, "fileOpenDialog"},  {cmd::kDictAdd, "fileOpenDialog"},
        {cmd::kDictSub, "fileOpenDialog"},   {cmd::kDictJoin, "fileOpenDialog"},
        {cmd::kDictSave, "fileSaveDialog"},  {cmd::kDictEdit, "ManiDia"},
        {cmd::kDictGrep, "inputDialog"},     {cmd::kLanguage, "SprogDialog"},
        {cmd::kAnagram, "AnaDialog"},        {cmd::kParamDialog, "OpDia"},
        {cmd::kParamLoad, "fileOpenDialog"}, {cmd::kParamSave, "fileSaveDialog"},
    };
    for (const Case& c : cases) {
      QString seen;
      QTimer closer;
      closer.setInterval(10);
      connect(&closer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          seen = d->objectName();
          d->reject();
        }
      });
      closer.start();
      f.frame()->Command(c.id);
      closer.stop();
      QCOMPARE(seen, QString(c.dialog));
    }
    // Without a walk the forced words and the walk editor say so and open nothing.
    f.prompter.Clear();
    f.frame()->Command(cmd::kForcedWords);
    f.frame()->Command(cmd::kWalkEdit);
    QCOMPARE(f.prompter.messages().size(), size_t{2});
    QCOMPARE(f.prompter.messages()[0].caption, std::string("Noch einmal"));
    QCOMPARE(f.prompter.messages()[1].caption, std::string("Nichts zu sehen"));
  }

  void WalkEditorTakesTheGridWindowsKeys() {
    test::WindowFixture f;
    f.frame()->Command(cmd::kAdvancedMenu);
    f.frame()->Command(cmd::kWalkAuto);
    const size_t stops = f.state().work().walk().StopCount();
    QVERIFY(stops > 2);
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
    f.frame()->Command(cmd::kWalkEdit);
    QVERIFY(f.frame()->walk_editor_active());
    QCOMPARE(f.frame()->StatusText().left(12), QString("Unterbrechen"));
    // No other command acts; the grid's own keys do not move its cursor.
    f.beeper.Clear();
    f.frame()->Command(cmd::kParamDialog);
    QCOMPARE(f.beeper.calls().size(), size_t{1});
    const GridCell cursor = f.grid()->editor().cursor();
    QTest::keyClick(f.grid(), Qt::Key_Right);
    QVERIFY(f.grid()->editor().cursor() == cursor);
    QTest::keyClick(f.grid(), Qt::Key_Delete);  // deletes the first stop
    QCOMPARE(f.state().work().walk().StopCount(), stops - 1);
    QTest::keyClick(f.grid(), Qt::Key_Escape);
    QVERIFY(!f.frame()->walk_editor_active());
    QCOMPARE(f.frame()->StatusText(), QString());
    QCOMPARE(f.state().work().walk().stops[0].nr, 1);
  }

  void ReadinessCheck() {
    test::WindowFixture f;
    f.frame()->Command(cmd::kCheck);
    QCOMPARE(f.prompter.messages().front().text, std::string("Eine Wörterliste fehlt"));
    QCOMPARE(f.prompter.messages().front().caption,
             std::string("Das Programm kann nicht generieren."));
    f.state().work().EditDictionary().InsertWord("HAUS", f.state().work().alphabet(), f.prompter);
    f.prompter.Clear();
    f.frame()->Command(cmd::kCheck);
    QCOMPARE(f.prompter.messages().front().text,
             std::string("Eine Wegliste, die zum Rätsel passen, fehlt"));
    f.prompter.Clear();
    f.frame()->Command(cmd::kWalkAuto);
    // The new model has no clue cell at all: every word lacks one, a warning, no refusal.
    f.frame()->Command(cmd::kCheck);
    QCOMPARE(f.prompter.messages().size(), size_t{1});
    QCOMPARE(f.prompter.messages().back().caption, std::string("Hinweisfelder"));
    QVERIFY(f.prompter.messages().back().text.find("Waagerechtes Wort bei (1,1)") !=
            std::string::npos);
    // Clue cells along the top row and the left column give every word its cell.
    Samling& model = f.state().document().model();
    for (int i = 1; i <= 10; ++i) {
      model.Get(i, 1).SetClue("");
      model.Get(1, i).SetClue("");
    }
    f.prompter.Clear();
    f.frame()->Command(cmd::kCheck);
    QVERIFY(f.prompter.messages().empty());
  }

  void DroppedFileGoesToTheTopOfTheRecentFiles() {
    test::WindowFixture f;
    const Samling before = f.state().document().model();
    f.frame()->DropFile(f.path() + "/a.skb");
    QVERIFY(!f.state().config().recent_files().List().empty());
    QCOMPARE(f.state().config().recent_files().List().front(), (f.path() + "/a.skb").toStdString());
    QCOMPARE(f.state().config().record(FileKind::kTemplate).file_name,
             (f.path() + "/a.skb").toStdString());
    QCOMPARE(f.state().document().model().width(), before.width());
    // The recent entry sits above "Beenden" in the first popup.
    const QList<QAction*> items = f.frame()->popups()[0]->actions();
    QVERIFY(items[2]->text().endsWith("a.skb"));
    QVERIFY(items[2]->text().startsWith("&1 "));
  }

  void RunsWorkOnAWorkerAndTakeKeys() {
    test::WindowFixture f;
    f.RecordOpens();
    qputenv("KQ_RUNTIME_DIR", (f.path() + "/rt").toUtf8());  // no drawer to be found
    QVERIFY(f.frame()->LoadTemplate("model1.skb"));
    QCOMPARE(f.state().document().model().width(), 10);
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));

    // "&Ein Rohrätsel bauen...": one raw crossword; without a drawer it goes to the editor.
    f.frame()->Command(cmd::kOneRaw);
    QVERIFY(f.frame()->runs().busy());
    f.beeper.Clear();
    f.frame()->Command(cmd::kSize);  // refused while the run works: a beep, no dialog
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(f.beeper.calls(), (std::vector<std::pair<int, int>>{{200, 200}}));
    QTRY_VERIFY_WITH_TIMEOUT(!f.frame()->runs().busy(), 60000);
    const QStringList raws = QDir(f.path() + "/Rohraetsel").entryList(QDir::Files);
    QCOMPARE(raws.size(), 1);
    QTRY_COMPARE(f.Opened().size(), 1);
    QCOMPARE(f.Opened()[0], f.path() + "/Rohraetsel/" + raws[0]);
    QCOMPARE(f.frame()->StatusText(), QString());
    QVERIFY(f.state().document().unnamed());
    QVERIFY(f.state().document().model().Get(2, 1).letter() >=
            'A');  // the window shows the crossword

    // In the advanced menu a run goes on until the user says No; Esc asks.
    f.frame()->Command(cmd::kAdvancedMenu);
    f.prompter.Clear();
    f.prompter.Script({MsgAnswer::kNo});
    f.frame()->Command(cmd::kGenerateWithout);
    QVERIFY(f.frame()->runs().busy());
    QTest::keyClick(f.grid(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!f.frame()->runs().busy(), 60000);
    QVERIFY(!f.prompter.messages().empty());
    QCOMPARE(f.prompter.messages().back().caption, std::string("Wünschen Sie mehrere?"));
  }

  void OutputFolderAndAboutBox() {
    test::WindowFixture f;
    f.frame()->Command(cmd::kAdvancedMenu);
    QStringList shown;
    auto answer = [&shown](const QString& text) {
      test::AnswerNextDialog([&shown, text](QWidget* d) {
        auto* field = d->findChild<QLineEdit*>();
        QVERIFY(field);
        QCOMPARE(d->windowTitle(), QString("Wohin jetzt?"));
        shown << field->text();
        field->setText(text);
        static_cast<QDialog*>(d)->accept();
      });
    };
    const std::string before = f.state().config().output_folder();
    answer("x");
    f.frame()->Command(cmd::kOutputFolder);  // one character: the old folder stays
    QCOMPARE(f.state().config().output_folder(), before);
    answer(QString::fromUtf8("/tmp/Rätsel"));
    f.frame()->Command(cmd::kOutputFolder);
    QCOMPARE(f.state().config().output_folder(), std::string("/tmp/Rätsel"));
    QCOMPARE(shown[0], QString::fromStdString(before));
    // Written at once into the settings file.
    QCOMPARE(Profile((f.path() + "/KqDe.ini").toStdString(), "Opsat").GetString("Gemmested", ""),
             std::string("/tmp/R\xe4tsel"));

    // The about box: "Über den Puzzler" with the version line; OK closes it.
    QString title, version;
    QTimer::singleShot(100, [&] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box);
      title = box->windowTitle();
      if (auto* line = box->findChild<QLabel*>("static22001")) version = line->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    f.frame()->Command(cmd::kAbout);
    QCOMPARE(title, QString::fromUtf8("Über den Puzzler"));
    QVERIFY(version.contains(" 5.0\n"));
  }

  void ScoreFloorAndTheGridsScores() {
    test::WindowFixture f;
    f.frame()->Command(cmd::kAdvancedMenu);
    Samling& model = f.state().document().model();
    model.Resize(3, 2);
    // AB# / C## : the words AB and, down, AC.
    const char* rows[] = {"AB#", "C##"};
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        Felt& cell = model.Get(x + 1, y + 1);
        if (rows[y][x] == '#') {
          cell.kind = Felt::kClueCell;
        } else {
          cell.kind = Felt::kLetterCell;
          cell.text = std::string(1, rows[y][x]);
        }
      }
    }
    auto scores = std::make_shared<WordScores>();
    RecordingPrompter quiet;
    scores->Set(f.state().work().alphabet().ToCodes("AB", quiet), 90);
    f.state().work().SetScores(scores);

    // The floor: asked with the current value, kept as given; Cancel changes nothing.
    std::vector<int> asked;
    auto answer = [&asked](std::optional<int> value) {
      test::AnswerNextDialog([&asked, value](QWidget* d) {
        auto* input = qobject_cast<QInputDialog*>(d);
        QVERIFY(input);
        asked.push_back(input->intValue());
        if (value) {
          input->setIntValue(*value);
          input->accept();
        } else {
          input->reject();
        }
      });
    };
    answer(60);
    f.frame()->Command(cmd::kMinScore);
    QCOMPARE(f.state().work().min_score(), 60);
    answer(std::nullopt);
    f.frame()->Command(cmd::kMinScore);
    QCOMPARE(f.state().work().min_score(), 60);
    QCOMPARE(asked, (std::vector<int>{0, 60}));

    f.prompter.Clear();
    f.frame()->Command(cmd::kShowScores);
    QCOMPARE(f.prompter.messages().size(), size_t{1});
    QCOMPARE(f.prompter.messages()[0].caption, std::string("Wörter und Bewertungen"));
    QCOMPARE(QString::fromStdString(f.prompter.messages()[0].text),
             QString::fromUtf8("AB\t90\nAC\t50\n\n2 Wörter, Mittel 70.0, niedrigste 50\n"
                               "Mindestbewertung: 60"));
  }

  void RegisteredMessagesAnswers() {
    test::WindowFixture f;
    QCOMPARE(f.app->HandleMessage({"LarkAndPmqMsg", 0, 0}), int64_t{2});
    QVERIFY(f.prompter.messages().empty());
    QCOMPARE(f.app->HandleMessage({"FraByggerMsg", 1, 0}), int64_t{0});
    QCOMPARE(f.prompter.messages().back().text,
             std::string("Denne funktion burde være umulig at kalde"));
    QCOMPARE(f.prompter.messages().back().caption, std::string("Hovsa"));
  }
};

QTEST_MAIN(FrameTest)
#include "frame_test.moc"
