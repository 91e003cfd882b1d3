// The builder's folders and the preparation of the output folder before a run.
#include "builder/shell/folders.h"

#include "builder/shell/paths.h"
#include "platform/cp1252.h"
#include "platform/file_info.h"
#include "platform/file_system.h"
#include "platform/free_space.h"
#include "platform/safe_write.h"
#include "platform/thread_id.h"

namespace kq {
namespace {

// Less room than one raw crossword takes, with its temporary file, counts as a full disk.
constexpr double kFullDisk = 4096;

// Builds a refused result: a German message of head, the folder and why on separate lines, plus
// the problem and the English reason. The folder reported is its enterable form when
// EnterableFolder gives one, else the folder as given.
PreparedFolder Refused(const std::string& folder, FolderProblem problem, std::string reason,
                       const char* head, const char* why) {
  PreparedFolder p;
  p.message = std::string(head) + ":\n" + TextForMessage(folder) + "\n" + why;
  p.folder = EnterableFolder(folder, "").value_or(folder);
  p.problem = problem;
  p.reason = std::move(reason);
  return p;
}

}  // namespace

std::string Folders::InStart(std::string_view path) const {
  // An empty or absolute path, or no start folder, returns the path as given; only a relative path
  // is joined under start.
  if (path.empty() || path[0] == '/' || start.empty()) return std::string(path);
  return JoinPath(start, path);
}

std::string Folders::Working(std::string_view name) const {
  return JoinPath(working, name);
}

std::string Folders::OutputAbsolute() const {
  // An empty output setting means the start folder itself, so a run writes there.
  if (output.empty()) return start;
  return InStart(NativePath(output));
}

// The checks run in order (make, write probe, free space, enter), and the first one that fails
// returns its refusal. Success carries only the entered folder.
PreparedFolder PrepareOutputFolder(const Folders& folders) {
  constexpr char kCannotOpen[] = "Der Ausgabeordner kann nicht geöffnet werden";
  constexpr char kCannotWrite[] = "In den Ausgabeordner kann nicht geschrieben werden";
  const std::string folder = folders.OutputAbsolute();
  if (!MakeFolders(folder)) {
    const PathKind kind = StatusOf(folder).kind;
    // Separates a file or other non-folder standing at the path from a folder that simply could
    // not be made, so the message can say which.
    const bool in_the_way = kind == PathKind::kRegular || kind == PathKind::kOther;
    return Refused(folder, FolderProblem::kNotMade,
                   in_the_way ? folder + " is a file, not a folder"
                              : "the folder " + folder + " cannot be made",
                   kCannotOpen,
                   in_the_way ? "An seiner Stelle steht eine Datei."
                              : "Der Ordner kann nicht angelegt werden.");
  }
  // A name no raw crossword takes: what stands in the way of a new file in the folder.
  if (std::string why =
          WriteObstacle(JoinPath(folder, ".kq-probe-" + std::to_string(CurrentProcessId())));
      !why.empty()) {
    return Refused(folder, FolderProblem::kNotWritable, std::move(why), kCannotWrite,
                   "Darin kann keine Datei angelegt werden.");
  }
  double free_bytes = 0;
  // If FreeBytes fails, the space check is skipped. Otherwise, for example, 4000 free bytes is
  // below 4096 and is refused as a full disk.
  if (FreeBytes(folder, &free_bytes) && free_bytes < kFullDisk) {
    return Refused(folder, FolderProblem::kNotWritable, "the disk of " + folder + " is full",
                   kCannotWrite, "Der Datenträger ist voll.");
  }
  // The folder is entered relative to folders.start, and the form returned becomes the prepared
  // folder.
  const std::optional<std::string> entered = EnterableFolder(folder, folders.start);
  if (!entered) {
    return Refused(folder, FolderProblem::kNotEntered,
                   "the folder " + folder + " cannot be entered", kCannotOpen,
                   "Der Ordner kann nicht betreten werden.");
  }
  PreparedFolder prepared;
  prepared.folder = *entered;
  return prepared;
}

}  // namespace kq
