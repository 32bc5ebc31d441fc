/*
 * Wraps a POSIX descriptor in File and reports results as Windows-style error codes. Share modes
 * and record locks are emulated with open-file-description (OFD) locks. OpenFd opens the file,
 * requires a regular file, then locks one byte at kShareLockOffset: a write lock for an exclusive
 * opener on a writable descriptor, else a read lock, so conflicting openers get a sharing
 * violation. Record locks must lie wholly below that byte, and RangeLockedElsewhere probes the
 * locks of other handles. Methods return 0 or an error code; the free functions replace, delete
 * and inspect files by path using the same codes.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win_error.h"

namespace platform {
namespace {

int LastError() { return WinErrorFromErrno(errno); }

// A missing file is 2, but a missing folder on the way is 3 (path not
// found), as the engine's callers distinguish them.
int PathError(const std::string& path) {
  // errno is saved first because the stat below may overwrite it.
  int err = errno;
  if (err == ENOENT) {
    size_t slash = path.find_last_of('/');
    // For "/data/missing/t.dbf" with no "/data/missing", the result is path not found. A missing
    // file in an existing folder, or a path with no folder part, goes through WinErrorFromErrno.
    if (slash != std::string::npos && slash > 0) {
      struct stat st = {};
      std::string folder = path.substr(0, slash);
      // A path part that exists but is not a folder also counts as path not found.
      if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return kErrorPathNotFound;
      }
    }
  }
  return WinErrorFromErrno(err);
}

// One OFD lock request; `cmd` F_OFD_SETLK or F_OFD_GETLK.
int OfdLock(int fd, int cmd, short type, uint64_t offset, uint64_t length,
            struct flock* result = nullptr) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(length);
  lock.l_pid = 0;  // required for OFD locks
  int rc;
  // A signal during fcntl is retried, not reported.
  do {
    rc = fcntl(fd, cmd, &lock);
  } while (rc != 0 && errno == EINTR);
  // For F_OFD_GETLK, the kernel writes the conflicting lock, or F_UNLCK if there is none, into the
  // copy returned here.
  if (result) *result = lock;
  return rc;
}

// fcntl may report a held conflicting lock as either EAGAIN or EACCES.
bool IsLockConflict(int err) { return err == EAGAIN || err == EACCES; }

int DateOf(const struct stat& st, int* year, int* month, int* day) {
  struct tm local = {};
  // Only whole seconds of the modification time are used, converted in the local time zone.
  time_t seconds = st.st_mtim.tv_sec;
  // On failure the outputs are left untouched.
  if (!localtime_r(&seconds, &local)) return kErrorGeneralFailure;
  *year = local.tm_year + 1900;
  *month = local.tm_mon + 1;
  *day = local.tm_mday;
  return 0;
}

}  // namespace

// Moves set the source descriptor to -1, so only one File closes it.
File::~File() { Close(); }

File::File(File&& other) noexcept
    : fd_(other.fd_),
      writable_(other.writable_),
      path_(std::move(other.path_)),
      access_(other.access_),
      share_(other.share_) {
  // The share lock belongs to the open file description, so it moves with the descriptor.
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // Closing the current descriptor first releases its share and record locks.
    Close();
    fd_ = other.fd_;
    writable_ = other.writable_;
    path_ = std::move(other.path_);
    access_ = other.access_;
    share_ = other.share_;
    other.fd_ = -1;
  }
  return *this;
}

int File::OpenFd(const std::string& path, FileAccess access, FileShare share,
                 bool create) {
  // Reopening a File drops its old descriptor and locks. If this open then fails, the File stays
  // closed.
  Close();
  int flags = O_CLOEXEC | (create ? O_CREAT : 0);
  // Byte-range locks that exclude others need a descriptor open for
  // writing, also where the caller only reads (a read handle may lock on the
  // original system). So a read handle is opened read/write when the file
  // allows it; File itself refuses writes through it.
  int fd = open(path.c_str(), flags | O_RDWR, 0666);
  bool writable = fd >= 0;
  // Only Read access falls back to read-only; a ReadWrite open reports the error of the read/write
  // attempt.
  if (fd < 0 && access == FileAccess::Read &&
      (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = open(path.c_str(), flags | O_RDONLY);
  }
  // PathError reads the errno left by the last open call.
  if (fd < 0) return PathError(path);

  struct stat st = {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // A directory gives access denied. Other failures use the translated errno, and access denied
    // is the fallback when that translation is 0.
    int err = S_ISDIR(st.st_mode) ? kErrorAccessDenied : LastError();
    ::close(fd);
    return err ? err : kErrorAccessDenied;
  }

  // The share mode. An exclusive opener on a descriptor that cannot be
  // written (a read-only file) can only hold a read lock, which still keeps
  // exclusive openers out.
  short type = (share == FileShare::Exclusive && writable) ? F_WRLCK : F_RDLCK;
  // If A holds the file shared (a read lock) and B opens it exclusively on a writable descriptor,
  // B's write lock conflicts, and B gets a sharing violation.
  if (OfdLock(fd, F_OFD_SETLK, type, kShareLockOffset, 1) != 0) {
    int err = errno;
    ::close(fd);
    return IsLockConflict(err) ? kErrorSharingViolation
                               : WinErrorFromErrno(err);
  }
  // The members are set only after the lock succeeds, so a failed open leaves them as Close left
  // them.
  fd_ = fd;
  writable_ = writable;
  path_ = path;
  access_ = access;
  share_ = share;
  return 0;
}

int File::Open(const std::string& path, FileAccess access, FileShare share) {
  return OpenFd(path, access, share, false);
}

int File::Create(const std::string& path, FileShare share) {
  // O_CREAT without O_TRUNC: the file is emptied only after the share lock is granted, so a file
  // held exclusively elsewhere is not wiped.
  int err = OpenFd(path, FileAccess::ReadWrite, share, true);
  if (err) return err;
  if (!writable_) {
    Close();
    return kErrorAccessDenied;
  }
  if (ftruncate(fd_, 0) != 0) {
    err = LastError();
    Close();
    return err;
  }
  return 0;
}

void File::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  // A closed File never counts as writable.
  writable_ = false;
}

int File::ReadAt(uint64_t offset, void* data, size_t size,
                 size_t* done) const {
  *done = 0;
  if (fd_ < 0) return kErrorInvalidHandle;
  // The offset must fit in off_t.
  if (offset > static_cast<uint64_t>(INT64_MAX)) return kErrorInvalidParameter;
  auto* out = static_cast<char*>(data);
  // Stops at end of file without an error. From a 100-byte file, ReadAt(90, buf, 20) sets *done to
  // 10 and returns 0.
  while (*done < size) {
    ssize_t n = pread(fd_, out + *done, size - *done,
                      static_cast<off_t>(offset + *done));
    if (n < 0) {
      if (errno == EINTR) continue;
      // Any read error other than an interrupt is reported as a disk read error.
      return kErrorDiskRead;
    }
    if (n == 0) break;
    *done += static_cast<size_t>(n);
  }
  return 0;
}

int File::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (fd_ < 0) return kErrorInvalidHandle;
  // A Read handle may hold a read/write descriptor for locking, so writes are refused by access
  // mode as well.
  if (access_ != FileAccess::ReadWrite || !writable_) return kErrorAccessDenied;
  if (offset > static_cast<uint64_t>(INT64_MAX)) return kErrorInvalidParameter;
  const auto* in = static_cast<const char*>(data);
  size_t written = 0;
  while (written < size) {
    ssize_t n = pwrite(fd_, in + written, size - written,
                       static_cast<off_t>(offset + written));
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    // A zero-byte write would otherwise loop forever.
    if (n == 0) return kErrorDiskWrite;
    written += static_cast<size_t>(n);
  }
  return 0;
}

int File::Size(uint64_t* size) const {
  *size = 0;
  if (fd_ < 0) return kErrorInvalidHandle;
  struct stat st = {};
  if (fstat(fd_, &st) != 0) return LastError();
  *size = static_cast<uint64_t>(st.st_size);
  return 0;
}

int File::Truncate(uint64_t size) {
  if (fd_ < 0) return kErrorInvalidHandle;
  if (access_ != FileAccess::ReadWrite || !writable_) return kErrorAccessDenied;
  // ftruncate can also extend the file, which then reads as zeros.
  if (ftruncate(fd_, static_cast<off_t>(size)) != 0) return LastError();
  return 0;
}

int File::Flush() {
  if (fd_ < 0) return kErrorInvalidHandle;
  // fdatasync flushes the data and the metadata needed to read it back.
  if (fdatasync(fd_) != 0) return LastError();
  return 0;
}

int File::TryLockRange(uint64_t offset, uint64_t length) {
  if (fd_ < 0) return kErrorInvalidHandle;
  // The range must end at or before the share byte. Writing the check as length > kShareLockOffset
  // - offset avoids overflow in offset + length. From kShareLockOffset - 10, length 10 is accepted
  // and length 11 is refused.
  if (length == 0 || offset >= kShareLockOffset ||
      length > kShareLockOffset - offset) {
    return kErrorInvalidParameter;
  }
  // A write lock needs a descriptor open for writing.
  if (!writable_) return kErrorAccessDenied;
  if (OfdLock(fd_, F_OFD_SETLK, F_WRLCK, offset, length) != 0) {
    int err = errno;
    // A lock held by another handle is a lock violation, not a sharing violation.
    return IsLockConflict(err) ? kErrorLockViolation : WinErrorFromErrno(err);
  }
  return 0;
}

int File::UnlockRange(uint64_t offset, uint64_t length) {
  if (fd_ < 0) return kErrorInvalidHandle;
  if (length == 0 || offset >= kShareLockOffset ||
      length > kShareLockOffset - offset) {
    return kErrorInvalidParameter;
  }
  // Unlocking a range that holds no lock also succeeds.
  if (OfdLock(fd_, F_OFD_SETLK, F_UNLCK, offset, length) != 0) {
    return LastError();
  }
  return 0;
}

int File::TryLockRangeShared(uint64_t offset, uint64_t length) {
  if (fd_ < 0) return kErrorInvalidHandle;
  if (length == 0 || offset >= kShareLockOffset ||
      length > kShareLockOffset - offset) {
    return kErrorInvalidParameter;
  }
  // A read lock needs only read access, so there is no writable check.
  if (OfdLock(fd_, F_OFD_SETLK, F_RDLCK, offset, length) != 0) {
    int err = errno;
    return IsLockConflict(err) ? kErrorLockViolation : WinErrorFromErrno(err);
  }
  return 0;
}

int File::RangeLockedElsewhere(uint64_t offset, uint64_t length,
                               bool* locked) const {
  if (fd_ < 0) return kErrorInvalidHandle;
  // This range may reach one byte further, up to and including the share byte, so OpenElsewhere
  // can probe it.
  if (length == 0 || offset > kShareLockOffset ||
      length > kShareLockOffset + 1 - offset) {
    return kErrorInvalidParameter;
  }
  // Locks of the same open file description never conflict, so the probe
  // reports other handles only.
  struct flock probe = {};
  // Probing as a write lock finds any overlapping lock, read or write, that another handle holds.
  if (OfdLock(fd_, F_OFD_GETLK, F_WRLCK, offset, length, &probe) != 0) {
    return LastError();
  }
  *locked = probe.l_type != F_UNLCK;
  return 0;
}

int File::OpenElsewhere(bool* open) const {
  // Every open File holds a lock on the share byte, so a lock found here means another File has
  // the file open.
  return RangeLockedElsewhere(kShareLockOffset, 1, open);
}

int File::ModificationDate(int* year, int* month, int* day) const {
  if (fd_ < 0) return kErrorInvalidHandle;
  struct stat st = {};
  if (fstat(fd_, &st) != 0) return LastError();
  return DateOf(st, year, month, day);
}

int ReplaceFileByRename(const std::string& source, const std::string& target) {
  struct stat old = {};
  // The new file takes the target's permission bits before the rename, so the replacement keeps
  // them.
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // Best effort: a file of another owner keeps its mode where we may set it.
    if (chmod(source.c_str(), old.st_mode & 07777) != 0 && errno != EPERM) return LastError();
  }
  // rename replaces the target in one step, provided both paths are on the same file system.
  if (rename(source.c_str(), target.c_str()) != 0) return LastError();
  const size_t slash = target.find_last_of('/');
  // "a/b" gives the folder "a/", "b" gives ".", and "/x" gives "/".
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    // The rename is done; a folder that cannot be synced (some network file
    // systems) keeps it all the same.
    (void)fsync(dir);
    ::close(dir);
  }
  return 0;
}

std::string NotARegularFile(const std::string& path) {
  struct stat st = {};
  // Empty text means the path is a regular file or cannot be examined.
  if (stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  return S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
}

int DeleteFileChecked(const std::string& path) {
  // The file is opened first so that the share byte can be checked before unlinking.
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  bool writable = fd >= 0;
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return PathError(path);
  struct stat st = {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kErrorAccessDenied;
  }
  int result = 0;
  // A read-only descriptor cannot take a write lock, so it only probes for other openers.
  if (writable) {
    // Hold the share range exclusively while unlinking, so nobody opens the
    // file in between.
    if (OfdLock(fd, F_OFD_SETLK, F_WRLCK, kShareLockOffset, 1) != 0) {
      result = IsLockConflict(errno) ? kErrorSharingViolation : LastError();
    }
  } else {
    struct flock probe = {};
    if (OfdLock(fd, F_OFD_GETLK, F_WRLCK, kShareLockOffset, 1, &probe) != 0) {
      result = LastError();
    } else if (probe.l_type != F_UNLCK) {
      result = kErrorSharingViolation;
    }
  }
  // The descriptor is closed after the unlink, so the exclusive share lock is held throughout.
  if (result == 0 && unlink(path.c_str()) != 0) result = LastError();
  ::close(fd);
  return result;
}

bool FileExists(const std::string& path) {
  struct stat st = {};
  // Directories and paths that cannot be examined give false.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int FileModificationDate(const std::string& path, int* year, int* month,
                         int* day) {
  struct stat st = {};
  // A missing file and a missing folder give different codes, as in OpenFd.
  if (stat(path.c_str(), &st) != 0) return PathError(path);
  return DateOf(st, year, month, day);
}

}  // namespace platform
