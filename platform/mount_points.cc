// Mount points from the kernel's mount table.
#include "platform/mount_points.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace kq {
namespace {

bool IsSystemFs(std::string_view type) {
  static constexpr std::string_view kSkip[] = {
      "proc",    "sysfs",       "cgroup",   "cgroup2", "devpts",   "mqueue",     "debugfs",
      "tracefs", "securityfs",  "pstore",   "bpf",     "configfs", "fusectl",    "hugetlbfs",
      "autofs",  "binfmt_misc", "devtmpfs", "nsfs",    "efivarfs", "rpc_pipefs", "selinuxfs"};
  for (auto s : kSkip) {
    if (type == s) return true;
  }
  return false;
}

// The mount table escapes blanks and backslashes as octal (\040).
std::string Unescape(const char* field) {
  std::string out;
  for (const char* p = field; *p; ++p) {
    if (p[0] == '\\' && p[1] >= '0' && p[1] <= '7' && p[2] >= '0' && p[2] <= '7' && p[3] >= '0' &&
        p[3] <= '7') {
      out.push_back(static_cast<char>((p[1] - '0') * 64 + (p[2] - '0') * 8 + (p[3] - '0')));
      p += 3;
    } else {
      out.push_back(*p);
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> MountPoints() {
  std::vector<std::string> mounts{"/"};
  FILE* f = std::fopen("/proc/self/mounts", "r");
  if (!f) f = std::fopen("/etc/mtab", "r");
  if (!f) return mounts;
  char line[4096];
  while (std::fgets(line, sizeof line, f)) {
    char dev[1024], dir[1024], type[256];
    if (std::sscanf(line, "%1023s %1023s %255s", dev, dir, type) != 3) continue;
    if (IsSystemFs(type)) continue;
    std::string d = Unescape(dir);
    if (d.rfind("/proc", 0) == 0 || d.rfind("/sys", 0) == 0 || d.rfind("/dev", 0) == 0) continue;
    bool seen = false;
    for (const auto& m : mounts) seen = seen || m == d;
    if (!seen) mounts.push_back(d);
  }
  std::fclose(f);
  return mounts;
}

std::string MountPointOf(const std::string& path, const std::vector<std::string>& mounts) {
  std::string best = "/";
  for (const auto& m : mounts) {
    if (m.size() <= best.size()) continue;
    if (path.compare(0, m.size(), m) == 0 && (path.size() == m.size() || path[m.size()] == '/')) {
      best = m;
    }
  }
  return best;
}

}  // namespace kq
