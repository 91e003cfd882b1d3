// The built store of a dictionary file, kept in a cache file of its own so that the next load
// of the same file into the same kind of store maps it from disk instead of building it again.
// Caches live in the user's folder for caches, one per list (named after the list's full
// path), never beside the lists: those may lie in folders of the system or of an installation.
//
// A cache is used only when it belongs to exactly this load: the list's full path, size and
// the hash of its whole contents, the alphabet in force, the strips' increments and this
// program's cache format. The contents are hashed again only when the list may have changed
// since the cache was made: when the file system tells another identity or last change, or a
// change so close to the cache's making that its clock could not tell them apart. The capacity a
// strip reports after a load follows from the empty store's capacity, its increment and the words
// stored, so one cache serves stores of any starting total. It is trusted no further than it is
// checked: every strip's bytes must match its checksum, and every link, chain head and word table
// entry must point inside its strip (Ordstribe::Borrow), so that no lookup can leave the store or
// run forever, whatever the file holds. Anything else, and the list is loaded as usual and the
// cache made again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "builder/dictionary/alphabet.h"
#include "builder/dictionary/bog_point.h"
#include "platform/file_info.h"

namespace kq {

// Where the caches of a program's loads go: the folder, made when the first cache is written.
struct StoreCachePlace {
  std::string folder;
};

// A 64-bit hash of a byte stream, the same however the stream is cut into pieces.
class ContentHash {
 public:
  void Add(const uint8_t* data, size_t size);
  uint64_t Value() const;
  uint64_t size() const { return total_; }

 private:
  void Block(const uint8_t* p);
  uint64_t lanes_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                        0x082EFA98EC4E6C89ull};
  uint8_t pending_[32] = {};
  size_t pending_size_ = 0;
  uint64_t total_ = 0;
};

// What a cache must have been made from.
struct StoreCacheKey {
  std::string list_path;       // absolute
  FileIdentity list_identity;  // the file the contents were read from; all 0 when unknown
  uint64_t list_size = 0;
  uint64_t list_hash = 0;
  int32_t language = 0;
  uint64_t alphabet_hash = 0;
  int32_t increment[kStripCount] = {};
};

// The key of loading the list at list_path with the alphabet into the store as it stands
// (before the load); the caller adds what it knows of the list's file and contents.
StoreCacheKey MakeStoreCacheKey(const std::string& list_path, const Alphabet& alphabet,
                                const BogPoint& store);

// The cache file of the list at list_path: "<hash of its full path>-<its name>.kqcache" in
// the place's folder. "" when the path is too long to be recorded in a cache.
std::string StoreCacheFile(const std::string& list_path, const StoreCachePlace& place);

// Puts the strips of the cache file into `store` (untouched, with the key's increments) when
// the file's header belongs to the key and its strip records are sound; the store then holds
// exactly what loading the list would have put in it. Each strip checks its blocks on its
// first use (Ordstribe::Borrow) and, should they fail, becomes rebuild(its length) instead.
// False, with the reason in *why, when the file does not serve; the store is then unchanged.
// key.list_size and key.list_hash are not looked at: when the list's contents must be
// compared, hash_list gives them (false when the list cannot be read).
bool ReadStoreCache(const std::string& cache_path, const StoreCacheKey& key,
                    const std::function<bool(ContentHash*)>& hash_list, BogPoint& store,
                    const std::function<Ordstribe(int len)>& rebuild, std::string* why);

// Writes the store, just loaded from a list as the key says, as the cache file (through a
// temporary file and a rename). False, with the reason, when the file cannot be written.
bool WriteStoreCache(const std::string& cache_path, const StoreCacheKey& key, const BogPoint& store,
                     std::string* why);

// Removes the caches in the place's folder that can serve no load any more: those whose list
// is gone and those of another cache format or damaged. Other files are left alone.
void PruneStoreCaches(const StoreCachePlace& place);

}  // namespace kq
