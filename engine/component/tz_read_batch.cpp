/*
 * Holds the table's read bracket from construction, reopens it every kStepsPerBreath steps in
 * Breathe, and lets the destructor close any bracket Release left open.
 */
#include "engine/component/tz_read_batch.h"

#include "engine/component/tz_c_dataset.h"
#include "engine/workarea/table_sharing.h"
#include "engine/workarea/work_area.h"

TTzReadBatch::TTzReadBatch(TTzCDataSet& table) : table_(table), area_(table.OpenReadBatch()) {}

TTzReadBatch::~TTzReadBatch() {
  if (area_) area_->sharing().CloseReadBracketQuietly(*area_);
}

void TTzReadBatch::Breathe() {
  if (++steps_ < kStepsPerBreath) return;
  steps_ = 0;
  Release();
  area_ = table_.OpenReadBatch();
}

void TTzReadBatch::Release() {
  if (!area_) return;
  engine::WorkArea& area = *area_;
  // Cleared before closing, so a close that throws leaves nothing for the destructor to close
  // again.
  area_ = nullptr;
  area.sharing().CloseReadBracket(area);
}
