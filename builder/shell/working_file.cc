// Where the builder's working files are named.
#include "builder/shell/working_file.h"

#include "builder/anagram/anagram_finder.h"
#include "builder/shell/paths.h"
#include "platform/file_info.h"

namespace kq {

std::string WorkingFile(const AppState& app, std::string_view name) {
  return app.config().folders().Working(name);
}

std::string VerbListFile(const AppState& app) {
  const std::string local = WorkingFile(app, AnagramFinder::kVerbFile);
  if (CanOpenForReading(local)) return local;
  const std::string bundled = FindBundledFile(AnagramFinder::kVerbFile);
  return bundled.empty() ? local : bundled;
}

}  // namespace kq
