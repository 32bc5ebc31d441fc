/*
 * Tracks a control's window onto a data source: bufferCount_ rows starting at buffer firstRecord_,
 * read straight from the data set's recordCount_ and activeRecord_. SetDataSource registers the
 * link with its source, StateChanged derives active_ and editing_ from the source's state, and
 * DataEvent routes each event to a virtual hook. Every read passes the stored firstRecord_ through
 * ClampedFirst, so a stale value is corrected when used. The row accessors turn a row into a
 * buffer index and let the data set read the value there.
 */
#include "platform/db/data_link.h"

#include <algorithm>

#include "platform/db/data_set.h"
#include "platform/db/data_source.h"
#include "platform/db/database_error.h"
#include "platform/db/field.h"

TDataLink::~TDataLink() {
  // No virtual calls from here: the derived part is gone.
  if (dataSource_ != nullptr) {
    // The pointer is cleared before RemoveLink, so the link already reads as detached while it is
    // being removed.
    TDataSource* source = dataSource_;
    dataSource_ = nullptr;
    source->RemoveLink(this);
  }
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
  if (dataSource == dataSource_) return;
  if (dataSource_ != nullptr) dataSource_->RemoveLink(this);
  dataSource_ = dataSource;
  if (dataSource_ != nullptr) dataSource_->AddLink(this);
  // The window restarts at buffer 0, and StateChanged fires ActiveChanged or EditingChanged only
  // if those flags actually flip for the new source.
  firstRecord_ = 0;
  StateChanged();
}

TDataSet* TDataLink::DataSet() const {
  return dataSource_ != nullptr ? dataSource_->DataSet() : nullptr;
}

void TDataLink::SetBufferCount(int count) {
  count = std::max(count, 1);
  if (count == bufferCount_) return;
  bufferCount_ = count;
  // The data set is resized first, with this link as requester, so the clamp below sees the new
  // records and this link gets no DataSetChanged.
  if (TDataSet* dataSet = DataSet()) dataSet->UpdateBufferCount(this);
  firstRecord_ = ClampedFirst(firstRecord_);
}

// Keeps the active record visible, then keeps the window inside the buffered records. Example:
// bufferCount_ 3, recordCount_ 10, activeRecord_ 7, first 9: the clamp to 5..7 gives 7, and min(7,
// 10 - 3) keeps 7. With only 2 records, records - bufferCount_ is negative and the result is 0.
int TDataLink::ClampedFirst(int first) const {
  const TDataSet* dataSet = DataSet();
  if (!active_ || dataSet == nullptr || dataSet->recordCount_ <= 0) return 0;
  const int records = dataSet->recordCount_;
  const int active = dataSet->activeRecord_;
  first = std::clamp(first, std::max(0, active - bufferCount_ + 1), active);
  return std::max(0, std::min(first, records - bufferCount_));
}

int TDataLink::RecordCount() const {
  const TDataSet* dataSet = DataSet();
  if (!active_ || dataSet == nullptr) return 0;
  // Example: 4 buffered records with bufferCount_ 6 clamp first to 0 and give 4 rows.
  const int rows = dataSet->recordCount_ - ClampedFirst(firstRecord_);
  return std::clamp(rows, 0, bufferCount_);
}

int TDataLink::ActiveRecord() const {
  const TDataSet* dataSet = DataSet();
  if (!active_ || dataSet == nullptr || dataSet->recordCount_ <= 0) return 0;
  return dataSet->activeRecord_ - ClampedFirst(firstRecord_);
}

int TDataLink::BufferIndex(int row, const TField* field) const {
  const TDataSet* dataSet = DataSet();
  // RecordCount is 0 while inactive, so every row throws then, and the callers never use a null
  // DataSet().
  if (row < 0 || row >= RecordCount()) {
    throw EDatabaseError("Row " + std::to_string(row) +
                         " is outside the records of the data link");
  }
  if (field != nullptr && field->DataSet() != dataSet) {
    throw EDatabaseError("Field '" + field->FieldName() +
                         "' does not belong to the data link's dataset");
  }
  return ClampedFirst(firstRecord_) + row;
}

TFieldValue TDataLink::RowValue(int row, const TField& field) const {
  const int index = BufferIndex(row, &field);
  return DataSet()->ValueAt(index, field);
}

std::string TDataLink::RowText(int row, const TField& field) const {
  return field.FormatValue(RowValue(row, field), true);
}

TBookmark TDataLink::RowBookmark(int row) const {
  const int index = BufferIndex(row, nullptr);
  return DataSet()->BookmarkAt(index);
}

void TDataLink::StateChanged() {
  const TDataSet* dataSet = DataSet();
  const TDataSetState state =
      dataSource_ != nullptr ? dataSource_->State() : dsInactive;
  // A missing source counts as dsInactive. editing_ requires active_, so deactivation also ends
  // editing, with ActiveChanged fired before EditingChanged.
  const bool active = dataSet != nullptr && state != dsInactive;
  if (active != active_) {
    active_ = active;
    firstRecord_ = ClampedFirst(0);
    ActiveChanged();
  }
  const bool editing = active_ && (state == dsEdit || state == dsInsert);
  if (editing != editing_) {
    editing_ = editing;
    EditingChanged();
  }
}

void TDataLink::SourceGone() {
  // The pointer is dropped without calling RemoveLink, and StateChanged then turns the link
  // inactive.
  dataSource_ = nullptr;
  StateChanged();
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int info) {
  // Even deUpdateState is ignored here, so DataEvent never activates a link; only a direct
  // StateChanged call does.
  if (!active_) return;
  switch (event) {
    case deFieldChange:
      RecordChanged(field);
      break;
    case deRecordChange:
      RecordChanged(nullptr);
      break;
    case deDataSetChange:
      firstRecord_ = ClampedFirst(firstRecord_);
      DataSetChanged();
      break;
    case deDataSetScroll: {
      // The data set's window moved `info` rows forward: keep this window on
      // its records where the current one stays visible, and report how far
      // this window moved.
      const int before = firstRecord_;
      // Example: before 2, info 1. If the clamp keeps 1, the reported distance is 1 + 1 - 2 = 0.
      // If the active record forces it up to 2, the window moved one record forward.
      firstRecord_ = ClampedFirst(firstRecord_ - info);
      DataSetScrolled(firstRecord_ + info - before);
      break;
    }
    case deLayoutChange:
      firstRecord_ = ClampedFirst(firstRecord_);
      LayoutChanged();
      break;
    case deUpdateRecord:
      UpdateData();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    case deUpdateState:
      StateChanged();
      break;
  }
}

// Each default below only forwards to its std::function when one is set; an override that still
// wants the callback must call the base.
void TDataLink::ActiveChanged() {
  if (OnActiveChanged) OnActiveChanged();
}

void TDataLink::DataSetChanged() {
  if (OnDataSetChanged) OnDataSetChanged();
}

void TDataLink::DataSetScrolled(int distance) {
  if (OnDataSetScrolled) OnDataSetScrolled(distance);
}

void TDataLink::RecordChanged(TField* field) {
  if (OnRecordChanged) OnRecordChanged(field);
}

void TDataLink::LayoutChanged() {
  if (OnLayoutChanged) OnLayoutChanged();
}

void TDataLink::EditingChanged() {
  if (OnEditingChanged) OnEditingChanged();
}

void TDataLink::UpdateData() {
  if (OnUpdateData) OnUpdateData();
}

void TDataLink::CheckBrowseMode() {
  if (OnCheckBrowseMode) OnCheckBrowseMode();
}
