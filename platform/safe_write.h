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
