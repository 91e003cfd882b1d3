// Free space of a file system, the stand-in for the free clusters of a drive.
#pragma once

#include <cstdint>
#include <string>

namespace kq {

// Bytes an ordinary user may still write on the file system that holds path, or on that of
// its nearest existing ancestor (a folder about to be created). False when none of them can be
// queried (an empty or relative path without an existing ancestor counts as such).
bool FreeBytes(const std::string& path, double* bytes);

}  // namespace kq
