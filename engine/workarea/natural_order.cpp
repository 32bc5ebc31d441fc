/*
 * Walks record numbers 1 to the count, asking for the count on every step so that newly appended
 * records are reached; position 0 means off either end.
 */
#include "engine/workarea/natural_order.h"

namespace engine {

uint32_t NaturalOrder::First() {
  position_ = record_count_() >= 1 ? 1 : 0;
  return position_;
}

uint32_t NaturalOrder::Last() {
  position_ = record_count_();
  return position_;
}

uint32_t NaturalOrder::Next() {
  uint32_t count = record_count_();
  if (position_ == 0 || position_ >= count) {
    position_ = 0;
    return 0;
  }
  return ++position_;
}

uint32_t NaturalOrder::Prior() {
  uint32_t count = record_count_();
  // Past the count, for example position 6 with 5 records, Prior yields 5.
  if (position_ > count) {  // from end of file: the last record
    position_ = count;
    return position_;
  }
  if (position_ <= 1) {
    position_ = 0;
    return 0;
  }
  return --position_;
}

}  // namespace engine
