// The grid window: hit test at the grid's edges, mouse and key editing with their beeps, the
// size and zoom dialogs, model open and transpose, and the painted geometry on pixels.
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "builder/model/model_file.h"
#include "builder/window/command_ids.h"
#include "tests/window/window_fixture.h"

using namespace kq;

namespace {

// Paints the window once so that the cell size is known; answers the image.
QImage Paint(TKpWindow* w) {
  return w->viewport()->grab().toImage();
}

QPoint CellCentre(TKpWindow* w, int x, int y) {
  const int c = w->cell_size();
  return QPoint(TKpWindow::kMargin + (x - 1) * c + c / 2, TKpWindow::kMargin + (y - 1) * c + c / 2);
}

void Click(TKpWindow* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseClick(w->viewport(), b, Qt::NoModifier, p);
}

bool IsColour(const QImage& img, QPoint p, QColor c) {
  const QColor got = img.pixelColor(p);
  return std::abs(got.red() - c.red()) < 40 && std::abs(got.green() - c.green()) < 40 &&
         std::abs(got.blue() - c.blue()) < 40;
}

}  // namespace

class GridWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void CellSizeFollowsTheHeightAndZoom() {
    QCOMPARE(TKpWindow::CellSizeFor(480, 1.09, 10), 43);  // 480 * 1.09 / 12 = 43.6
    QCOMPARE(TKpWindow::CellSizeFor(480, 1.0, 22), 20);
    QCOMPARE(TKpWindow::LetterOffset(40, 40, 40), 0);
    QCOMPARE(TKpWindow::LetterOffset(40, 40, 18), 10);  // 22 * 5 / 11 = 10
  }

  void HitTestEdgesAndScrollOffset() {
    test::WindowFixture f;
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
    TKpWindow* w = f.grid();
    Paint(w);
    const int c = w->cell_size();
    const int m = TKpWindow::kMargin;
    QVERIFY(c > 0);
    const struct {
      QPoint at;
      std::optional<QPoint> cell;
    } cases[] = {
        {{m, m}, QPoint(1, 1)},
        {{m - 1, m}, std::nullopt},
        {{m + c - 1, m + c}, QPoint(1, 2)},
        {{m + 10 * c - 1, m + 10 * c - 1}, QPoint(10, 10)},
        {{m + 10 * c, m + 5}, std::nullopt},  // the right border line
        {{m + 5, m + 10 * c}, std::nullopt},  // the bottom border line
    };
    for (const auto& k : cases) {
      const std::optional<GridCell> hit = w->HitTest(k.at);
      QCOMPARE(hit.has_value(), k.cell.has_value());
      if (hit) QCOMPARE(QPoint(hit->x, hit->y), *k.cell);
    }
    // A click on the border line leaves the cursor where it was.
    Click(w, {m + c + 2, m + 2 * c + 2});
    QVERIFY(w->editor().cursor() == (GridCell{2, 3}));
    Click(w, {m + 10 * c, m + 5});
    QVERIFY(w->editor().cursor() == (GridCell{2, 3}));
    // Scrolled by one unit (15 pixels) to the right, a point 15 pixels further left hits.
    w->horizontalScrollBar()->setValue(1);
    QVERIFY(w->HitTest({m - 15, m}) == (GridCell{1, 1}));
  }

  void EditingNeedsTheEditFlag() {
    test::WindowFixture f;
    TKpWindow* w = f.grid();
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
    Paint(w);
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_A);  // a key-down and a character: two beeps
    Click(w, CellCentre(w, 1, 1), Qt::RightButton);
    QCOMPARE(f.beeper.calls(),
             (std::vector<std::pair<int, int>>{{200, 200}, {200, 200}, {200, 200}, {200, 200}}));
    QVERIFY(w->editor().cursor() == (GridCell{1, 1}));
    QCOMPARE(f.state().document().model().Get(1, 1).letter(), '\0');
    QVERIFY(!f.state().document().modified());
    // The left button moves the cursor in any case.
    Click(w, CellCentre(w, 3, 2));
    QVERIFY(w->editor().cursor() == (GridCell{3, 2}));
  }

  void KeysAndCharacters() {
    test::WindowFixture f;
    f.state().modes().edit = true;
    f.state().work().SetLanguage(lang::kGerman, f.prompter);
    TKpWindow* w = f.grid();
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
    Paint(w);
    Samling& m = f.state().document().model();
    // Across from column 9: the letter in column 10 stays put, the next one overwrites it.
    w->editor().set_cursor({9, 1});
    QTest::keyClicks(w, "abc");
    QCOMPARE(m.Get(9, 1).letter(), 'A');
    QCOMPARE(m.Get(10, 1).letter(), 'C');
    QVERIFY(w->editor().cursor() == (GridCell{10, 1}));
    // An umlaut is a letter of the German alphabet and is stored upper-cased.
    w->editor().set_cursor({1, 3});
    QKeyEvent umlaut(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ä"));
    QCoreApplication::sendEvent(w, &umlaut);
    QCOMPARE(static_cast<unsigned char>(m.Get(1, 3).letter()), 0xC4);
    // Backspace in column 1 across clears column 1 without moving.
    w->editor().set_cursor({1, 3});
    QTest::keyClick(w, Qt::Key_Backspace);
    QCOMPARE(m.Get(1, 3).letter(), ' ');
    QVERIFY(w->editor().cursor() == (GridCell{1, 3}));
    // Down arrow sets the direction down; typing then moves down; Up moves back.
    w->editor().set_cursor({4, 4});
    QTest::keyClick(w, Qt::Key_Down);
    QVERIFY(w->editor().direction() == GridDirection::kDown);
    QTest::keyClicks(w, "x");
    QCOMPARE(m.Get(4, 5).letter(), 'X');
    QVERIFY(w->editor().cursor() == (GridCell{4, 6}));
    QTest::keyClick(w, Qt::Key_Backspace);  // back one, then clear
    QVERIFY(w->editor().cursor() == (GridCell{4, 5}));
    QCOMPARE(m.Get(4, 5).letter(), ' ');
    QTest::keyClick(w, Qt::Key_Left);
    QVERIFY(w->editor().direction() == GridDirection::kAcross);
    QVERIFY(w->editor().cursor() == (GridCell{3, 5}));
    // A digit is no letter: nothing changes.
    QTest::keyClicks(w, "7");
    QCOMPARE(m.Get(3, 5).letter(), '\0');
    // Right-click twice: a clue cell "??", then a letter cell holding a space.
    Click(w, CellCentre(w, 9, 1), Qt::RightButton);
    QVERIFY(m.Get(9, 1).is_clue());
    QCOMPARE(m.Get(9, 1).text, std::string("??"));
    Click(w, CellCentre(w, 9, 1), Qt::RightButton);
    QVERIFY(!m.Get(9, 1).is_clue());
    QCOMPARE(m.Get(9, 1).letter(), ' ');
    // Typing onto a clue cell: a 100 Hz beep, no change, the cursor stays.
    Click(w, CellCentre(w, 2, 2), Qt::RightButton);
    Click(w, CellCentre(w, 2, 2));
    f.beeper.Clear();
    QTest::keyClicks(w, "q");
    QCOMPARE(f.beeper.calls(), (std::vector<std::pair<int, int>>{{100, 100}}));
    QVERIFY(m.Get(2, 2).is_clue());
    QVERIFY(w->editor().cursor() == (GridCell{2, 2}));
    // Delete on a clue cell changes nothing but marks the model modified.
    f.state().document().SetModified(false);
    QTest::keyClick(w, Qt::Key_Delete);
    QVERIFY(m.Get(2, 2).is_clue());
    QVERIFY(f.state().document().modified());
  }

  void SizeZoomAndModelFilesThroughTheirDialogs() {
    test::WindowFixture f;
    TKpWindow* w = f.grid();
    f.frame()->Command(cmd::kAdvancedMenu);
    // The size dialog: height and width typed into its two fields.
    test::AnswerNextDialog([](QWidget* d) {
      auto* height = d->findChild<QLineEdit*>("field107");
      auto* width = d->findChild<QLineEdit*>("field108");
      QVERIFY(height && width);
      QCOMPARE(height->text(), QString("10"));
      height->setText("3");
      width->setText("40");
      static_cast<QDialog*>(d)->accept();
    });
    w->editor().set_cursor({10, 10});
    f.frame()->Command(cmd::kSize);
    QCOMPARE(f.state().document().model().width(), 40);
    QCOMPARE(f.state().document().model().height(), 3);
    QVERIFY(w->editor().cursor() == (GridCell{10, 3}));  // brought back inside
    QVERIFY(f.state().document().modified());
    // The zoom input proposes the zoom in percent.
    test::AnswerNextDialog([](QWidget* d) {
      auto* field = d->findChild<QLineEdit*>();
      QVERIFY(field);
      QCOMPARE(field->text(), QString("109.00"));
      field->setText("218");
      static_cast<QDialog*>(d)->accept();
    });
    f.frame()->Command(cmd::kZoom);
    QCOMPARE(w->editor().zoom(), 2.18);
    // A model asks first, then opens through the file dialog.
    f.prompter.Script({MsgAnswer::kYes});
    test::AnswerNextDialog(
        [](QWidget* d) { test::ChooseFile(d, QString(KQ_SOURCE_DATA_DIR "/model2.ktd")); });
    f.frame()->Command(cmd::kModelOpen);
    QCOMPARE(f.prompter.messages()[0].caption, std::string("Rätsel und Weg passen nicht."));
    QCOMPARE(f.state().document().model().height(), 13);
    QVERIFY(!f.state().document().unnamed());
    // Saved: the file is written and the title names it.
    test::AnswerNextDialog([&f](QWidget* d) { test::ChooseFile(d, f.path() + "/saved.ktd"); });
    f.frame()->Command(cmd::kModelSave);
    QVERIFY(QFile::exists(f.path() + "/saved.ktd"));
    QCOMPARE(f.frame()->windowTitle(), f.path() + "/saved.ktd");
    // Transposing swaps the size and the walk.
    f.frame()->Command(cmd::kWalkAuto);
    const Vejstop first = f.state().work().walk().stops[0];
    f.frame()->Command(cmd::kTranspose);
    QCOMPARE(f.state().document().model().width(), 13);
    QCOMPARE(f.state().work().walk().stops[0].x, first.y);
    QCOMPARE(f.state().work().walk().stops[0].dir, static_cast<uint8_t>(1 - first.dir));
  }

  void WalkCommands() {
    test::WindowFixture f;
    // Without a walk the check says so.
    f.frame()->Command(cmd::kWalkCheck);
    QCOMPARE(f.prompter.messages().back().caption, std::string("Wegstop Optimierung"));
    f.frame()->Command(cmd::kWalkNew);
    const size_t stops = f.state().work().walk().StopCount();
    QVERIFY(stops > 0);
    const QString file = f.path() + "/w.vej";
    std::vector<bool> saves;
    auto choose_file = [&] {
      test::AnswerNextDialog([&](QWidget* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        QVERIFY(files);
        saves.push_back(files->acceptMode() == QFileDialog::AcceptSave &&
                        files->defaultSuffix() == "vej");
        test::ChooseFile(d, file);
      });
    };
    choose_file();
    f.frame()->Command(cmd::kWalkSave);
    QVERIFY(QFile::exists(file));
    f.state().work().walk() = Walk{};
    choose_file();
    f.frame()->Command(cmd::kWalkLoad);
    QCOMPARE(saves, (std::vector<bool>{true, false}));  // the walk record, saved then opened
    QCOMPARE(f.state().work().walk().StopCount(), stops);
    QCOMPARE(f.state().config().record(FileKind::kWalk).file_name, file.toStdString());
    f.frame()->Command(cmd::kWalkCheck);
    QCOMPARE(f.prompter.messages().back().caption, std::string("Verbesserter Weg"));
  }

  void PaintGeometryOnPixels() {
    test::WindowFixture f;
    TKpWindow* w = f.grid();
    Samling& m = f.state().document().model();
    m.Resize(3, 2);
    m.Get(2, 1).SetClue("??");
    m.Get(1, 1).right_line = false;   // no segment between (1,1) and (2,1)
    m.Get(3, 1).bottom_line = false;  // no segment under (3,1)
    m.Get(1, 2).SetLetter('W');
    w->editor().set_cursor({1, 1});
    f.frame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
    const QImage img = Paint(w);
    const int c = w->cell_size();
    const int g = TKpWindow::kMargin;
    QCOMPARE(c, TKpWindow::CellSizeFor(w->viewport()->height(), 1.09, 2));
    QVERIFY(c > 30);
    // Cursor cell yellow; the clue cell's disc black at its centre, white in its corner.
    QVERIFY(IsColour(img, CellCentre(w, 1, 1), QColor(255, 255, 0)));
    QVERIFY(IsColour(img, CellCentre(w, 2, 1), Qt::black));
    QVERIFY(IsColour(img, CellCentre(w, 2, 1) + QPoint(c / 3 + 2, 0), Qt::white));
    QVERIFY(IsColour(img, QPoint(g + c + 3, g + 3), Qt::white));
    // The border is red, three pixels wide, on all four sides.
    QVERIFY(IsColour(img, QPoint(g, g + c / 2), QColor(200, 0, 0)));
    QVERIFY(IsColour(img, QPoint(g + 3 * c, g + c / 2), QColor(200, 0, 0)));
    QVERIFY(IsColour(img, QPoint(g + c / 2, g + 2 * c), QColor(200, 0, 0)));
    QVERIFY(!IsColour(img, QPoint(g + 3 * c + 3, g + c / 2), QColor(200, 0, 0)));
    // Inner lines by the line flags.
    QVERIFY(!IsColour(img, QPoint(g + c, g + c / 2), Qt::black));          // (1,1) right: off
    QVERIFY(IsColour(img, QPoint(g + c, g + c + c / 2), Qt::black));       // (1,2) right: on
    QVERIFY(IsColour(img, QPoint(g + c / 2 + 3, g + c), Qt::black));       // (1,1) bottom: on
    QVERIFY(!IsColour(img, QPoint(g + 2 * c + c / 2, g + c), Qt::black));  // (3,1) bottom: off
    // The letter: dark pixels inside cell (1,2), none outside the grid.
    int dark = 0;
    for (int y = g + c + 2; y < g + 2 * c - 2; ++y) {
      for (int x = g + 2; x < g + c - 2; ++x) dark += img.pixelColor(x, y).lightness() < 100;
    }
    QVERIFY(dark > 10);
    QVERIFY(IsColour(img, QPoint(g + 3 * c + 20, g + 20), Qt::white));
  }

  void FirstPaintOpensTheWizardOnce() {
    test::WindowFixture f;
    TKpWindow* w = f.grid();
    w->set_suppress_wizard(false);
    // The frame would open the dialog; here only the signal is counted.
    QObject::disconnect(w, &TKpWindow::firstPaint, f.frame(), nullptr);
    QSignalSpy spy(w, &TKpWindow::firstPaint);
    Paint(w);
    Paint(w);
    QTRY_COMPARE(spy.size(), 1);
    QTest::qWait(50);
    QCOMPARE(spy.size(), 1);
  }
};

QTEST_MAIN(GridWindowTest)
#include "grid_window_test.moc"
