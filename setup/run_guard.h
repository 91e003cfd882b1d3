// What an installation run may leave behind: the check that the target can be written, made
// before anything is written, and the undoing of a run that stopped half-way.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace kq::setup {

// Why no file can be made in folder (made when missing): "" when one can. It is tried, not
// guessed from permission bits: a probe folder is made and removed in the nearest level of
// folder that exists. The reason is German ("keine Schreibberechtigung", "das Dateisystem ist
// schreibgeschützt", "... ist kein Ordner", ...).
std::string WriteObstacle(const std::string& folder);

// The refusal of a target folder, by installer language: caption and text naming the folder
// and the reason.
struct TargetRefusal {
  std::string caption;
  std::string text;
};
TargetRefusal TargetRefusalMessage(int installer_language, const std::string& folder,
                                   const std::string& reason);

// The state of the places a run writes, taken before it starts: the files and folders below
// each watched folder, the levels of each that do not exist yet, and the registry's contents.
// Undo() takes the places back to it: files and folders made since go (replaced files keep
// their new contents; a file that grew, such as the appended uninstall log, is cut back), the
// missing levels go when they are empty, and the registry is written back.
class RunSnapshot {
 public:
  // folders: each watched folder; deep: whether its subfolders are watched too (the install
  // folder) or only its own files (the menu folders, where other programs keep theirs).
  struct Watch {
    std::string folder;
    bool deep;
  };
  RunSnapshot(std::vector<Watch> watched, const Registry& registry);

  void Undo(Registry& registry) const;
  // The levels of the watched folders that did not exist and exist now, outermost first.
  std::vector<std::string> MadeFolders() const;

 private:
  std::vector<Watch> watched_;
  std::set<std::string> files_;    // full paths
  std::set<std::string> folders_;  // full paths, '/' at the end
  std::vector<std::pair<std::string, uint64_t>> sizes_;
  std::vector<std::string> missing_;  // outermost first, '/' at the end
  bool had_registry_ = false;
  std::string registry_text_;
};

// Folders outside the install folder that a run made (the menu folders, the program group), one
// a line, kept beside the uninstall log so that the uninstaller removes them when they are
// left empty.
constexpr const char* kMadeFoldersFile = "UnInst.dir";

}  // namespace kq::setup
