// The Qt edge: cp1252 and UTF-8 to and from QString, file-record filters as Qt's name
// filters, a worker's messages answered on the GUI thread, and long work with its progress
// box and "Abbrechen".
#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "platform/qt/file_dialog.h"
#include "platform/qt/progress_box.h"
#include "platform/qt/qt_prompter.h"
#include "platform/qt/text.h"
#include "platform/qt/worker.h"

namespace kq {

class PlatformQtTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void Cp1252BothWays() {
    struct Case {
      std::string bytes;
      QString text;
    };
    const Case cases[] = {
        {"\x80", QString(QChar(0x20AC))},         // the euro sign
        {"\xC4\xF6\xDF", QStringLiteral("Äöß")},  // the common letters
        {"\x8C\x9F", QStringLiteral("ŒŸ")},       // what Latin-1 lacks
        {"\x81", QString(QChar(0x81))},           // an undefined byte keeps its value
        {"", QString()},
    };
    for (const Case& c : cases) {
      QCOMPARE(FromCp1252(c.bytes), c.text);
      QCOMPARE(ToCp1252(c.text), c.bytes);
    }
    // What the code page lacks becomes '?', the rest stays.
    QCOMPARE(ToCp1252(QStringLiteral("a\u0141b\u4E2D")), std::string("a?b?"));
    QCOMPARE(ToCp1252(QString::fromUcs4(U"x\U0001F600")), std::string("x?"));
    // UTF-8 both ways, a text with an embedded NUL included.
    const std::string utf8("G\xC3\xB6\0\xE2\x82\xAC", 7);
    QCOMPARE(Q(utf8).size(), 4);
    QCOMPARE(U8(Q(utf8)), utf8);
  }

  void RecordFiltersBecomeNameFilters() {
    // The builder's own records, and the odd ones: no parentheses, several patterns, an
    // unpaired description.
    QCOMPARE(QtNameFilters("Maschen (*.skb)|*.skb|Alle Dateien (*.*)|*.*|"),
             QStringList({"Maschen (*.skb)", "Alle Dateien (*.*)"}));
    QCOMPARE(QtNameFilters("Weg-liste|*.vej|Texte|*.txt;*.lst|Rest"),
             QStringList({"Weg-liste (*.vej)", "Texte (*.txt *.lst)"}));
    QCOMPARE(QtNameFilters(""), QStringList());
  }

  void WorkerAsksThroughTheGuiThread() {
    RecordingPrompter inner;
    inner.Script({MsgAnswer::kNo});
    QtPrompter forward(inner);
    MsgAnswer answer = MsgAnswer::kOk;
    QThread* worker = QThread::create(
        [&] { answer = forward.Show("Weiter?", "Frage", MsgIcon::kQuestion, MsgButtons::kYesNo); });
    worker->start();
    QTRY_VERIFY(worker->isFinished());
    delete worker;
    QCOMPARE(answer, MsgAnswer::kNo);
    QCOMPARE(inner.messages().size(), size_t{1});
    QCOMPARE(inner.messages()[0].text, std::string("Weiter?"));
    // Silenced, a question answers its default without being asked.
    forward.Silence();
    QThread* late = QThread::create(
        [&] { answer = forward.Show("Noch?", "Frage", MsgIcon::kQuestion, MsgButtons::kYesNo); });
    late->start();
    QVERIFY(late->wait(5000));
    delete late;
    QCOMPARE(answer, MsgAnswer::kYes);
    QCOMPARE(inner.messages().size(), size_t{1});
  }

  void LongWorkEndsOrIsCancelled() {
    QWidget window;
    RecordingPrompter inner;
    // Work that ends by itself: its message reaches the GUI thread's prompter.
    Qt::HANDLE work_thread = nullptr;
    const bool cancelled =
        RunWithProgress(&window, inner, QStringLiteral("Lädt"), [&](Prompter& p, const StopFlag&) {
          work_thread = QThread::currentThreadId();
          p.Show("Fertig", "Hinweis", MsgIcon::kInformation, MsgButtons::kOk);
        });
    QVERIFY(!cancelled);
    QVERIFY(work_thread != QThread::currentThreadId());
    QCOMPARE(inner.messages().size(), size_t{1});

    // Work that runs until "Abbrechen" stops it.
    QTimer::singleShot(ProgressBox::kShowAfterMs + 200, [] {
      for (QWidget* w : QApplication::allWidgets()) {
        if (auto* box = qobject_cast<QDialog*>(w); box && box->objectName() == "progressDialog") {
          QVERIFY(box->isVisible());
          box->reject();
        }
      }
    });
    std::atomic<bool> saw_stop = false;
    QVERIFY(RunWithProgress(&window, inner, QStringLiteral("Sucht"),
                            [&](Prompter&, const StopFlag& stop) {
                              while (!stop.raised()) QThread::msleep(5);
                              saw_stop = true;
                            }));
    QVERIFY(saw_stop);
  }
};

}  // namespace kq

QTEST_MAIN(kq::PlatformQtTest)
#include "platform_qt_test.moc"
