/*
 * Implements the in-memory index file. Reads copy out what lies inside the vector, and writes grow
 * it as needed.
 */
#include "engine/index/index_io.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::size_t MemoryIndexIo::ReadAt(std::uint64_t offset,
                                  std::span<std::uint8_t> out) {
  // A read at or past the end returns 0, and one that crosses the end is shortened: 1024 bytes at
  // 2560 of a 3072-byte file gives 512.
  if (offset >= bytes_.size()) return 0;
  std::size_t n = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
  std::memcpy(out.data(), bytes_.data() + offset, n);
  return n;
}

void MemoryIndexIo::WriteAt(std::uint64_t offset,
                            std::span<const std::uint8_t> data) {
  // A write past the end grows the vector, and any gap is filled with zeros.
  if (offset + data.size() > bytes_.size()) bytes_.resize(offset + data.size());
  std::memcpy(bytes_.data() + offset, data.data(), data.size());
}

}  // namespace engine
