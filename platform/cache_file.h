// Files the program can always make again from others (caches): read through a read-only
// mapping, written through a temporary file and a rename, without waiting for the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// A regular file mapped read-only into memory, private to this process. Pages are read
// from the file as they are first touched.
// Threads: any thread may read data() while the object lives.
class MappedFile {
 public:
  // Null, with one English sentence naming the file in *reason, when path is not a regular
  // file that can be opened and mapped (an empty file cannot be mapped).
  static std::unique_ptr<MappedFile> Open(const std::string& path, std::string* reason);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  // Lets go of the pages within [offset, offset + size) this process has read, so that they
  // no longer count as its memory; touching them again reads them from the file again.
  void Release(size_t offset, size_t size) const;

 private:
  MappedFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  const uint8_t* data_;
  size_t size_;
};

// Hands the bytes of a regular file to `piece` in order, a piece at a time (never the whole
// file in memory at once). False when the file cannot be opened or read to its end.
bool ReadFileInPieces(const std::string& path,
                      const std::function<void(const uint8_t* data, size_t size)>& piece);

// Reads the first n bytes of path into out. Opens only a regular file (never a link, pipe or
// device; without blocking) and maps nothing, so that a file changed meanwhile cannot harm
// the reader. False when path is no regular file or is shorter than n bytes.
bool ReadFileStart(const std::string& path, void* out, size_t n);

// Removes path when it is a regular file of this user (not a link) last changed at least
// max_age_s seconds ago: a temporary file a writer that ended early left behind. True when
// it was removed.
bool RemoveIfStale(const std::string& path, int max_age_s);

// Makes path hold the pieces one after the other: they go to a new temporary file in the
// same folder, renamed over path once complete, so a reader sees the old file or the whole
// new one, and a failed write leaves no temporary file. The file is not flushed to disk
// first: a cache lost in a crash is made again. False, with one English sentence naming the
// file in *reason, when the folder takes no new file or the write fails.
// Any thread may call it.
bool WriteCacheFile(const std::string& path, const std::vector<std::string_view>& pieces,
                    std::string* reason);

}  // namespace kq
