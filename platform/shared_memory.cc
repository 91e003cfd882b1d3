// Shared blocks as mapped files in the user's runtime folder.
#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/user_folders.h"

namespace kq {
namespace {

// The block's file, or "" for a name that is no plain file name.
std::string BlockPath(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return {};
  }
  return UserRuntimeFolder() + "/" + std::string(name) + ".shm";
}

uint8_t* MapFd(int fd, size_t size) {
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
}

}  // namespace

SharedMemory::~SharedMemory() {
  if (data_) ::munmap(data_, size_);
  if (owner_) ::unlink(path_.c_str());
}

std::unique_ptr<SharedMemory> SharedMemory::CreateOrOpen(std::string_view name, size_t size,
                                                         bool* existed) {
  const std::string path = BlockPath(name);
  if (existed) *existed = false;
  if (path.empty()) return nullptr;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool owner = fd >= 0;
  if (fd < 0 && errno == EEXIST) {
    if (existed) *existed = true;
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      (static_cast<size_t>(st.st_size) < size && ::ftruncate(fd, static_cast<off_t>(size)) != 0)) {
    ::close(fd);
    if (owner) ::unlink(path.c_str());
    return nullptr;
  }
  uint8_t* data = MapFd(fd, size);
  ::close(fd);
  if (!data) {
    if (owner) ::unlink(path.c_str());
    return nullptr;
  }
  return std::unique_ptr<SharedMemory>(new SharedMemory(path, data, size, owner));
}

std::unique_ptr<SharedMemory> SharedMemory::Open(std::string_view name, size_t size) {
  const std::string path = BlockPath(name);
  if (path.empty()) return nullptr;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  struct stat st;
  uint8_t* data = nullptr;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) >= size) {
    data = MapFd(fd, size);
  }
  ::close(fd);
  if (!data) return nullptr;
  return std::unique_ptr<SharedMemory>(new SharedMemory(path, data, size, false));
}

bool SharedMemory::WriteText(std::string_view text) {
  if (text.size() + 1 > size_) return false;
  std::memcpy(data_, text.data(), text.size());
  data_[text.size()] = 0;
  return true;
}

std::string SharedMemory::ReadText() const {
  size_t n = 0;
  while (n < size_ && data_[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(data_), n);
}

}  // namespace kq
