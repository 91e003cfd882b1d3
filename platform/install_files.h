// File and folder operations of an installer: copies that leave the target writable, folder
// listings, sizes, removal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_info.h"

namespace kq {

// Whether path names a folder (links followed). MakeFolders, PathExists and WorkingFolder are
// the file-system status functions of file_info.h.
bool IsFolder(const std::string& path);

// Copies source to target. keep_existing: an existing target is left as it is (success).
// Otherwise the content goes to a temporary file beside target which then replaces it, so a
// failed copy leaves an older target whole. The target gets the source's permission bits with
// the owner's write bit added (a copy from a read-only medium stays writable). False with
// *error set (strerror text) when source cannot be read or target cannot be written.
bool CopyFileWritable(const std::string& source, const std::string& target, bool keep_existing,
                      std::string* error);

// Names of the entries of folder that are not folders (hidden ones included), in the order
// the file system lists them. False when the folder cannot be listed.
bool ListFolderFiles(const std::string& folder, std::vector<std::string>* names);

// Names of the subfolders of folder (not "." and ".."; symbolic links not followed).
bool ListSubfolders(const std::string& folder, std::vector<std::string>* names);

// The file's size in bytes; false when it cannot be opened for reading.
bool FileSize(const std::string& path, uint64_t* size);

// Removes a file (or a symbolic link); false when it is still there.
bool RemoveFile(const std::string& path);
// Removes folder when it is empty; false otherwise.
bool RemoveEmptyFolder(const std::string& path);

// Appends text to an existing file (never creates it). False when the file is missing or the
// write fails.
bool AppendToExistingFile(const std::string& path, const std::string& text);
// Writes a whole file through a temporary file and rename.
bool WriteWholeFile(const std::string& path, const std::string& text);
// Reads a whole file (at most max_bytes); false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text, size_t max_bytes = 16 << 20);

// The folder of the running program, with a trailing '/'.
std::string ProgramFolder();

}  // namespace kq
