// The finishing table: selecting words by click and key, typing and taking clues as undoable
// edits of the puzzle value (the typed clue also lands in the person's clue file), the solution
// word field, saving and opening ipuz, and the question before a changed puzzle is closed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "drawer/clue_panel.h"
#include "drawer/puzzle_view.h"
#include "drawer/rivizari.h"

using namespace kq;
using clues::CellPos;

namespace {

QString Utf8(const std::string& s) {
  return QString::fromStdString(s);
}

// A hand-drawn grid as the builder writes it. Its layout: every clue cell holds one clue but the
// one left of OHR, which holds OHR (top) and AMT (bottom); E of EIS is also in HERN.
//   #####
//   #OHR#
//   A#EIS
//   M#RAT
//   T#NIE
const QByteArray kRaw = "5\t5\r\n#####\r\n#OHR#\r\nA#EIS\r\nM#RAT\r\nT#NIE\r\n";

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Types text as key presses, letters beyond ASCII too.
void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The table with a raw crossword received, on clue data of its own.
class Table {
 public:
  Table() {
    places_.data_folder = (dir_.path() + "/clues").toStdString();
    places_.user_clue_file = (dir_.path() + "/user/hinweise.txt").toStdString();
    WriteClueData(dir_.path() + "/clues");
    raw_ = dir_.path() + "/x5_000.005";
    Write(raw_, kRaw);
    drawer = std::make_unique<Rivizari>(QString(), places_);
    drawer->set_asker([this](const QString& text, const QString&, MsgIcon, MsgButtons) {
      asked << text;
      return answer;
    });
    drawer->show();
  }
  ~Table() {
    // Closing asks no more.
    answer = MsgAnswer::kNo;
  }
  bool Open() { return drawer->AddPuzzle(raw_) && QTest::qWaitForWindowActive(drawer.get()); }
  QString path(const QString& name) const { return dir_.path() + "/" + name; }
  QString user_clue_path() const { return Utf8(places_.user_clue_file); }
  QString user_clues() const { return QString::fromUtf8(ReadAll(user_clue_path())); }
  const clues::Puzzle& puzzle() const { return drawer->document()->puzzle(); }
  PuzzleView* view() const { return drawer->view(); }
  CluePanel* panel() const { return drawer->panel(); }
  void Click(CellPos cell) {
    QTest::mouseClick(view(), Qt::LeftButton, {}, view()->CellRect(cell).center().toPoint());
  }
  int Word(const char* letters, clues::Direction direction) const {
    for (size_t i = 0; i < puzzle().words.size(); ++i) {
      if (puzzle().words[i].answer == letters && puzzle().words[i].direction == direction) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  std::unique_ptr<Rivizari> drawer;
  QStringList asked;
  MsgAnswer answer = MsgAnswer::kCancel;

 private:
  static void WriteClueData(const QString& folder);
  QTemporaryDir dir_;
  clues::ClueLibraryPlaces places_;
  QString raw_;
};

// A clue database of the grid's words: EIS has a clue of its own and one through its base form
// EISEN (a marked proposal), NIE only one through NIEMALS; two solution-word candidates, of
// which the grid can take HEIMAT.
void Table::WriteClueData(const QString& folder) {
  QVERIFY(QDir().mkpath(folder));
  const QByteArray lines = QString::fromUtf8(
                               "AMT\t0Behörde\n"
                               "EIS\t>3EN\t0Gefrorenes\n"
                               "EISEN\t0Metall\n"
                               "NIE\t>0NIEMALS\n"
                               "NIEMALS\t0nimmer\n"
                               "OHR\t0Hörorgan\n"
                               "RAT\t0Empfehlung\n")
                               .toUtf8();
  Write(folder + "/de.kqclues", QByteArray("KQCLUES\t1\t2\t7\t") +
                                    QByteArray::number(lines.size()) + "\nZEBRA\tHEIMAT\n" + lines);
}

}  // namespace

class DrawerFinishingTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() { QApplication::setActiveWindow(nullptr); }

