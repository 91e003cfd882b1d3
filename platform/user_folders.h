// The user's folders of a freedesktop desktop: home, data, config, cache, applications,
// fonts.
#pragma once

#include <string>
#include <vector>

namespace kq {

// $HOME, else the password database's home folder, else "/".
std::string HomeFolder();
// $XDG_DATA_HOME when absolute, else HOME/.local/share (no trailing '/').
std::string UserDataFolder();
// $XDG_CONFIG_HOME when absolute, else HOME/.config.
std::string UserConfigFolder();
// $XDG_CACHE_HOME when absolute, else HOME/.cache.
std::string UserCacheFolder();
// The data folders searched for applications: the user's first, then $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share).
std::vector<std::string> DataFolders();

}  // namespace kq
