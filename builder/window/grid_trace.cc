// The grid trace for tests that drive the real program.
#include "builder/window/grid_trace.h"

#include <QObject>
#include <cstdlib>
#include <string>

#include "platform/text_file.h"

namespace kq {
namespace {

// Builds the trace: "width\theight", then one line per row from the top, with '#' for a clue cell,
// else the cell's letter, and a zero letter written as a space.
std::string TraceText(const Samling& m) {
  std::string text = std::to_string(m.width()) + "\t" + std::to_string(m.height()) + "\n";
  for (int y = 1; y <= m.height(); ++y) {
    for (int x = 1; x <= m.width(); ++x) {
      const Felt& f = m.Get(x, y);
      const char c = f.is_clue() ? '#' : f.letter();
      text += c == '\0' ? ' ' : c;
    }
    text += '\n';
  }
  return text;
}

}  // namespace

void InstallGridTraceFromEnvironment(TKpWindow& grid, const AppState& app) {
  const char* path = std::getenv("KQ_GRID_TRACE");
  if (!path || !*path) return;
  // app is captured by reference and must outlive grid; each modelPainted rewrites the file from
  // the model as it is then.
  QObject::connect(&grid, &TKpWindow::modelPainted, &grid, [&app, file = std::string(path)] {
    WriteFileAtomic(file, TraceText(app.document().model()));
  });
}

}  // namespace kq
