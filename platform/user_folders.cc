// User folders from the environment, with the freedesktop defaults.
#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kq {
namespace {
std::string AbsoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? std::string(v) : std::string();
}

// Whether folder is a folder (no link) of this user that nobody else may enter; one of ours
// that others may enter is closed to them first.
bool IsPrivateFolder(const std::string& folder) {
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    return false;
  }
  return (st.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}
}  // namespace

std::string HomeFolder() {
  std::string home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

std::string UserDataFolder() {
  std::string d = AbsoluteEnv("XDG_DATA_HOME");
  return d.empty() ? HomeFolder() + "/.local/share" : d;
}

std::string UserConfigFolder() {
  std::string d = AbsoluteEnv("XDG_CONFIG_HOME");
  return d.empty() ? HomeFolder() + "/.config" : d;
}

std::string UserCacheFolder() {
  std::string d = AbsoluteEnv("XDG_CACHE_HOME");
  return d.empty() ? HomeFolder() + "/.cache" : d;
}

std::string UserRuntimeFolder() {
  std::string folder;
  if (const char* own = std::getenv("KQ_RUNTIME_DIR"); own && *own) {
    folder = own;
  } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    folder = std::string(xdg) + "/kq";
  } else {
    // In /tmp anybody may have made the folder first: it serves only when it is ours alone.
    folder = "/tmp/kq-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    if (IsPrivateFolder(folder)) return folder;
    std::error_code error;
    std::filesystem::create_directories(UserCacheFolder(), error);
    folder = UserCacheFolder() + "/kq-runtime";
  }
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> out{UserDataFolder()};
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  size_t i = 0;
  while (i <= list.size()) {
    size_t end = list.find(':', i);
    if (end == std::string::npos) end = list.size();
    std::string d = list.substr(i, end - i);
    if (!d.empty() && d[0] == '/') out.push_back(d);
    i = end + 1;
  }
  return out;
}

}  // namespace kq
