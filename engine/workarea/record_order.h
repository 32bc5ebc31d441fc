// The order in which a work area moves through its records.
//
// Movement (GoTop, GoBottom, SKIP) asks the area's RecordOrder for record
// numbers and adds the rest itself: skipping hidden deleted records and
// records outside the filter, and the while-condition scope. Natural order
// (record numbers 1 to RecCount) is NaturalOrder; the production index puts
// its tag order in place with WorkArea::SetOrder and takes it away again
// (SetOrder(nullptr) returns to natural order).
//
// An order keeps its own position. Every call returns a record number of the
// table, or 0 when the step runs past the end (Next, Last on an empty order)
// or the beginning (Prior, First on an empty order); after a 0 the position is
// undefined until the next First, Last or SyncTo. The work area calls SyncTo
// whenever the current record was chosen by other means (GO n, a write, a
// seek), so Next and Prior continue from there. After SyncTo(RecCount() + 1)
// (end of file) Prior returns the last record.

#ifndef VELORIN_ENGINE_WORKAREA_RECORD_ORDER_H_
#define VELORIN_ENGINE_WORKAREA_RECORD_ORDER_H_

#include <cstdint>

namespace engine {

class RecordOrder {
 public:
  virtual ~RecordOrder() = default;

  virtual uint32_t First() = 0;
  virtual uint32_t Last() = 0;
  virtual uint32_t Next() = 0;
  virtual uint32_t Prior() = 0;

  // Positions the order on the item of record `recno` (the current record of
  // the area, whose record buffer is loaded when this is called).
  virtual void SyncTo(uint32_t recno) = 0;

  // True for record-number order; an index tag answers false.
  virtual bool IsNatural() const { return false; }
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_RECORD_ORDER_H_
