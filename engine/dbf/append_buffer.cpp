#include "engine/dbf/append_buffer.h"

#include <cstring>

namespace engine {

void AppendBuffer::Add(uint64_t offset, const void* data, size_t size) {
  std::memcpy(Extend(offset, size), data, size);
}

uint8_t* AppendBuffer::Extend(uint64_t offset, size_t size) {
  if (bytes_.empty()) {
    start_ = offset;
    bytes_.reserve(kBlockBytes + kBlockBytes / 4);
  }
  const size_t at = bytes_.size();
  bytes_.resize(at + size, 0);
  return bytes_.data() + at;
}

int AppendBuffer::WriteTo(platform::File& file) {
  if (bytes_.empty()) return 0;
  int err = file.WriteAt(start_, bytes_.data(), bytes_.size());
  if (err != 0) {
    // Part of the block may have reached the file before the disk filled.
    file.Truncate(start_);
  }
  bytes_.clear();
  return err;
}

}  // namespace engine
