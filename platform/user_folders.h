// The user's folders of a freedesktop desktop: home, data, config, cache, runtime,
// applications, fonts.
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
// Where the running programs of this user find each other (window sockets, shared blocks):
// $KQ_RUNTIME_DIR, else $XDG_RUNTIME_DIR/kq, else /tmp/kq-<uid> when that is a folder of this
// user's alone, else kq-runtime in the user's cache folder; made (mode 0700) when missing.
std::string UserRuntimeFolder();
// The data folders searched for applications: the user's first, then $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share).
std::vector<std::string> DataFolders();

}  // namespace kq
