// The window's port: the status bar, the wait cursor, the beeper, and the one-line and size
// questions as real modal dialogs (answered by a timer), the one-line question over the dialog
// that is open.
#include "builder/window/window_port.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "builder/window/dialogs/input_dialog.h"

namespace kq::test {

namespace {

// Once the next modal dialog is up: f with it (its parent checked by the caller).
void WhenModal(std::function<void(QDialog&)> f) {
  QTimer::singleShot(0, [f = std::move(f)] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d == nullptr) return WhenModal(f);
    f(*d);
  });
}

}  // namespace

class WindowPortTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void StatusCursorAndBeeper() {
    QMainWindow frame;
    RecordingPrompter prompter;
    RecordingBeeper beeper;
    WindowPort port(&frame, prompter, beeper, frame.statusBar());
    port.ShowStatus("Wörter laden");
    QCOMPARE(frame.statusBar()->currentMessage(), QString::fromUtf8("Wörter laden"));
    port.ShowStatus("");
    QCOMPARE(frame.statusBar()->currentMessage(), QString());
    {
      BusyScope busy(port);
      QVERIFY(QApplication::overrideCursor() != nullptr);
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);
    port.Beep(440, 100);
    QCOMPARE(beeper.calls(), (std::vector<std::pair<int, int>>{{440, 100}}));
    QCOMPARE(&port.prompter(), static_cast<Prompter*>(&prompter));
  }

  void QuestionsAsModalDialogs() {
    QMainWindow frame;
    frame.show();
    RecordingPrompter prompter;
    RecordingBeeper beeper;
    WindowPort port(&frame, prompter, beeper, nullptr);

    // Over the frame when no dialog is open; the field's limit and the proposal.
    QWidget* parent = nullptr;
    WhenModal([&](QDialog& d) {
      parent = d.parentWidget();
      auto* field = d.findChild<QLineEdit*>("field");
      QCOMPARE(field->maxLength(), 29);
      QCOMPARE(field->text(), QString("H??S"));
      field->setText(QString::fromUtf8("Ä?"));
      d.accept();
    });
    QCOMPARE(port.AskText({"Wörter vom Grep", "Muster", "H??S", 29}),
             std::optional<std::string>("Ä?"));
    QCOMPARE(parent, static_cast<QWidget*>(&frame));

    // Over the dialog that is open (a question of one of its buttons); cancelled.
    QDialog outer(&frame);
    std::optional<std::string> inner_answer = "x";
    QTimer::singleShot(0, [&] {
      WhenModal([&](QDialog& d) {
        parent = d.parentWidget();
        d.reject();
      });
      inner_answer = port.AskText({"Neues Wörterbuch", "Platz", "110000", 7});
      outer.accept();
    });
    outer.exec();
    QCOMPARE(parent, static_cast<QWidget*>(&outer));
    QCOMPARE(inner_answer, std::nullopt);

    // The size dialog gives the fields back as typed, height first.
    WhenModal([](QDialog& d) {
      QCOMPARE(d.windowTitle(), QString::fromUtf8(" Größe Box "));
      QCOMPARE(d.findChild<QLineEdit*>("field107")->text(), QString("15"));
      d.findChild<QLineEdit*>("field108")->setText("12x");
      d.accept();
    });
    QCOMPARE(port.AskSize({"15", "20"}), std::optional<SizeText>(SizeText{"15", "12x"}));
    QVERIFY(prompter.messages().empty());
  }
};

}  // namespace kq::test

QTEST_MAIN(kq::test::WindowPortTest)
#include "window_port_test.moc"
