// Cache files: mapped for reading, replaced whole through a temporary file.
#include "platform/cache_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/file_system.h"

namespace kq {
namespace {

std::string Why(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes it now; false when the close reports an error (a write that did not reach the file).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path, std::string* reason) {
  // Without blocking: a pipe under the name must not hang the program.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    *reason = Why(path, "cannot be opened");
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) {
    *reason = Why(path, "cannot be looked at");
    return nullptr;
  }
  if (!S_ISREG(st.st_mode) || st.st_size <= 0) {
    *reason = path + " is no regular file with contents";
    return nullptr;
  }
  const size_t size = static_cast<size_t>(st.st_size);
  void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (p == MAP_FAILED) {
    *reason = Why(path, "cannot be mapped");
    return nullptr;
  }
  return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const uint8_t*>(p), size));
}

MappedFile::~MappedFile() {
  ::munmap(const_cast<uint8_t*>(data_), size_);
}

void MappedFile::Release(size_t offset, size_t size) const {
  // Whole pages inside the range only: a page shared with a neighbour stays.
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  if (offset > size_ || size > size_ - offset) return;
  const size_t from = (offset + page - 1) / page * page;
  const size_t to = (offset + size) / page * page;
  if (to > from) ::madvise(const_cast<uint8_t*>(data_) + from, to - from, MADV_DONTNEED);
}

bool ReadFileInPieces(const std::string& path,
                      const std::function<void(const uint8_t* data, size_t size)>& piece) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  constexpr size_t kPiece = size_t{1} << 18;
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kPiece]);
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.get(), kPiece);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    piece(buffer.get(), static_cast<size_t>(n));
  }
}

bool ReadFileStart(const std::string& path, void* out, size_t n) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
  if (fd.get() < 0) return false;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size_t got = 0;
  while (got < n) {
    const ssize_t k =
        ::pread(fd.get(), static_cast<char*>(out) + got, n - got, static_cast<off_t>(got));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    got += static_cast<size_t>(k);
  }
  return true;
}

bool RemoveIfStale(const std::string& path, int max_age_s) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    return false;
  }
  if (std::time(nullptr) - st.st_mtime < max_age_s) return false;
  return ::unlink(path.c_str()) == 0;
}

bool WriteCacheFile(const std::string& path, const std::vector<std::string_view>& pieces,
                    std::string* reason) {
  // A name of this process's own, made with O_EXCL so that no other writer shares it; the
  // mode is 0666 less the umask, as for any new file of the user's.
  std::string temp;
  int made = -1;
  for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
    temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    made = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made < 0 && errno != EEXIST) break;
  }
  Descriptor fd(made);
  if (fd.get() < 0) {
    *reason = Why(path, "no temporary file can be made beside it");
    return false;
  }
  // A write past the file-size limit must fail with EFBIG, not end the program.
  FileSizeSignalBlock block;
  bool written = true;
  for (std::string_view p : pieces) written = written && WriteAll(fd.get(), p);
  if (!written) {
    *reason = Why(path, "cannot be written");
    ::unlink(temp.c_str());
    return false;
  }
  if (!fd.Close()) {
    *reason = Why(path, "cannot be written");
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    *reason = Why(path, "cannot be replaced");
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace kq
