// Replacing a file's contents so that no file is lost or damaged by a write.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace kq {

// Makes the file at path hold exactly `bytes`, or leaves it as it was.
//
// - A symbolic link is followed (also a chain of them); its target is written and the link
//   stays.
// - Only regular files are written: a folder, device, pipe or socket at the path (or at the
//   link's target) is refused, as is an existing file that is read-only.
// - The bytes go to a new temporary file beside the target, which is flushed to disk and
//   renamed over the target; the temporary file takes the target's permission bits and,
//   where the process may, its owner and group. A new file gets 0666 less the umask.
// - When no temporary file can be made in the folder but the target exists and may be
//   written, the target is rewritten in place; should that fail part-way, its old contents
//   are written back.
// - Whatever fails (no room, the file-size limit, a failed rename), the old file stays as it
//   was and no temporary file is left behind.
//
// Answers true on success. On failure answers false and, when reason is given, sets it to
// one English sentence that names the file and says what is wrong.
// Any thread may call it; two writers of the same path at once leave one of the two texts.
bool WriteFileSafely(FileSystem& fs, const std::string& path, std::string_view bytes,
                     std::string* reason = nullptr);

// Why a write of path would be refused before any byte is written (not a regular file,
// read-only, a folder that does not exist or may not be written, a link that leads nowhere),
// as WriteFileSafely says it; "" when nothing is in the way, so that a failure came from the
// write itself (no room, the file-size limit). For front ends that report a failed save of
// the core.
std::string WriteObstacle(const std::string& path);

}  // namespace kq

namespace kq {

// What WriteNewFile came to.
enum class NewFileOutcome {
  kWritten,  // path now names a new file holding the bytes
  kTaken,    // a file, folder or link of that name exists already; nothing was changed
  kFailed,   // the file could not be made (no room, the folder may not be written, ...)
};

// Makes path a new file holding `bytes`, claiming the name atomically: an existing entry of
// that name (even one made a moment ago by another process) is never replaced. The bytes go
// to a temporary file beside it first, which is then hard-linked to path, so a reader sees
// no file or the whole one; on a file system without hard links the name is created with an
// exclusive open and written in place (removed again when the write fails). No temporary
// file stays behind. On kFailed, *reason (when given) names the file and the reason.
// Any thread may call it.
NewFileOutcome WriteNewFile(const std::string& path, std::string_view bytes,
                            std::string* reason = nullptr);

}  // namespace kq
