/*
 * Holds one block of consecutive records. Plan picks a span when the record asked for follows or
 * precedes the last one. The caller fills Room and reports the bytes read through Keep. Take then
 * copies records out until Drop or Room clears the block.
 */
#include "engine/dbf/record_read_ahead.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

void RecordReadAhead::Enable(bool on, size_t record_length) {
  enabled_ = on && record_length > 0;
  record_length_ = record_length;
  last_asked_ = 0;
  Drop();
  if (!enabled_) block_ = {};
}

bool RecordReadAhead::Take(uint32_t recno, uint8_t* out) {
  if (count_ == 0 || recno < first_ || recno - first_ >= count_) return false;
  last_asked_ = recno;
  std::memcpy(out, block_.data() + static_cast<size_t>(recno - first_) * record_length_,
              record_length_);
  return true;
}

RecordReadAhead::Span RecordReadAhead::Plan(uint32_t recno) {
  const uint32_t previous = last_asked_;
  last_asked_ = recno;
  if (!enabled_ || recno == 0 || previous == 0) return {};
  const auto per_block =
      static_cast<uint32_t>(std::max<size_t>(1, kBlockBytes / record_length_));
  if (recno == previous + 1) {
    // This keeps the last record of the span within uint32_t: for recno 4294967295, room is 1.
    const uint32_t room = std::numeric_limits<uint32_t>::max() - recno + 1;
    return {recno, std::min(per_block, room)};
  }
  if (recno + 1 == previous) {
    // Taking the minimum with recno keeps the first record at 1 or above: recno 3 with 100 per
    // block gives records 1 to 3.
    const uint32_t count = std::min(per_block, recno);
    return {recno - count + 1, count};
  }
  return {};
}

uint8_t* RecordReadAhead::Room(uint32_t count) {
  Drop();
  block_.resize(static_cast<size_t>(count) * record_length_);
  return block_.data();
}

void RecordReadAhead::Keep(uint32_t first, size_t bytes) {
  first_ = first;
  count_ = static_cast<uint32_t>(std::min(bytes, block_.size()) / record_length_);
}

}  // namespace engine
