// The file operations behind the safe writer, as one interface: the real one and a wrapper
// that injects faults for tests.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

// Status, listings and folders; code that included this header for them keeps compiling.
#include "platform/file_info.h"

namespace kq {

// Blocks SIGXFSZ for the calling thread while alive, so that a write past the file-size
// limit fails with EFBIG instead of ending the process; a signal raised meanwhile is taken
// off the thread before the old mask returns.
class FileSizeSignalBlock {
 public:
  FileSizeSignalBlock();
  ~FileSizeSignalBlock();
  FileSizeSignalBlock(const FileSizeSignalBlock&) = delete;
  FileSizeSignalBlock& operator=(const FileSizeSignalBlock&) = delete;

 private:
  sigset_t set_;
  sigset_t old_;
};

// Every method answers 0 on success or an errno value on failure, and leaves errno alone
// otherwise. Methods are called from whichever thread writes the file; the real
// implementation keeps no state and may be shared by all threads.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // lstat(2): fills *st for path itself (a symbolic link is not followed).
  virtual int Lstat(const std::string& path, struct stat* st) = 0;
  // The text of the symbolic link at path.
  virtual int ReadLink(const std::string& path, std::string* target) = 0;
  // Whether the calling process may write path (effective ids).
  virtual int CanWrite(const std::string& path) = 0;
  // Creates a new file exclusively under a fresh name that starts with prefix (which holds
  // the folder), opened for writing, with the permissions 0666 less the umask. On success
  // *path is its name and *fd its descriptor.
  virtual int CreateTemp(const std::string& prefix, std::string* path, int* fd) = 0;
  // Opens an existing file for writing without truncating it.
  virtual int OpenForWriting(const std::string& path, int* fd) = 0;
  // Writes all n bytes at offset, or fails; *written says how many reached the file. A
  // write beyond the file-size limit fails with EFBIG and does not end the process.
  virtual int WriteAt(int fd, const char* data, size_t n, off_t offset, size_t* written) = 0;
  virtual int Truncate(int fd, off_t size) = 0;
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  // Gives the open file the permission bits of `like` and, where permitted, its owner and
  // group (a refused change of owner is not an error).
  virtual int CopyOwnerAndMode(int fd, const struct stat& like) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Unlink(const std::string& path) = 0;

  // The operating system's files. Stateless; lives for the whole program.
  static FileSystem& Real();
};

// Passes every call to a base file system, failing the ones a test asks for. Not thread-safe:
// one test, one thread.
class FaultInjectingFileSystem : public FileSystem {
 public:
  explicit FaultInjectingFileSystem(FileSystem& base) : base_(base) {}

  // CreateTemp fails with this errno (0: it works).
  void FailCreateTemp(int error) { create_temp_error_ = error; }
  // Writes succeed for `bytes` more bytes in all, then the write that would pass them stores
  // what fits and fails with `error`; after that one failure writes work again.
  void FailWriteAfter(size_t bytes, int error) {
    write_budget_ = bytes;
    write_error_ = error;
  }
  // Rename fails with this errno (0: it works).
  void FailRename(int error) { rename_error_ = error; }

  int Lstat(const std::string& path, struct stat* st) override { return base_.Lstat(path, st); }
  int ReadLink(const std::string& path, std::string* target) override {
    return base_.ReadLink(path, target);
  }
  int CanWrite(const std::string& path) override { return base_.CanWrite(path); }
  int CreateTemp(const std::string& prefix, std::string* path, int* fd) override;
  int OpenForWriting(const std::string& path, int* fd) override {
    return base_.OpenForWriting(path, fd);
  }
  int WriteAt(int fd, const char* data, size_t n, off_t offset, size_t* written) override;
  int Truncate(int fd, off_t size) override { return base_.Truncate(fd, size); }
  int Sync(int fd) override { return base_.Sync(fd); }
  int Close(int fd) override { return base_.Close(fd); }
  int CopyOwnerAndMode(int fd, const struct stat& like) override {
    return base_.CopyOwnerAndMode(fd, like);
  }
  int Rename(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override { return base_.Unlink(path); }

 private:
  FileSystem& base_;
  int create_temp_error_ = 0;
  int write_error_ = 0;
  size_t write_budget_ = 0;
  int rename_error_ = 0;
};

}  // namespace kq
