/*
 * Moves one position over the stream's text. Reads copy out and stop at the text's end. Writes
 * copy in and grow the text, in write mode only. Seeks clamp the position within the text.
 */
#include "engine/dbf/memo_stream.h"

#include <algorithm>
#include <cstring>

namespace engine {

size_t MemoStream::Read(void* out, size_t size) {
  size_t n = position_ < data_.size() ? std::min(size, data_.size() - position_) : 0;
  if (n) std::memcpy(out, data_.data() + position_, n);
  position_ += n;
  return n;
}

size_t MemoStream::Write(const void* in, size_t size) {
  if (mode_ != BlobMode::Write) return 0;
  // The position never passes the text's end. Growing first keeps the copy inside the string; a
  // write over the middle overwrites without growing.
  if (position_ + size > data_.size()) data_.resize(position_ + size);
  if (size) std::memcpy(data_.data() + position_, in, size);
  position_ += size;
  // A zero-size write leaves written_ as it was, so it stays false until at least one byte is
  // written.
  written_ = written_ || size > 0;
  return size;
}

size_t MemoStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  if (origin == SeekOrigin::Current) base = static_cast<int64_t>(position_);
  if (origin == SeekOrigin::End) base = static_cast<int64_t>(data_.size());
  int64_t target = base + offset;
  if (target < 0) target = 0;
  if (target > static_cast<int64_t>(data_.size())) target = static_cast<int64_t>(data_.size());
  position_ = static_cast<size_t>(target);
  return position_;
}

}  // namespace engine
