// Rivizari: the finishing table. Options: --log FILE appends every received message to FILE
// (also $KQ_DRAWER_LOG); any other argument is a raw crossword or an ipuz file to open.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "drawer/rivizari.h"

int main(int argc, char** argv) {
  // Answered before any window exists, so they need no display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(
          "Usage: Rivizari [--log FILE] [RAW_CROSSWORD...]\n"
          "The drawing program: receives raw crosswords from the builder (KqDe) and shows,\n"
          "finishes and prints them.\n"
          "  --log FILE   appends every message received to FILE (also $KQ_DRAWER_LOG)\n"
          "  --help       shows this text\n"
          "  --version    shows the version\n",
          stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("Rivizari 1.0\n", stdout);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kq::Rivizari::kTitle));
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
