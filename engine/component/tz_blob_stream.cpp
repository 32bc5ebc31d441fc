/*
 * Keeps one memo's text in memory for reading or writing. Read, Write and Seek share a single
 * position, which always stays between 0 and the text's size. Written text is stored into the
 * field once, by the first Close or else by the destructor, which swallows errors from storing it.
 */
#include "engine/component/tz_blob_stream.h"

#include <algorithm>
#include <cstring>

#include "engine/component/tz_text.h"
#include "platform/db/field.h"

TTzBlobStream::TTzBlobStream(TField& field, TBlobStreamMode mode,
                             std::string text)
    : field_(field), mode_(mode), data_(std::move(text)) {
  // Write mode starts from empty text, so a write stream replaces the memo instead of adding to
  // it.
  if (mode_ == bmWrite) data_.clear();
}

TTzBlobStream::~TTzBlobStream() {
  try {
    Close();
  } catch (...) {
    // Reported only to a caller of Close.
  }
}

std::size_t TTzBlobStream::Read(void* buffer, std::size_t count) {
  // The position never exceeds the size, so this subtraction cannot wrap; at the end n is 0 and
  // nothing is copied.
  const std::size_t n = std::min(count, data_.size() - position_);
  if (n > 0) std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

std::size_t TTzBlobStream::Write(const void* buffer, std::size_t count) {
  // Read mode and a closed stream take nothing, so text written after Close is never stored.
  if (mode_ != bmWrite || closed_ || count == 0) return 0;
  // Writing past the end grows the text; writing inside it overwrites bytes in place.
  if (position_ + count > data_.size()) data_.resize(position_ + count);
  std::memcpy(data_.data() + position_, buffer, count);
  position_ += count;
  written_ = true;
  return count;
}

std::size_t TTzBlobStream::Seek(std::int64_t offset, TTzSeekOrigin origin) {
  // The base is 0 for soBeginning, the position for soCurrent and the size for soEnd. For example,
  // with size 10 and soCurrent at 4, offset -6 gives 0, offset 7 gives 10 and offset 3 gives 7.
  std::int64_t base = 0;
  if (origin == soCurrent) base = static_cast<std::int64_t>(position_);
  if (origin == soEnd) base = static_cast<std::int64_t>(data_.size());
  const auto size = static_cast<std::int64_t>(data_.size());
  // Compared before adding, so that no offset can overflow.
  if (offset < -base) {
    position_ = 0;
  } else if (offset > size - base) {
    position_ = data_.size();
  } else {
    position_ = static_cast<std::size_t>(base + offset);
  }
  return position_;
}

void TTzBlobStream::Close() {
  if (closed_) return;
  // closed_ is set before storing, so a store that throws is not tried again by the destructor.
  closed_ = true;
  // The field stores the text as a new memo (nothing written: no memo).
  if (mode_ == bmWrite) field_.SetAsString(tz::FromEngineText(data_));
}
