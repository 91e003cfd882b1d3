// Path texts as the builder's files store them ('\' or '/', perhaps a drive letter) and the
// native forms it opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace kq {

inline bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}

// The path with every '\' turned into '/'. A drive letter stays as it is (such a path does
// not exist here, so the configured-folder lookup takes over).
std::string NativePath(std::string_view path);

// A path as a settings or template file stores it (cp1252 bytes, or UTF-8 written by a Linux
// tool) in native form: UTF-8 with '/' separators.
std::string PathFromFile(std::string_view stored);
// A native path as those files store it: cp1252 (characters cp1252 lacks become '?').
std::string PathToFile(std::string_view native);

// Joins folder and name with one '/' (none added when folder is empty or ends in a separator).
std::string JoinPath(std::string_view folder, std::string_view name);

// Whether path names no folder at all (no separator, no drive).
bool IsBareName(std::string_view path);

// The folders that hold the files shipped with the program, in search order: the program's
// own folder, its ../share/kq, and the source tree's data/ when built from it.
std::vector<std::string> BundledDataFolders();
// The first readable `name` in BundledDataFolders(); "" when there is none.
std::string FindBundledFile(std::string_view name);

}  // namespace kq
