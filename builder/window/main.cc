// KqDe: the builder's window.
#include <QApplication>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "builder/shell/drawer_protocol.h"
#include "builder/window/grid_trace.h"
#include "builder/window/kp_app.h"
#include "builder/window/qt_translations.h"
#include "builder/window/sdi_dec_frame.h"
#include "builder/window/termination.h"
#include "platform/window_messages.h"

namespace {

constexpr char kUsage[] =
    "Usage: KqDe [-unregister] [FILE]\n"
    "The crossword builder's window: fills crossword models with dictionary words and hands\n"
    "the raw crosswords to the drawer (Rivizari).\n"
    "  FILE          a template (.skb) to load or a model (.ktd) to show\n"
    "  -unregister   removes the file-type entries (also -u, -unreg); without it they are\n"
    "                written at each start\n"
    "  --help        shows this text\n"
    "  --version     shows the version\n"
    "Settings come from KqDe.ini in the folder it starts in and from the registry stand-in\n"
    "($KQ_REGISTRY, else ~/.config/kq/registry).\n";

// --help and --version are answered before any window exists, so they need no display.
bool AnswersOption(int argc, char** argv, int* code) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      *code = 0;
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("KqDe 1.0\n", stdout);
      *code = 0;
      return true;
    }
  }
  return false;
}

bool EndsWith(const std::string& s, const char* end) {
  const size_t n = std::strlen(end);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != end[i]) return false;
  }
  return true;
}

// A file named on the command line (a double-click in the file manager): a template is
// loaded, a model shown in the grid window.
void OpenGivenFile(kq::TKpApp& app, const std::string& path) {
  if (EndsWith(path, ".skb")) {
    app.frame()->LoadTemplate(path);
  } else if (EndsWith(path, ".ktd")) {
    app.frame()->OpenModelFile(path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int code = 0;
  if (AnswersOption(argc, argv, &code)) return code;
  // The registered messages, before the application object exists: the recent-files list's,
  // then the drawer link's.
  kq::MessageRegistry messages;
  messages.Register("MRUFILEMESSAGE");
  messages.Register(kq::drawer::kLarkMessage);
  messages.Register(kq::drawer::kMessage);

  QApplication qt(argc, argv);
  kq::InstallQtTranslations(qt);
  std::vector<std::string> args(argv + 1, argv + argc);
  int result;
  {
    kq::TKpApp app(messages);
    // Told to end (the session ends, kill): as when the person quits, without questions.
    kq::TerminationWatch watch([&app] { app.Terminate(); });
    app.InitInstance(args);
    kq::InstallGridTraceFromEnvironment(*app.frame()->grid(), app.state());
    for (const std::string& a : args) {
      if (!a.empty() && a[0] != '-') OpenGivenFile(app, a);
    }
    result = QApplication::exec();
  }
  return result;
}
