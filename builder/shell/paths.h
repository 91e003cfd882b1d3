// Path texts as the builder's files store them ('\' or '/', perhaps a drive letter) and the
// native forms it opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_info.h"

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

// Where the files shipped with the programs lie, relative to the running program. Every
// layout that exists is searched, in this order:
//  - the program's own folder (an installation from the medium puts the builder, its
//    templates, verb list and parameter files into "Builder/"), with its model and walk
//    folders "Skabelon" and "Walk", its "help" folder, and the installation's "Dic" and
//    "Draw" beside it;
//  - "../share/kq" and its "help" (the package: /usr/bin and /usr/share/kq);
//  - the build tree: a folder "kq-build-tree" in the program's folder or up to three levels
//    above it, which the build makes with links to the source's data and help. An installed
//    or relocated program has none, so it never reads the source tree; no source path is
//    compiled into a program.
// Folders that do not exist are left out; names are matched in any letter case.
std::vector<std::string> BundledDataFoldersOf(const std::string& program_folder);
// The same for the running program.
std::vector<std::string> BundledDataFolders();
// The first readable `name` (in any letter case) in the folders; "" when there is none.
std::string FindFileIn(const std::vector<std::string>& folders, std::string_view name);
std::string FindBundledFile(std::string_view name);
// The builder's help, an HTML page, under its own name.
constexpr char kHelpFileName[] = "bauern.html";
// The name of the build tree's marker folder.
constexpr char kBuildTreeFolder[] = "kq-build-tree";

}  // namespace kq
