// Table files as the engine needs them: share modes, positioned I/O and
// byte-range locks on one open handle.
//
// This is the only place that calls the operating system for table, memo,
// index and semaphore files. Failures are returned as system error numbers
// (platform/win_error.h), never thrown: the engine wraps them into its own
// messages.
//
// Share modes. Linux has none, so they are emulated with open-file-description
// locks (F_OFD_SETLK) on one byte at kShareLockOffset, far above every lock
// region the engine uses: a shared opener holds a read lock there, an
// exclusive opener a write lock. So an exclusive open fails with 32 (sharing
// violation) while any other handle has the file open, in this process or
// another, and a shared open fails with 32 while an exclusive handle is open.
//
// Byte-range locks (TryLockRange / UnlockRange) are exclusive OFD locks: they
// never wait, belong to the handle (two handles in one process exclude each
// other; closing one handle keeps the other's locks) and vanish when the
// handle is closed or the process ends. Classic POSIX record locks would be
// shared by every handle of the process and dropped by any close, so they are
// never used.
//
// A File is not thread-safe; the engine uses each handle from one thread.

#ifndef VELORIN_PLATFORM_FILE_H_
#define VELORIN_PLATFORM_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class FileAccess { Read, ReadWrite };
enum class FileShare { DenyNone, Exclusive };

// Where the share-mode lock lives (2^62): beyond any offset a table, its lock
// regions or an index can reach.
inline constexpr uint64_t kShareLockOffset = uint64_t{1} << 62;

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing file. Returns 0 or a system error number: 2 missing,
  // 3 bad folder, 5 no permission, 32 share conflict.
  int Open(const std::string& path, FileAccess access, FileShare share);

  // Creates the file, or empties an existing one (only after the share mode
  // has been granted, so a file open elsewhere is never truncated). Always
  // read/write.
  int Create(const std::string& path, FileShare share);

  // Closes the handle; its locks are released. Safe when not open.
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  FileAccess access() const { return access_; }
  FileShare share() const { return share_; }

  // Reads up to `size` bytes at `offset`; `*done` gets the count read, less
  // than `size` only at the end of the file (that is not an error).
  int ReadAt(uint64_t offset, void* data, size_t size, size_t* done) const;

  // Writes all `size` bytes at `offset` (extending the file as needed).
  // A handle opened for reading gives 5.
  int WriteAt(uint64_t offset, const void* data, size_t size);

  int Size(uint64_t* size) const;
  int Truncate(uint64_t size);

  // Forces written data (and the file size) to the disk.
  int Flush();

  // Exclusive lock of [offset, offset + length), length >= 1. Returns 0 when
  // granted, 33 (lock violation) when another handle holds an overlapping
  // lock, else a system error. Never waits.
  int TryLockRange(uint64_t offset, uint64_t length);
  int UnlockRange(uint64_t offset, uint64_t length);
  // A shared lock of the range: any number of handles may hold one at once,
  // and it keeps exclusive locks of other handles out. Same results.
  int TryLockRangeShared(uint64_t offset, uint64_t length);
  // Whether another handle (in any process) holds a lock that overlaps the
  // range; this handle's own locks do not count. 0 or a system error.
  int RangeLockedElsewhere(uint64_t offset, uint64_t length,
                           bool* locked) const;
  // Whether another handle has this file open (it holds the share-mode
  // lock). 0 or a system error.
  int OpenElsewhere(bool* open) const;

  // Whether the descriptor can write and take exclusive locks: false for a
  // file that this user may only read.
  bool writable() const { return writable_; }

  // The modification date of the open file, local time (year, 1-12, 1-31).
  int ModificationDate(int* year, int* month, int* day) const;

 private:
  friend class FileMapping;
  friend bool IsOnLocalFileSystem(const File& file);

  int OpenFd(const std::string& path, FileAccess access, FileShare share,
             bool create);

  int fd_ = -1;
  bool writable_ = false;   // the descriptor itself allows writing
  std::string path_;
  FileAccess access_ = FileAccess::Read;
  FileShare share_ = FileShare::DenyNone;
};

// Deletes a file unless some handle has it open (error 32, like the
// original system, where an open file cannot be deleted). 0 or a system error.
int DeleteFileChecked(const std::string& path);

// Replaces `target` by the complete file `source` in the same folder: gives
// `source` the permissions of `target` (when it exists), renames it over
// `target` and forces the folder entry to disk. 0 or a system error; on an
// error `target` is as it was.
int ReplaceFileByRename(const std::string& source, const std::string& target);

// What keeps `path` from being opened as a file although something is
// there: "is a directory" or "is not a regular file" (a FIFO, a device);
// empty for a regular file or nothing at all.
std::string NotARegularFile(const std::string& path);

// True when `path` names an existing regular file.
bool FileExists(const std::string& path);

// The modification date of the file at `path`, local time. 0 or an error.
int FileModificationDate(const std::string& path, int* year, int* month,
                         int* day);

}  // namespace platform

#endif  // VELORIN_PLATFORM_FILE_H_
