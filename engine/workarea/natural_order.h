// Record-number order: 1, 2, ... RecCount.

#ifndef VELORIN_ENGINE_WORKAREA_NATURAL_ORDER_H_
#define VELORIN_ENGINE_WORKAREA_NATURAL_ORDER_H_

#include <cstdint>
#include <functional>

#include "engine/workarea/record_order.h"

namespace engine {

class NaturalOrder : public RecordOrder {
 public:
  // `record_count` tells the current number of records (the area keeps it
  // current for shared tables).
  explicit NaturalOrder(std::function<uint32_t()> record_count)
      : record_count_(std::move(record_count)) {}

  uint32_t First() override;
  uint32_t Last() override;
  uint32_t Next() override;
  uint32_t Prior() override;
  void SyncTo(uint32_t recno) override { position_ = recno; }
  bool IsNatural() const override { return true; }

 private:
  std::function<uint32_t()> record_count_;
  uint32_t position_ = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_NATURAL_ORDER_H_
