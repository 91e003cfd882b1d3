// Mount points, the stand-in for the drive letters of a drive list.
#pragma once

#include <string>
#include <vector>

namespace kq {

// The folders where file systems are mounted that a user may install into: "/" first, then
// every other mount point of /proc/self/mounts (or /etc/mtab) in the order listed, without the
// kernel's own file systems (proc, sysfs, cgroup, devpts, ...) and without duplicates. Never
// empty: "/" is always there.
std::vector<std::string> MountPoints();

// The mount point (of those above) under which path lies: the longest one that is path itself
// or one of its ancestors.
std::string MountPointOf(const std::string& path, const std::vector<std::string>& mounts);

}  // namespace kq
