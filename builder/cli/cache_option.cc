#include "builder/cli/cache_option.h"

#include "platform/user_folders.h"

namespace kq::cli {

const StoreCachePlace* StoreCacheFor(const Args& args, StoreCachePlace* place) {
  if (args.Flag(kNoCacheFlag)) return nullptr;
  place->folder = UserCacheFolder() + "/kq";
  return place;
}

}  // namespace kq::cli
