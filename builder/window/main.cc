// KqDe: the builder's window.
#include <QApplication>
#include <string>
#include <vector>

#include "builder/window/kp_app.h"
#include "builder/window/qt_translations.h"
#include "builder/window/termination.h"
#include "platform/window_messages.h"

int main(int argc, char** argv) {
  // Step 1: the registered messages, before the application object exists.
  kq::MessageRegistry messages;
  messages.Register("MRUFILEMESSAGE");
  messages.Register("LarkAndPmqMsg");
  messages.Register("FraByggerMsg");

  QApplication qt(argc, argv);
  kq::InstallQtTranslations(qt);
  std::vector<std::string> args(argv + 1, argv + argc);
  int result;
  {
    kq::TKpApp app(messages);
    // Told to end (the session ends, kill): as when the person quits, without questions.
    kq::TerminationWatch watch([&app] { app.Terminate(); });
    app.InitInstance(args);
    result = QApplication::exec();
  }
  return result;
}
