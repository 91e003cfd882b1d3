// What the builder asks of the file system besides writing: the status of a path, folder
// listings, making folders, the working folder and the program's own path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Longest path the builder keeps (the system's limit of its file formats); longer values read
// from files are cut to this.
constexpr size_t kMaxPath = 259;

enum class PathKind { kMissing, kRegular, kFolder, kOther };

struct FileStatus {
  PathKind kind = PathKind::kMissing;
  uint64_t size = 0;  // bytes, for a regular file
};

// folder/name, with one '/' between them; name alone for the folder "" or ".".
std::string InFolder(const std::string& folder, std::string_view name);

// The status of what path names, following symbolic links. kMissing when it does not exist
// or cannot be looked at.
FileStatus StatusOf(const std::string& path);
// What the file system tells of a file's identity and its last change: equal identities mean
// the same file, unchanged (as far as the file system's clock can tell).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified_ns = 0;  // contents last changed
  int64_t changed_ns = 0;   // contents or attributes last changed (no program can set this)
  bool operator==(const FileIdentity&) const = default;
};
// The identity of the file path names, following links; false when it cannot be looked at.
bool IdentityOf(const std::string& path, FileIdentity* identity);

// Whether anything (a file, folder or dangling link) stands at path; links are not followed.
bool PathExists(const std::string& path);
// Whether path names a regular file (links followed) that this process may execute.
bool IsExecutableFile(const std::string& path);
// Whether path can be opened for reading as a file (not a folder).
bool CanOpenForReading(const std::string& path);

// path as it stands on disk when the file system holds it under other letter cases: each part
// that does not exist as written is replaced by the one entry of its folder whose name equals
// it without regard to ASCII case (names written on a system that does not tell cases apart).
// path unchanged when it exists as written or when some part has no such entry.
std::string ExistingCaseOf(const std::string& path);

// Number of ordinary files directly in folder (folders and hidden files, whose names begin
// with '.', not counted; a link counts as what it points to); counting stops at limit. 0 when
// the folder cannot be read.
int CountOrdinaryFiles(const std::string& folder, int limit);

// Makes folder and its missing parents (mode 0777 before the umask). True when folder is a
// folder afterwards.
bool MakeFolders(const std::string& folder);

// The absolute, canonical form of folder (relative ones taken against base), when it is a
// folder that can be entered; nothing otherwise.
std::optional<std::string> EnterableFolder(const std::string& folder, const std::string& base);

// The process's working folder, as the program was started in it ("" when it cannot be
// read). The builder never changes it; read it once at start-up and pass it on.
std::string WorkingFolder();

// The full path of the running program ("" when the system does not say).
std::string ProgramPath();

}  // namespace kq
