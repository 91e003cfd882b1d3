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
// The file is removed when the SharedMemory that created it goes; one that only opened it
// leaves it.
// Any thread may use it; callers order their accesses themselves (the drawer link writes the
// block before a blocking send and the receiver reads it while it handles that send).
class SharedMemory {
 public:
  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // Creates the block `name` (a file name, no '/') of `size` bytes, zero-filled; when a
  // block of that name exists already, opens it for writing instead and sets *existed.
  // Answers nullptr when neither works.
  static std::unique_ptr<SharedMemory> CreateOrOpen(std::string_view name, size_t size,
                                                    bool* existed = nullptr);
  // Opens an existing block; nullptr when there is none or it is smaller than size.
  static std::unique_ptr<SharedMemory> Open(std::string_view name, size_t size);

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

  // Writes text and its terminating NUL at offset 0; false when it does not fit.
  bool WriteText(std::string_view text);
  // The NUL-terminated text at offset 0 (at most size bytes).
  std::string ReadText() const;

 private:
  SharedMemory(std::string path, uint8_t* data, size_t size, bool owner)
      : path_(std::move(path)), data_(data), size_(size), owner_(owner) {}
  std::string path_;
  uint8_t* data_;
  size_t size_;
  bool owner_;
};

}  // namespace kq
