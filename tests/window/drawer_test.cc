// The drawer's link: message 1 reads the shared block while it is handled, message 2 brings
// the window forward, the list keeps every raw crossword, PDF and SVG output; files that are
// no raw crossword are refused.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "drawer/rivizari.h"
#include "platform/shared_memory.h"

using namespace kq;

namespace {

QString WriteRaw(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.path() + "/" + name;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

}  // namespace

class DrawerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void RefusesWhatIsNoRawCrossword() {
    QTemporaryDir dir;
    qputenv("KQ_RUNTIME_DIR", (dir.path() + "/rt").toUtf8());
    Rivizari drawer(QString(), {});
    const char* bad[] = {"", "3\n#AB\n", "0\t2\n\n\n", "x\ty\n", "60\t1\n"};
    for (const char* text : bad) QVERIFY(!drawer.AddPuzzle(WriteRaw(dir, "b", text)));
    QVERIFY(!drawer.AddPuzzle(dir.path() + "/missing"));
    QVERIFY(drawer.puzzles().empty());
    QVERIFY(drawer.AddPuzzle(WriteRaw(dir, "a", "3\t2\r\n#AB\r\nC\xc4#\r\n")));
    QCOMPARE(int(drawer.document()->puzzle().At({1, 1})), 0xC4);  // cp1252 Ä
  }

  void MessagesAndOutput() {
    QTemporaryDir dir;
    qputenv("KQ_RUNTIME_DIR", (dir.path() + "/rt").toUtf8());
    const QString log = dir.path() + "/log.txt";
    auto block = SharedMemory::CreateOrOpen("FraByggerMappingId", 2000);
    QVERIFY(block);
    Rivizari drawer(log, {});  // no clue data: the link alone
    const QString first = WriteRaw(dir, "x3_000.002", "3\t2\n#AB\nCD#\n");
    const QString second = WriteRaw(dir, "x3_001.002", "3\t2\n#XY\nZW#\n");
    block->WriteText(first.toStdString());
    QCOMPARE(drawer.Handle({"FraByggerMsg", 1, 42}), int64_t{1});
    block->WriteText(second.toStdString());
    QCOMPARE(drawer.Handle({"FraByggerMsg", 1, 42}), int64_t{1});
    QCOMPARE(drawer.Handle({"FraByggerMsg", 2, 7}), int64_t{1});
    QCOMPARE(drawer.puzzles().size(), size_t{2});
    QCOMPARE(drawer.current(), 1);
    QVERIFY(drawer.isVisible());
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()),
             "FraByggerMsg 1 " + first + "\nFraByggerMsg 1 " + second + "\nFraByggerMsg 2\n");
    // The shown crossword as PDF and SVG.
    QVERIFY(drawer.SavePdf(dir.path() + "/r.pdf"));
    QVERIFY(drawer.SaveSvg(dir.path() + "/r.svg"));
    QFile pdf(dir.path() + "/r.pdf");
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QFile svg(dir.path() + "/r.svg");
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("x3_001.002"));  // the shown puzzle's page
  }
};

QTEST_MAIN(DrawerTest)
#include "drawer_test.moc"
