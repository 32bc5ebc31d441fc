/*
 * Serves reads of one file from a single window. A hit is copied from window_, a forward read
 * refills the window starting at its own offset, and any other read goes to the file directly.
 * next_ records where each read ended, so the next call can tell whether it goes forward.
 */
#include "engine/dbf/byte_read_ahead.h"

#include <algorithm>
#include <cstring>

namespace engine {

void ByteReadAhead::Enable(bool on) {
  enabled_ = on;
  next_ = 0;
  Drop();
  if (!on) window_ = {};
}

int ByteReadAhead::ReadAt(const platform::File& file, uint64_t offset, void* data,
                          size_t size, size_t* done) {
  if (!enabled_) return file.ReadAt(offset, data, size, done);
  if (held_ > 0 && offset >= start_ && offset - start_ <= held_) {
    const size_t skip = static_cast<size_t>(offset - start_);
    const size_t available = held_ - skip;
    // A read that runs past the window is served short only when the window already reaches the
    // end of the file, which matches what File::ReadAt would return.
    if (size <= available || at_end_) {
      const size_t n = std::min(size, available);
      std::memcpy(data, window_.data() + skip, n);
      *done = n;
      next_ = offset + n;
      return 0;
    }
  }
  const bool forward = offset >= next_ && offset - next_ < kWindowBytes;
  next_ = offset + size;
  if (!forward || size >= kWindowBytes) return file.ReadAt(offset, data, size, done);
  window_.resize(kWindowBytes);
  size_t got = 0;
  if (file.ReadAt(offset, window_.data(), window_.size(), &got) != 0) {
    Drop();
    return file.ReadAt(offset, data, size, done);  // reports the error itself
  }
  start_ = offset;
  held_ = got;
  at_end_ = got < window_.size();
  const size_t n = std::min(size, got);
  std::memcpy(data, window_.data(), n);
  *done = n;
  return 0;
}

}  // namespace engine
