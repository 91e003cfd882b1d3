// Safe replacement of a file's contents: checks, temporary file and rename, in-place fall-back.
#include "platform/safe_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/text_file.h"

namespace kq {
namespace {

constexpr int kMaxLinkHops = 40;

std::string ErrorText(int error) {
  return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// What a write of `path` will replace.
struct Target {
  std::string path;  // after following symbolic links
  bool exists = false;
  struct stat st {};
};

// Follows links from path to the file a write would change and checks that it may be
// written. Answers "" when nothing is in the way, else the reason.
std::string Examine(FileSystem& fs, const std::string& path, Target* t) {
  std::string p = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    const int err = fs.Lstat(p, &t->st);
    if (err == ENOENT) {
      t->path = p;
      t->exists = false;
      break;
    }
    if (err != 0) return p + " cannot be examined: " + ErrorText(err);
    if (!S_ISLNK(t->st.st_mode)) {
      t->path = p;
      t->exists = true;
      break;
    }
    // As the kernel's protected links: a link in a folder that everyone may write and that
    // is sticky (/tmp) is followed only when it belongs to this user or to the folder's
    // owner; another user's link there could aim the write at any file of ours.
    struct stat folder;
    if (fs.Lstat(FolderOf(p), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
        (folder.st_mode & S_IWOTH) != 0 && t->st.st_uid != ::geteuid() &&
        t->st.st_uid != folder.st_uid) {
      return p + " is a link of another user in the shared folder " + FolderOf(p) +
             "; it is not followed";
    }
    std::string link;
    if (const int e = fs.ReadLink(p, &link); e != 0) {
      return "the link " + p + " cannot be read: " + ErrorText(e);
    }
    p = !link.empty() && link[0] == '/' ? link : FolderOf(p) + "/" + link;
    if (hop == kMaxLinkHops) return path + " is a chain of too many symbolic links";
  }
  const std::string named = t->path == path ? path : path + " (a link to " + t->path + ")";
  if (!t->exists) return "";
  if (!S_ISREG(t->st.st_mode)) {
    return named + " is " + KindOf(t->st.st_mode) + ", not a regular file";
  }
  if ((t->st.st_mode & 0222) == 0) return named + " is read-only";
  if (const int e = fs.CanWrite(t->path); e != 0) {
    if (e == EROFS) return named + " lies on a read-only file system";
    return named + " may not be written: " + ErrorText(e);
  }
  return "";
}

std::string CannotCreate(const Target& t, int error) {
  const std::string folder = FolderOf(t.path);
  if (error == ENOENT)
    return "cannot create " + t.path + ": the folder " + folder + " does not exist";
  if (error == EACCES || error == EPERM) {
    return "cannot create " + t.path + ": no permission to write in the folder " + folder;
  }
  return "cannot create " + t.path + ": " + ErrorText(error);
}

// Rewrites an existing file in place; on a failure part-way writes its old contents back.
bool WriteInPlace(FileSystem& fs, const Target& t, std::string_view bytes, std::string* why) {
  std::string old;
  if (!ReadFileBytes(t.path, &old)) {
    *why = "cannot make a temporary file beside " + t.path +
           ", and the file cannot be read to keep its contents safe";
    return false;
  }
  int fd = -1;
  if (const int e = fs.OpenForWriting(t.path, &fd); e != 0) {
    *why = "cannot open " + t.path + " for writing: " + ErrorText(e);
    return false;
  }
  size_t written = 0;
  int err = fs.WriteAt(fd, bytes.data(), bytes.size(), 0, &written);
  if (err == 0) err = fs.Truncate(fd, static_cast<off_t>(bytes.size()));
  if (err == 0) err = fs.Sync(fd);
  if (err != 0) {
    // The blocks the old contents held are still the file's, so writing them back needs no
    // new room.
    size_t back = 0;
    fs.WriteAt(fd, old.data(), old.size(), 0, &back);
    fs.Truncate(fd, static_cast<off_t>(old.size()));
    fs.Sync(fd);
    fs.Close(fd);
    *why = "writing " + t.path + " failed: " + ErrorText(err);
    return false;
  }
  if (const int e = fs.Close(fd); e != 0) {
    *why = "writing " + t.path + " failed: " + ErrorText(e);
    return false;
  }
  return true;
}

bool Write(FileSystem& fs, const std::string& path, std::string_view bytes, std::string* why) {
  Target t;
  if (std::string obstacle = Examine(fs, path, &t); !obstacle.empty()) {
    *why = std::move(obstacle);
    return false;
  }
  std::string tmp;
  int fd = -1;
  if (const int e = fs.CreateTemp(t.path + ".tmp-", &tmp, &fd); e != 0) {
    if (t.exists) return WriteInPlace(fs, t, bytes, why);
    *why = CannotCreate(t, e);
    return false;
  }
  size_t written = 0;
  int err = fs.WriteAt(fd, bytes.data(), bytes.size(), 0, &written);
  if (err == 0) err = fs.Sync(fd);
  if (err == 0 && t.exists) err = fs.CopyOwnerAndMode(fd, t.st);
  const int close_err = fs.Close(fd);
  if (err == 0) err = close_err;
  if (err != 0) {
    fs.Unlink(tmp);
    *why = "writing " + t.path + " failed: " + ErrorText(err);
    return false;
  }
  if (const int e = fs.Rename(tmp, t.path); e != 0) {
    fs.Unlink(tmp);
    *why = "cannot replace " + t.path + ": " + ErrorText(e);
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileSafely(FileSystem& fs, const std::string& path, std::string_view bytes,
                     std::string* reason) {
  std::string why;
  const bool ok = Write(fs, path, bytes, &why);
  if (!ok && reason) *reason = std::move(why);
  return ok;
}

std::string WriteObstacle(const std::string& path) {
  FileSystem& fs = FileSystem::Real();
  Target t;
  if (std::string obstacle = Examine(fs, path, &t); !obstacle.empty()) return obstacle;
  if (t.exists) return "";
  const std::string folder = FolderOf(t.path);
  struct stat st;
  if (const int e = fs.Lstat(folder, &st); e != 0) {
    return CannotCreate(t, e == ENOTDIR ? ENOENT : e);
  }
  if (const int e = fs.CanWrite(folder); e != 0) return CannotCreate(t, e);
  return "";
}

namespace {

// Writes bytes into the open descriptor fd and flushes them; 0 or the errno of the failure.
int WriteWhole(FileSystem& fs, int fd, std::string_view bytes) {
  size_t written = 0;
  int err = fs.WriteAt(fd, bytes.data(), bytes.size(), 0, &written);
  if (err == 0) err = fs.Sync(fd);
  const int close_err = fs.Close(fd);
  return err != 0 ? err : close_err;
}

// The fall-back for file systems without hard links: an exclusive create of the name itself.
NewFileOutcome CreateExclusive(FileSystem& fs, const std::string& path, std::string_view bytes,
                               std::string* why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return NewFileOutcome::kTaken;
    *why = "cannot create " + path + ": " + ErrorText(errno);
    return NewFileOutcome::kFailed;
  }
  if (const int err = WriteWhole(fs, fd, bytes); err != 0) {
    fs.Unlink(path);
    *why = "writing " + path + " failed: " + ErrorText(err);
    return NewFileOutcome::kFailed;
  }
  return NewFileOutcome::kWritten;
}

}  // namespace

NewFileOutcome WriteNewFile(const std::string& path, std::string_view bytes, std::string* reason) {
  FileSystem& fs = FileSystem::Real();
  std::string why;
  NewFileOutcome outcome = NewFileOutcome::kFailed;
  struct stat st;
  if (fs.Lstat(path, &st) == 0) return NewFileOutcome::kTaken;
  std::string tmp;
  int fd = -1;
  if (const int e = fs.CreateTemp(path + ".tmp-", &tmp, &fd); e != 0) {
    Target t;
    t.path = path;
    why = CannotCreate(t, e);
  } else if (const int err = WriteWhole(fs, fd, bytes); err != 0) {
    why = "writing " + path + " failed: " + ErrorText(err);
    fs.Unlink(tmp);
  } else {
    // link(2) never replaces an existing name: of two runs that want the same name, one
    // gets EEXIST and moves on to the next.
    const int linked = ::link(tmp.c_str(), path.c_str()) == 0 ? 0 : errno;
    if (linked == 0) {
      outcome = NewFileOutcome::kWritten;
    } else if (linked == EEXIST) {
      outcome = NewFileOutcome::kTaken;
    } else if (linked == EPERM || linked == EOPNOTSUPP || linked == EXDEV || linked == EMLINK) {
      outcome = CreateExclusive(fs, path, bytes, &why);
    } else {
      why = "cannot create " + path + ": " + ErrorText(linked);
    }
    fs.Unlink(tmp);
  }
  if (outcome == NewFileOutcome::kFailed && reason) *reason = std::move(why);
  return outcome;
}

}  // namespace kq
