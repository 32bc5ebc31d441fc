// Reading an open file through a shared memory mapping.
//
// A mapping shows the file's current bytes: what this handle or any other
// process on this machine writes is seen by the next read, with no read call
// in between. That makes reading a record as exact as a read call and much
// cheaper. On a network or cluster file system another machine's writes may
// not reach a mapping, so callers that share a file there do not map it
// (IsOnLocalFileSystem).
//
// The mapping reserves more address space than the file holds, so a growing
// file is rarely mapped again; the size of the file is asked again only when
// a read reaches past the size last seen. Reads are guarded (guarded_copy.h):
// when the file was shortened behind our back, Read says so and the caller
// reads from the file itself.

#ifndef VELORIN_PLATFORM_FILE_MAPPING_H_
#define VELORIN_PLATFORM_FILE_MAPPING_H_

#include <cstddef>
#include <cstdint>

#include "platform/file.h"

namespace platform {

// Whether the open file lies on a file system whose page cache every writer
// shares (not NFS, SMB, FUSE and the like). False when it cannot be told.
bool IsOnLocalFileSystem(const File& file);

class FileMapping {
 public:
  FileMapping() = default;
  ~FileMapping() { Unmap(); }
  FileMapping(FileMapping&& other) noexcept;
  FileMapping& operator=(FileMapping&& other) noexcept;
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  // Maps `file`. False when the system cannot map it; the mapping is then
  // simply not used. Reads name the same file again (its owner may move it).
  bool Map(const File& file);
  void Unmap();
  bool mapped() const { return base_ != nullptr; }

  // Reads as File::ReadAt does (`*done` < `size` only at the end of the
  // file). False when the bytes could not be taken from the mapping (not
  // mapped, the file's size unknown, or shortened during the copy): read
  // them from the file instead.
  bool Read(const File& file, uint64_t offset, void* data, size_t size, size_t* done);

 private:
  // Makes sure the mapping covers the file's current size; false on failure.
  bool Refresh(const File& file);

  uint8_t* base_ = nullptr;
  uint64_t reserved_ = 0;   // bytes of address space mapped
  uint64_t file_size_ = 0;  // the file's size when last asked
};

}  // namespace platform

#endif  // VELORIN_PLATFORM_FILE_MAPPING_H_
