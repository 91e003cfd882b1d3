// The store cache on kq's command lines: every command that loads a dictionary keeps the
// list's built store in a cache file in the user's cache folder ($XDG_CACHE_HOME/kq, else
// ~/.cache/kq), unless --no-cache is given.
#pragma once

#include "builder/cli/args.h"
#include "builder/dictionary/store_cache.h"

namespace kq::cli {

constexpr char kNoCacheFlag[] = "--no-cache";
// The line the usage texts give the switch.
#define KQ_NO_CACHE_HELP                                                                       \
  "  --no-cache  builds the dictionary's store from the file and keeps no cache of it; else\n" \
  "  the built store is kept in ~/.cache/kq for the next load of the same file.\n"

// Where the loads of this command keep their caches (filled into *place), or null with
// --no-cache.
const StoreCachePlace* StoreCacheFor(const Args& args, StoreCachePlace* place);

}  // namespace kq::cli
