// The typesetting module's entry for kq.
#include "drawer/typeset/module.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "drawer/typeset/typeset.h"
#include "platform/safe_write.h"

namespace {

// Qt's notes for a person at a desktop (a missing runtime folder, which the offscreen
// platform never uses) are no news for kq's user; real problems still reach stderr.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (message.startsWith(QLatin1String("QStandardPaths:"))) return;
  std::fprintf(stderr, "kq: %s\n", message.toLocal8Bit().constData());
}

void EnsureApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(QuietMessages);
  // Lives until the process ends and goes with the module's other statics, before Qt's own:
  // its platform takes fontconfig's state with it.
  static int argc = 1;
  static char name[] = "kq";
  static char* argv[] = {name, nullptr};
  static const std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int KqTypesetExport(
    const kq::clues::Puzzle* puzzle, const char* path, int format, char* error, int error_size) {
  static_assert(std::is_same_v<decltype(&KqTypesetExport), kq::typeset::ModuleExport>);
  EnsureApplication();
  QString message;
  const QString file = QString::fromUtf8(path);
  const bool ok = format == kq::typeset::kModulePdf
                      ? kq::typeset::ExportPdf(*puzzle, file, &message)
                      : kq::typeset::ExportSvg(*puzzle, file, &message);
  if (!ok && error != nullptr && error_size > 0) {
    // kq speaks English: what stands in the way of writing there, in its words, when known.
    const std::string obstacle = kq::WriteObstacle(path);
    const std::string text = obstacle.empty()
                                 ? message.toStdString()
                                 : "cannot write " + std::string(path) + ": " + obstacle;
    std::snprintf(error, static_cast<size_t>(error_size), "%s", text.c_str());
  }
  return ok ? 1 : 0;
}