  void SelectsWordsByClickAndKey() {
    Table t;
    QVERIFY(t.Open());
    const auto across = clues::Direction::kAcross;
    const auto down = clues::Direction::kDown;
    const int ohr = t.Word("OHR", across), eis = t.Word("EIS", across);
    const int nie = t.Word("NIE", across), hern = t.Word("HERN", down);
    const int amt = t.Word("AMT", down);
    QVERIFY(ohr >= 0 && eis >= 0 && nie >= 0 && hern >= 0 && amt >= 0);
    // Clicks: a letter of two words and the cell of two clues switch on each click; an empty
    // clue cell selects nothing.
    struct Click {
      CellPos cell;
      int expected;
    };
    t.view()->Select(nie);
    for (const Click& c : std::vector<Click>{{{2, 2}, eis},
                                             {{2, 2}, hern},
                                             {{2, 2}, eis},
                                             {{0, 1}, ohr},
                                             {{0, 1}, amt},
                                             {{0, 1}, ohr},
                                             {{2, 0}, hern},
                                             {{0, 0}, hern}}) {
      t.Click(c.cell);
      QCOMPARE(t.view()->selected(), c.expected);
    }
    // The panel follows the selection.
    QVERIFY(t.panel()->word_label()->text().startsWith("HERN"));
    // Keys: Tab and Shift+Tab in word order, arrows to the neighbouring word that way.
    struct Key {
      int from;
      Qt::Key key;
      int expected;
    };
    const int words = static_cast<int>(t.puzzle().words.size());
    for (const Key& k : std::vector<Key>{{0, Qt::Key_Tab, 1},
                                         {words - 1, Qt::Key_Tab, 0},
                                         {0, Qt::Key_Backtab, words - 1},
                                         {eis, Qt::Key_Down, t.Word("RAT", across)},
                                         {eis, Qt::Key_Up, ohr},
                                         {eis, Qt::Key_Left, amt},
                                         {eis, Qt::Key_Right, eis},
                                         {hern, Qt::Key_Right, t.Word("RIAI", down)},
                                         {hern, Qt::Key_Left, ohr}}) {
      t.view()->Select(k.from);
      QTest::keyClick(t.view(), k.key,
                      k.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
      QCOMPARE(t.view()->selected(), k.expected);
    }
  }

  void TypedClueIsAnUndoableEdit() {
    Table t;
    QVERIFY(t.Open());
    const int rat = t.Word("RAT", clues::Direction::kAcross);
    t.Click({1, 3});  // RAT's clue cell
    QCOMPARE(t.view()->selected(), rat);
    const clues::Puzzle before = t.puzzle();
    QVERIFY(!t.drawer->isWindowModified());
    // Enter on the grid edits the clue; Enter in the line takes it.
    t.view()->setFocus();
    QTest::keyClick(t.view(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), t.panel()->clue_line());
    Type(t.panel()->clue_line(), QString::fromUtf8("Empfehlung für Rätsel"));
    QTest::keyClick(t.panel()->clue_line(), Qt::Key_Return);
    clues::Puzzle after = before;
    after.words[rat].clue = {"Empfehlung für Rätsel", clues::ClueOrigin::kTyped};
    QCOMPARE(t.puzzle(), after);
    QCOMPARE(QApplication::focusWidget(), t.view());  // back on the grid, for the next word
    QVERIFY(t.drawer->isWindowModified());
    QVERIFY(t.user_clues().contains(QString::fromUtf8("RAT\tEmpfehlung für Rätsel\n")));
    // Strg+Z and Strg+Y, wherever the focus is in the window.
    QTest::keyClick(t.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.puzzle(), before);
    QVERIFY(!t.drawer->isWindowModified());
    QCOMPARE(t.panel()->clue_line()->text(), Utf8(before.words[rat].clue.text));
    QTest::keyClick(t.view(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(t.puzzle(), after);
    // Esc leaves the line without a change.
    t.panel()->EditClue();
    QTest::keyClicks(t.panel()->clue_line(), "x");
    QTest::keyClick(t.panel()->clue_line(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), t.view());
    QCOMPARE(t.puzzle(), after);
    QCOMPARE(t.panel()->clue_line()->text(), QString::fromUtf8("Empfehlung für Rätsel"));
    // An emptied line takes the clue away; one undo step brings it back.
    t.panel()->EditClue();
    QTest::keyClick(t.panel()->clue_line(), Qt::Key_Delete);
    QTest::keyClick(t.panel()->clue_line(), Qt::Key_Return);
    QCOMPARE(t.puzzle().words[rat].clue, clues::Clue{});
    t.drawer->document()->undo_stack()->undo();
    QCOMPARE(t.puzzle(), after);
  }

  void ClueStaysWhenTheClueFileCannotBeWritten() {
    Table t;
    QVERIFY(t.Open());
    QVERIFY(QDir().mkpath(t.user_clue_path()));  // a folder where the file would go
    t.panel()->EditClue();
    QTest::keyClicks(t.panel()->clue_line(), "Kopfteil");
    QTest::keyClick(t.panel()->clue_line(), Qt::Key_Return);
    QCOMPARE(t.puzzle().words[0].clue, (clues::Clue{"Kopfteil", clues::ClueOrigin::kTyped}));
    const QString said = t.drawer->statusBar()->currentMessage();
    QVERIFY2(said.contains("nicht in der Hinweisdatei") && said.contains("hinweise.txt"),
             qPrintable(said));
  }

  void ProposalsAreShownAndTaken() {
    Table t;
    QVERIFY(t.Open());
    const int eis = t.Word("EIS", clues::Direction::kAcross);
    t.view()->Select(eis);
    QListWidget* list = t.panel()->proposals();
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    QCOMPARE(shown, QStringList({"Gefrorenes", "Metall (Vorschlag)"}));
    QVERIFY(list->item(1)->font().italic());
    QVERIFY(!list->item(0)->font().italic());
    // Chosen on opening: the clue that fits the word's form.
    QCOMPARE(t.puzzle().words[eis].clue,
             (clues::Clue{"Gefrorenes", clues::ClueOrigin::kThesaurus}));
    // A marked proposal taken is the person's: printed unmarked.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(t.puzzle().words[eis].clue, (clues::Clue{"Metall", clues::ClueOrigin::kTyped}));
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(t.puzzle().words[eis].clue.origin, clues::ClueOrigin::kThesaurus);
    QCOMPARE(t.drawer->document()->undo_stack()->count(), 2);
    // A word with only a marked proposal gets it, marked; Enter on it as it stands confirms it.
    const int nie = t.Word("NIE", clues::Direction::kAcross);
    QCOMPARE(t.puzzle().words[nie].clue, (clues::Clue{"nimmer", clues::ClueOrigin::kProposal}));
    t.view()->Select(nie);
    t.panel()->EditClue();
    QTest::keyClick(t.panel()->clue_line(), Qt::Key_Return);
    QCOMPARE(t.puzzle().words[nie].clue, (clues::Clue{"nimmer", clues::ClueOrigin::kTyped}));
    QVERIFY(t.user_clues().isEmpty());  // nothing typed
  }

  void SolutionWordField() {
    Table t;
    QVERIFY(t.Open());
    QLineEdit* field = t.panel()->solution_line();
    const clues::Puzzle opened = t.puzzle();
    auto enter = [&](const QString& word) {
      field->setFocus();
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      QTest::keyClicks(field, word);
      QTest::keyClick(field, Qt::Key_Return);
    };
    auto spelled = [&] {
      QString s;
      for (CellPos c : t.puzzle().solution.cells)
        s += QChar(static_cast<char16_t>(t.puzzle().At(c)));
      return s;
    };
    // A word the grid can take, typed in lower case.
    enter("tiere");
    QCOMPARE(Utf8(t.puzzle().solution.word), QString("TIERE"));
    QCOMPARE(spelled(), QString("TIERE"));
    QVERIFY(t.panel()->solution_note()->isHidden());
    // One the grid cannot take: said, and the puzzle stays as it was.
    const clues::Puzzle with_tiere = t.puzzle();
    enter("ZEBRA");
    QCOMPARE(t.puzzle(), with_tiere);
    QVERIFY(!t.panel()->solution_note()->isHidden());
    QVERIFY(t.panel()->solution_note()->text().contains("ZEBRA"));
    // Empty: the clue data's candidate that the grid can take, chosen automatically.
    enter("");
    QCOMPARE(Utf8(t.puzzle().solution.word), QString("HEIMAT"));
    QCOMPARE(spelled(), QString("HEIMAT"));
    QVERIFY(t.panel()->solution_note()->isHidden());
    // Each change one undo step.
    t.drawer->document()->undo_stack()->undo();
    QCOMPARE(t.puzzle(), with_tiere);
    QCOMPARE(field->text(), QString("TIERE"));
    t.drawer->document()->undo_stack()->undo();
    QCOMPARE(t.puzzle(), opened);
  }

  void SavesAndOpensIpuz() {
    Table t;
    QVERIFY(t.Open());
    t.drawer->document()->SetClue(0, {"Hörorgan", clues::ClueOrigin::kTyped});
    const clues::Puzzle edited = t.puzzle();
    // A failed write is said, and the puzzle stays changed.
    QVERIFY(!t.drawer->SaveIpuzAs(t.path("missing/r.ipuz")));
    QCOMPARE(t.asked.size(), 1);
    QVERIFY(t.asked[0].contains("missing/r.ipuz"));
    QVERIFY(t.drawer->document()->modified());
    QVERIFY(t.drawer->SaveIpuzAs(t.path("r.ipuz")));
    QVERIFY(!t.drawer->document()->modified());
    QVERIFY(!t.drawer->isWindowModified());
    QVERIFY(t.drawer->AddPuzzle(t.path("r.ipuz")));
    QCOMPARE(t.drawer->puzzles().size(), size_t{2});
    QCOMPARE(t.puzzle(), edited);
    QCOMPARE(t.drawer->document()->ipuz_path(), t.path("r.ipuz"));
    QCOMPARE(t.drawer->windowTitle(), QString::fromUtf8("x5_000.005[*] – RätselZeichner"));
    // Undo works on the puzzle shown: the opened copy has nothing to undo, the first keeps its
    // edit.
    QTest::keyClick(t.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.puzzle(), edited);
    QCOMPARE(t.drawer->puzzles()[0]->puzzle(), edited);
  }

  void NamesWhatTheFinishingLacks() {
    Table t;
    Write(t.path("x3_000.002"), "3\t2\nABC\n#DE\n");  // BD and CE have no clue cell
    QVERIFY(t.drawer->AddPuzzle(t.path("x3_000.002")));
    QCOMPARE(t.puzzle().words.size(), size_t{4});
    QVERIFY(t.puzzle().words[0].placement && t.puzzle().words[1].placement);
    QLabel* notes = t.panel()->notes();
    QVERIFY(!notes->isHidden());
    QVERIFY2(notes->text().contains("(BD)") && notes->text().contains("(CE)"),
             qPrintable(notes->text()));
    // The puzzle shown next has no such problem: nothing is said.
    QVERIFY(t.Open());
    QVERIFY(notes->isHidden());
    // Finished in another language, whose clue database the table lacks: the words stay open
    // and the reason is named.
    t.drawer->set_language(3);
    QVERIFY(t.Open());
    QCOMPARE(t.puzzle().language, 3);
    for (const clues::PuzzleWord& w : t.puzzle().words) QCOMPARE(w.clue, clues::Clue{});
    QVERIFY2(notes->text().contains("sv.kqclues"), qPrintable(notes->text()));
  }

  void AsksBeforeAChangedPuzzleIsClosed() {
    Table t;
    QVERIFY(t.Open());
    QVERIFY(t.drawer->AddPuzzle(t.path("x5_000.005")));
    // Unchanged: closed without a question.
    QVERIFY(t.drawer->CloseCurrent());
    QVERIFY(t.asked.isEmpty());
    QCOMPARE(t.drawer->current(), 0);
    QCOMPARE(t.view()->selected(), 0);
    t.drawer->document()->SetClue(1, {"Kaltes", clues::ClueOrigin::kTyped});
    t.answer = MsgAnswer::kCancel;
    QVERIFY(!t.drawer->CloseCurrent());
    QVERIFY(!t.drawer->close());
    QCOMPARE(t.drawer->puzzles().size(), size_t{1});
    QCOMPARE(t.asked.size(), 2);
    QVERIFY(t.asked[0].contains("x5_000.005"));
    t.answer = MsgAnswer::kNo;
    QVERIFY(t.drawer->CloseCurrent());
    QVERIFY(t.drawer->puzzles().empty());
    QCOMPARE(t.drawer->windowTitle(), QString::fromUtf8("RätselZeichner"));
    QVERIFY(!t.drawer->isWindowModified());
  }
};

QTEST_MAIN(DrawerFinishingTest)
#include "drawer_finishing_test.moc"
