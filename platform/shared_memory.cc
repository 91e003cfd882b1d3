// Shared blocks as mapped files in the user's runtime folder, counted by shared locks.
#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/file.h>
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

// Whether path names the file open as fd now.
bool NamesFile(const std::string& path, int fd) {
  struct stat by_name, by_fd;
  return ::stat(path.c_str(), &by_name) == 0 && ::fstat(fd, &by_fd) == 0 &&
         by_name.st_dev == by_fd.st_dev && by_name.st_ino == by_fd.st_ino;
}

// Opens (or makes) the block's file as a user: shared lock taken, the name checked to still
// lead to it afterwards (the last user may have removed it meanwhile; then it is made anew),
// grown to size. -1 when it cannot be had.
int OpenAsUser(const std::string& path, size_t size, bool* existed) {
  for (int tries = 0; tries < 8; ++tries) {
    bool made = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST) {
      made = false;
      fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
      if (fd < 0 && errno == ENOENT) continue;  // removed between the two opens
    }
    if (fd < 0) return -1;
    int rc;
    while ((rc = ::flock(fd, LOCK_SH)) != 0 && errno == EINTR) {
    }
    if (rc != 0 || !NamesFile(path, fd)) {
      ::close(fd);
      if (rc != 0) return -1;
      continue;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        (static_cast<size_t>(st.st_size) < size &&
         ::ftruncate(fd, static_cast<off_t>(size)) != 0)) {
      if (made) ::unlink(path.c_str());
      ::close(fd);
      return -1;
    }
    if (existed) *existed = !made;
    return fd;
  }
  return -1;
}

// Leaves the block as a user: the last one (no other lock) removes the file, if the name
// still leads to it.
void LeaveAsUser(const std::string& path, int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesFile(path, fd)) ::unlink(path.c_str());
  ::close(fd);
}

}  // namespace

SharedMemory::~SharedMemory() {
  if (data_) ::munmap(data_, size_);
  if (fd_ >= 0) LeaveAsUser(path_, fd_);
}

std::unique_ptr<SharedMemory> SharedMemory::CreateOrOpen(std::string_view name, size_t size,
                                                         bool* existed) {
  const std::string path = BlockPath(name);
  if (existed) *existed = false;
  if (path.empty()) return nullptr;
  const int fd = OpenAsUser(path, size, existed);
  if (fd < 0) return nullptr;
  uint8_t* data = MapFd(fd, size);
  if (!data) {
    LeaveAsUser(path, fd);
    return nullptr;
  }
  return std::unique_ptr<SharedMemory>(new SharedMemory(path, fd, data, size));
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
  return std::unique_ptr<SharedMemory>(new SharedMemory(path, -1, data, size));
}

bool SharedMemory::Reattach() {
  if (fd_ < 0) return false;
  if (NamesFile(path_, fd_)) return true;
  const int fd = OpenAsUser(path_, size_, nullptr);
  if (fd < 0) return false;
  uint8_t* data = MapFd(fd, size_);
  if (!data) {
    LeaveAsUser(path_, fd);
    return false;
  }
  ::munmap(data_, size_);
  ::close(fd_);  // the old file has no name any more: nothing to remove
  data_ = data;
  fd_ = fd;
  return true;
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
