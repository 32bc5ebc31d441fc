#include "platform/file_mapping.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cstring>

#include "platform/guarded_copy.h"

namespace platform {
namespace {

// Address space is reserved in steps of this much beyond the file's size,
// so that appending does not map the file again for every few records.
constexpr uint64_t kReserveStep = uint64_t{64} << 20;

uint64_t ReserveFor(uint64_t size) {
  return (size / kReserveStep + 1) * kReserveStep;
}

// File systems whose files other machines may change (their writes do not
// pass through this machine's page cache), or whose mappings are not kept
// coherent with reads and writes.
bool IsSharedOverNetwork(unsigned long type) {
  switch (type) {
    case 0x6969:       // NFS
    case 0x517B:       // SMB
    case 0xFF534D42:   // CIFS
    case 0xFE534D42:   // SMB2
    case 0x73757245:   // Coda
    case 0x5346414F:   // AFS
    case 0x65735546:   // FUSE (sshfs and others)
    case 0x01021997:   // 9P
    case 0x00C36400:   // Ceph
    case 0x7461636F:   // OCFS2
    case 0x01161970:   // GFS2
    case 0x0BD00BD0:   // Lustre
    case 0x47504653:   // GPFS
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsOnLocalFileSystem(const File& file) {
  if (!file.IsOpen()) return false;
  struct statfs info = {};
  if (fstatfs(file.fd_, &info) != 0) return false;
  return !IsSharedOverNetwork(static_cast<unsigned long>(info.f_type));
}

FileMapping::FileMapping(FileMapping&& other) noexcept
    : base_(other.base_), reserved_(other.reserved_), file_size_(other.file_size_) {
  other.base_ = nullptr;
  other.reserved_ = 0;
  other.file_size_ = 0;
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
  if (this != &other) {
    Unmap();
    base_ = other.base_;
    reserved_ = other.reserved_;
    file_size_ = other.file_size_;
    other.base_ = nullptr;
    other.reserved_ = 0;
    other.file_size_ = 0;
  }
  return *this;
}

bool FileMapping::Map(const File& file) {
  Unmap();
  if (!file.IsOpen()) return false;
  if (!Refresh(file)) {
    Unmap();
    return false;
  }
  return true;
}

void FileMapping::Unmap() {
  if (base_) munmap(base_, static_cast<size_t>(reserved_));
  base_ = nullptr;
  reserved_ = 0;
  file_size_ = 0;
}

bool FileMapping::Refresh(const File& file) {
  struct stat st = {};
  if (fstat(file.fd_, &st) != 0 || st.st_size < 0) return false;
  file_size_ = static_cast<uint64_t>(st.st_size);
  if (base_ && file_size_ <= reserved_) return true;
  const uint64_t reserve = ReserveFor(file_size_);
  if (reserve > SIZE_MAX) return false;
  void* at = mmap(nullptr, static_cast<size_t>(reserve), PROT_READ, MAP_SHARED, file.fd_, 0);
  if (at == MAP_FAILED) return false;
  if (base_) munmap(base_, static_cast<size_t>(reserved_));
  base_ = static_cast<uint8_t*>(at);
  reserved_ = reserve;
  return true;
}

bool FileMapping::Read(const File& file, uint64_t offset, void* data, size_t size, size_t* done) {
  *done = 0;
  if (!base_) return false;
  if (offset + size > file_size_ || offset + size < offset) {
    if (!Refresh(file)) return false;
  }
  if (offset >= file_size_) return true;
  const size_t available = static_cast<size_t>(std::min<uint64_t>(size, file_size_ - offset));
  if (!GuardedCopy(data, base_ + offset, available)) {
    // Shortened behind our back: learn the new size before the next read.
    Refresh(file);
    return false;
  }
  *done = available;
  return true;
}

}  // namespace platform
