// Named shared memory: a block of fixed size that two programs of the same user find by its
// name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

// A file in the user's runtime folder (see UserRuntimeFolder), mapped shared, readable and
// writable: programs that share a runtime folder share the block, and nobody else sees it.
//
// Users and readers. A block made or opened with CreateOrOpen is a user of the file: every
// user holds a shared lock on it for as long as it lives, and the last user to go removes the
// file (whoever made it), so the block lives as long as any program uses it. A block opened
// with Open only reads it for a moment (the drawer, while it handles a message) and never
// removes it. A file left behind by a program that was killed holds no lock; the next user
// takes it over and removes it in turn.
//
// Any thread may use it; callers order their accesses themselves (the drawer link writes the
// block before a blocking send and the receiver reads it while it handles that send).
class SharedMemory {
 public:
  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // Creates the block `name` (a file name, no '/') of `size` bytes, zero-filled, or opens it
  // for writing when a block of that name exists already (then sets *existed); either way as
  // one of its users. Answers nullptr when neither works.
  static std::unique_ptr<SharedMemory> CreateOrOpen(std::string_view name, size_t size,
                                                    bool* existed = nullptr);
  // Opens an existing block to read it; nullptr when there is none or it is smaller than size.
  static std::unique_ptr<SharedMemory> Open(std::string_view name, size_t size);

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

  // For a user: makes sure the block's name still leads to this block (someone may have
  // removed the file, or a program of an older kind removed it on leaving); when it does not,
  // makes or opens the block of that name again and maps that instead (the old contents are
  // not carried over). False when the block cannot be had again; the old mapping then stays.
  bool Reattach();

  // Writes text and its terminating NUL at offset 0; false when it does not fit.
  bool WriteText(std::string_view text);
  // The NUL-terminated text at offset 0 (at most size bytes).
  std::string ReadText() const;

 private:
  SharedMemory(std::string path, int fd, uint8_t* data, size_t size)
      : path_(std::move(path)), fd_(fd), data_(data), size_(size) {}
  std::string path_;
  int fd_;  // a user's locked descriptor; -1 for a reader
  uint8_t* data_;
  size_t size_;
};

}  // namespace kq
