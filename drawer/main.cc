// Rivizari: the finishing table. Options: --log FILE appends every received message to FILE
// (also $KQ_DRAWER_LOG); any other argument is a raw crossword or an ipuz file to open.
#include <QApplication>
#include <QStringList>

#include "drawer/rivizari.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8("RätselZeichner"));
  QStringList args = QApplication::arguments();
  args.removeFirst();
  QString log = qEnvironmentVariable("KQ_DRAWER_LOG");
  QStringList files;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--log" && i + 1 < args.size()) {
      log = args[++i];
    } else {
      files << args[i];
    }
  }
  kq::Rivizari window(log);
  for (const QString& f : files) window.AddPuzzle(f);
  window.show();
  return QApplication::exec();
}
