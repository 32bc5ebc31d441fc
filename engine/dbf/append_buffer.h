// Bytes appended to the end of a file, gathered in memory and written as one
// block, so that a bulk load costs one write call per block instead of one
// (or more) per record.
//
// Only for a file that no other handle can open (a table or memo file held
// exclusively) while its owner does not have to force every write to the
// disk (FlushOnWrite off). The owner decides when the block goes to the file
// and must write it before anything reads those bytes back: the file itself
// knows nothing of them.

#ifndef VELORIN_ENGINE_DBF_APPEND_BUFFER_H_
#define VELORIN_ENGINE_DBF_APPEND_BUFFER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file.h"

namespace engine {

class AppendBuffer {
 public:
  // A block is written once it holds about this many bytes.
  static constexpr size_t kBlockBytes = 256 * 1024;

  bool empty() const { return bytes_.empty(); }
  size_t size() const { return bytes_.size(); }
  // The file offset of the first byte held, and the offset after the last.
  uint64_t start() const { return start_; }
  uint64_t end() const { return start_ + bytes_.size(); }
  bool full() const { return bytes_.size() >= kBlockBytes; }

  // Whether bytes at `offset` would continue the held ones (or start a new
  // block when nothing is held).
  bool Continues(uint64_t offset) const { return empty() || offset == end(); }
  // Whether any held byte lies in [offset, offset + size).
  bool Overlaps(uint64_t offset, uint64_t size) const {
    return !empty() && offset < end() && offset + size > start_;
  }

  // Adds `size` bytes for `offset`, which must continue the held ones.
  void Add(uint64_t offset, const void* data, size_t size);
  // Room for `size` more bytes, zero-filled, at the end of the held ones.
  uint8_t* Extend(uint64_t offset, size_t size);

  // Writes the held bytes with one call and drops them. On failure the file
  // is cut back to where the block began (as it was before it) and the
  // system's error number is returned; the bytes are dropped all the same.
  int WriteTo(platform::File& file);
  // Drops the last `size` bytes held.
  void Shrink(size_t size) {
    bytes_.erase(bytes_.end() - static_cast<std::ptrdiff_t>(std::min(size, bytes_.size())),
                 bytes_.end());
  }
  // Drops what is held without writing it.
  void Clear() { bytes_.clear(); }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t start_ = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_APPEND_BUFFER_H_
