// Free space through statvfs.
#include "platform/free_space.h"

#include <sys/statvfs.h>

namespace kq {

bool FreeBytes(const std::string& path, double* bytes) {
  if (path.empty()) return false;
  std::string probe = path;
  for (;;) {
    struct statvfs st;
    if (::statvfs(probe.c_str(), &st) == 0) {
      *bytes = static_cast<double>(st.f_bavail) * static_cast<double>(st.f_frsize);
      return true;
    }
    if (probe == "/") return false;
    while (probe.size() > 1 && probe.back() == '/') probe.pop_back();
    const size_t slash = probe.rfind('/');
    if (slash == std::string::npos) return false;
    probe.resize(slash == 0 ? 1 : slash);
  }
}

}  // namespace kq
