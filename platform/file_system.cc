// The real file operations (POSIX) and the fault-injecting wrapper.
#include "platform/file_system.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

namespace kq {

FileSizeSignalBlock::FileSizeSignalBlock() {
  sigemptyset(&set_);
  sigaddset(&set_, SIGXFSZ);
  pthread_sigmask(SIG_BLOCK, &set_, &old_);
}

FileSizeSignalBlock::~FileSizeSignalBlock() {
  if (!sigismember(&old_, SIGXFSZ)) {
    sigset_t pending;
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ)) {
      const timespec zero{};
      sigtimedwait(&set_, nullptr, &zero);
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

namespace {

class PosixFileSystem : public FileSystem {
 public:
  int Lstat(const std::string& path, struct stat* st) override {
    return ::lstat(path.c_str(), st) == 0 ? 0 : errno;
  }

  int ReadLink(const std::string& path, std::string* target) override {
    std::string buf(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
      if (n < 0) return errno;
      if (static_cast<size_t>(n) < buf.size()) {
        target->assign(buf.data(), static_cast<size_t>(n));
        return 0;
      }
      if (buf.size() > (size_t{1} << 16)) return ENAMETOOLONG;
      buf.resize(buf.size() * 2);
    }
  }

  int CanWrite(const std::string& path) override {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
  }

  int CreateTemp(const std::string& prefix, std::string* path, int* fd) override {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Names only need to differ between tries and between writers; the clock, the process
    // and a counter do that.
    static std::atomic<unsigned> counter{0};
    unsigned long long x = static_cast<unsigned long long>(
                               std::chrono::steady_clock::now().time_since_epoch().count()) ^
                           (static_cast<unsigned long long>(::getpid()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
      x = x * 6364136223846793005ULL + 1442695040888963407ULL + counter.fetch_add(1);
      std::string name = prefix;
      unsigned long long y = x >> 16;
      for (int i = 0; i < 6; ++i) {
        name.push_back(kChars[y % 36]);
        y /= 36;
      }
      const int f = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (f >= 0) {
        *path = std::move(name);
        *fd = f;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  int OpenForWriting(const std::string& path, int* fd) override {
    const int f = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (f < 0) return errno;
    *fd = f;
    return 0;
  }

  int WriteAt(int fd, const char* data, size_t n, off_t offset, size_t* written) override {
    FileSizeSignalBlock block;
    *written = 0;
    while (*written < n) {
      const ssize_t k =
          ::pwrite(fd, data + *written, n - *written, offset + static_cast<off_t>(*written));
      if (k < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (k == 0) return EIO;
      *written += static_cast<size_t>(k);
    }
    return 0;
  }

  int Truncate(int fd, off_t size) override {
    FileSizeSignalBlock block;
    return ::ftruncate(fd, size) == 0 ? 0 : errno;
  }

  int Sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }

  int Close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }

  int CopyOwnerAndMode(int fd, const struct stat& like) override {
    // Owner first: changing it may clear the set-id bits that the mode then restores.
    if (::fchown(fd, like.st_uid, like.st_gid) != 0) {
      (void)!::fchown(fd, static_cast<uid_t>(-1), like.st_gid);
    }
    return ::fchmod(fd, like.st_mode & 07777) == 0 ? 0 : errno;
  }

  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Unlink(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
};

}  // namespace

FileSystem& FileSystem::Real() {
  static PosixFileSystem real;
  return real;
}

int FaultInjectingFileSystem::CreateTemp(const std::string& prefix, std::string* path, int* fd) {
  if (create_temp_error_ != 0) return create_temp_error_;
  return base_.CreateTemp(prefix, path, fd);
}

int FaultInjectingFileSystem::WriteAt(int fd, const char* data, size_t n, off_t offset,
                                      size_t* written) {
  if (write_error_ == 0) return base_.WriteAt(fd, data, n, offset, written);
  if (n <= write_budget_) {
    write_budget_ -= n;
    return base_.WriteAt(fd, data, n, offset, written);
  }
  const size_t fits = write_budget_;
  const int error = write_error_;
  write_error_ = 0;
  write_budget_ = 0;
  const int base_error = base_.WriteAt(fd, data, fits, offset, written);
  return base_error != 0 ? base_error : error;
}

int FaultInjectingFileSystem::Rename(const std::string& from, const std::string& to) {
  if (rename_error_ != 0) return rename_error_;
  return base_.Rename(from, to);
}

}  // namespace kq
