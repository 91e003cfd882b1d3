// The walk editor on a widget: Qt's keys, repeats and releases fed to the editor, and the
// session with real key, mouse and paint events.
#include "builder/shell/walk_editor.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "builder/window/dialogs/walk_editor_view.h"
#include "platform/prompter.h"
#include "tests/shell/walk_fixture.h"

namespace kq::test {

namespace {

using Key = WalkEditor::Key;

using walk_fixture::Grid;
using walk_fixture::Messages;
using walk_fixture::Stop;
using walk_fixture::ThreeStops;

}  // namespace

class WalkEditorTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void QtKeysRepeatsAndReleases() {
    const Samling m = Grid();
    Walk w = ThreeStops();
    RecordingPrompter p;
    WalkEditor e(m, w, p);
    QVERIFY(e.Start());
    auto feed = [&](QEvent::Type t, int key, bool autorepeat) {
      QKeyEvent ev(t, key, Qt::NoModifier, QString(), autorepeat);
      FeedKeyEvent(e, ev);
    };
    // Held down: press, then Qt's repeat pairs, then the release. Repeats and the release act.
    feed(QEvent::KeyPress, Qt::Key_Down, false);
    QCOMPARE(e.current(), size_t{0});
    feed(QEvent::KeyRelease, Qt::Key_Down, true);
    feed(QEvent::KeyPress, Qt::Key_Down, true);
    QCOMPARE(e.current(), size_t{1});
    feed(QEvent::KeyRelease, Qt::Key_Down, false);
    QCOMPARE(e.current(), size_t{2});
    QCOMPARE(WalkEditorKey(Qt::Key_Insert), Key::kInsert);
    QCOMPARE(WalkEditorKey(Qt::Key_F10), Key::kF10);
    QCOMPARE(WalkEditorKey(Qt::Key_A), Key::kOther);
  }

  void SessionOnAWidget() {
    // A grid window stand-in: white, the editor painted over it.
    struct Host : QWidget {
      WalkEditorSession* session = nullptr;
      void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::lightGray);
        if (session) session->Paint(painter);
      }
    };
    const Samling m = Grid();
    Walk w = ThreeStops();
    RecordingPrompter p;
    Host host;
    host.resize(300, 200);
    std::string status = "x";
    auto* session = new WalkEditorSession(
        &host, &host, m, w, p,
        [] {
          return WalkEditorSession::Geometry{10, 20};
        },
        [&](std::string_view s) { status = s; });
    host.session = session;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    bool finished = false;
    connect(session, &WalkEditorSession::finished, [&] { finished = true; });
    QVERIFY(session->Start());
    QCOMPARE(status, std::string(WalkEditor::kStatusText));

    // The first stop (row 0, columns 0..1) in the stop colour; the clue at (2,0) dotted.
    QImage shot = host.grab().toImage();
    QCOMPARE(shot.pixelColor(30, 20), QColor(10, 255, 0));
    QCOMPARE(shot.pixelColor(60, 20), QColor(0, 0, 0));

    // A real key press and release moves on; a drag inserts.
    QTest::keyClick(&host, Qt::Key_Down);
    QCOMPARE(session->editor().current(), size_t{1});
    QTest::keyClick(&host, Qt::Key_Insert);
    auto send_mouse = [&](QEvent::Type t, QPoint pos, Qt::MouseButton b, Qt::MouseButtons held) {
      QMouseEvent ev(t, pos, host.mapToGlobal(pos), b, held, Qt::NoModifier);
      QApplication::sendEvent(&host, &ev);
    };
    send_mouse(QEvent::MouseButtonPress, {75, 35}, Qt::LeftButton, Qt::LeftButton);
    send_mouse(QEvent::MouseMove, {75, 36}, Qt::NoButton, Qt::LeftButton);
    send_mouse(QEvent::MouseMove, {77, 80}, Qt::NoButton, Qt::LeftButton);
    send_mouse(QEvent::MouseButtonRelease, {77, 80}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.StopCount(), size_t{4});
    QCOMPARE(w.stops[2].dir, uint8_t{1});
    QCOMPARE(w.stops[2].x, 3);
    QCOMPARE(session->editor().current(), size_t{2});

    QTest::keyClick(&host, Qt::Key_Escape);
    QVERIFY(finished);
    QCOMPARE(status, std::string());
    QCOMPARE(w.stops[2].nr, 3);
    // Once ended, the widget's keys are its own again.
    QTest::keyClick(&host, Qt::Key_Down);
    QCOMPARE(session->editor().current(), size_t{2});
    QVERIFY(Messages(p).empty());
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::WalkEditorTest)
#include "walk_editor_test.moc"
