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

// Removes the installation whose log is log_path; the install folder is the log's folder
// (never a registry value, which the latest installation of several owns):
//  - every file the log names (one path a line, CR LF or LF); files it does not name stay;
//  - the desktop entries marked with this install folder, in the Programs folder and its
//    program groups; a group left without entries loses its menu and directory files;
//  - the folders the run made outside the install folder (UnInst.dir beside the log) and those
//    below the install folder, each only when empty, and the install folder when empty;
//  - the registry values that belong to this installation: the builder's folder defaults and
//    the drawer's folder when they point into it, the file-type keys the builder wrote when
//    they name a builder inside it, the suite's key when it records this install folder, the
//    uninstall entry when it runs this uninstaller. Another installation's values stay.
// A missing log removes no file.
UninstallReport Uninstall(const std::string& log_path, Registry& registry);

}  // namespace kq::setup
