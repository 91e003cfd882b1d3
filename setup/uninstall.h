// The uninstaller: removes what the uninstall log names, the shortcuts, the program group's
// menu files and the uninstall entry, and says what it removed.
#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"

namespace kq::setup {

struct UninstallReport {
  std::vector<std::string> removed;  // one line per thing removed, as shown to the user
  std::vector<std::string> failed;   // files the log names that could not be removed
};

// Reads the log (one path a line, CR LF or LF), removes every named file that is there, then
// the desktop entries of the group folder that this installation made (they name the install
// folder), the group's menu files, the folders below the install folder that are left empty,
// the log itself and the install folder when empty; then the uninstall entry, the suite's key
// and the builder's and drawer's folder defaults that point into the install folder. Files the
// log does not name stay. A missing log removes no file.
UninstallReport Uninstall(const std::string& log_path, Registry& registry);

}  // namespace kq::setup
