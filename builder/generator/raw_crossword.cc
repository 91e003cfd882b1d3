// Raw crossword naming and writing.
#include "builder/generator/raw_crossword.h"

#include <climits>
#include <cstdio>

#include "platform/cp1252.h"
#include "platform/file_info.h"
#include "platform/safe_write.h"
#include "platform/text_file.h"

namespace kq {
std::string RawCrosswordText(const Simpelarr& grid) {
  std::string out = std::to_string(grid.width()) + "\t" + std::to_string(grid.height()) + "\n";
  out.reserve(out.size() + static_cast<size_t>(grid.height()) * (grid.width() + 1));
  for (int y = 0; y < grid.height(); ++y) {
    out.append(grid.Row(y));
    out.push_back('\n');
  }
  return out;
}

std::string RawName(int width, int counter, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "x%d_%3.3d.%3.3d", width, counter, height);
  return name;
}

std::string NextRawName(const Simpelarr& grid, int& name_counter, const std::string& folder) {
  for (;;) {
    std::string name = RawName(grid.width(), name_counter, grid.height());
    if (name_counter < INT_MAX) ++name_counter;
    if (!PathExists(InFolder(folder, name))) return name;
    if (name_counter == INT_MAX) return name;  // every name taken: the writer reports it
  }
}

bool WriteRawCrossword(const Simpelarr& grid, const std::string& name, Prompter& prompter,
                       const std::string& folder) {
  if (WriteTextStreamAtomic(InFolder(folder, name), RawCrosswordText(grid))) return true;
  prompter.Show(TextForMessage(name), "Ungültiger Dateiname");
  return false;
}

std::optional<std::string> WriteNextRawCrossword(const Simpelarr& grid, int& name_counter,
                                                 Prompter& prompter, const std::string& folder,
                                                 std::string* reason) {
  const std::string bytes = ToTextStream(RawCrosswordText(grid));
  for (;;) {
    std::string name = NextRawName(grid, name_counter, folder);
    std::string why;
    const NewFileOutcome outcome = WriteNewFile(InFolder(folder, name), bytes, &why);
    if (outcome == NewFileOutcome::kWritten) return name;
    if (outcome == NewFileOutcome::kTaken && name_counter < INT_MAX) continue;
    if (outcome == NewFileOutcome::kTaken) why = "every name for a raw crossword is taken";
    if (reason != nullptr) {
      *reason = std::move(why);
    } else {
      prompter.Show(TextForMessage(name), "Ungültiger Dateiname");
    }
    return std::nullopt;
  }
}

}  // namespace kq
