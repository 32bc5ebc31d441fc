/*
 * Keeps a data source's state in step with its data set and passes the set's events on to the
 * attached data links and to the OnStateChange, OnDataChange and OnUpdateData handlers. SetDataSet
 * and SetEnabled recompute the state through SyncState, and ApplyState notifies only on a real
 * change. Each loop over links walks a copy of the list and checks HasLink before each call, so a
 * link removed by an earlier callback is skipped. Handlers are copied before being called, so a
 * handler may reassign itself.
 */
#include "platform/db/data_source.h"

#include <algorithm>

#include "platform/db/data_link.h"
#include "platform/db/data_set.h"

TDataSource::TDataSource(TDataSet* dataSet) { SetDataSet(dataSet); }

TDataSource::~TDataSource() {
  // The list is emptied before each link hears SourceGone, so HasLink is false for all of them
  // during those calls.
  const std::vector<TDataLink*> links = links_;
  links_.clear();
  for (TDataLink* link : links) link->SourceGone();
  if (dataSet_ != nullptr) dataSet_->DetachSource(this);
  dataSet_ = nullptr;
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_ != nullptr) dataSet_->DetachSource(this);
  dataSet_ = dataSet;
  if (dataSet_ != nullptr) dataSet_->AttachSource(this);
  if (dataSet_ != nullptr && dataSet_->ControlsDisabled()) {
    // Nothing of a data set with disabled controls is shown: the source
    // catches up when they are enabled.
    ApplyState(dsInactive, true);
  } else {
    SyncState(true);
  }
}

void TDataSource::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Enabling while the data set's controls are disabled changes nothing yet; disabling always
  // drops the source to dsInactive at once.
  if (!enabled || dataSet_ == nullptr || !dataSet_->ControlsDisabled()) {
    SyncState(true);
  }
}

void TDataSource::SyncState(bool announceActivation) {
  const TDataSetState target =
      enabled_ && dataSet_ != nullptr ? dataSet_->State() : dsInactive;
  ApplyState(target, announceActivation);
}

void TDataSource::ApplyState(TDataSetState target, bool announceActivation) {
  if (target == state_) return;
  const TDataSetState prior = state_;
  state_ = target;
  const std::vector<TDataLink*> links = links_;
  for (TDataLink* link : links) {
    if (HasLink(link)) link->StateChanged();
  }
  if (OnStateChange) {
    const auto handler = OnStateChange;
    handler();
  }
  // OnDataChange with nullptr runs only on the step from dsInactive to an active state, such as
  // dsInactive to dsBrowse, and not on dsBrowse to dsEdit.
  if (announceActivation && prior == dsInactive && target != dsInactive &&
      OnDataChange) {
    const auto handler = OnDataChange;
    handler(nullptr);
  }
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int info) {
  if (event == deUpdateState) {
    SyncState(true);
    return;
  }
  // An inactive source passes on no event except the state update handled above.
  if (state_ == dsInactive) return;
  const std::vector<TDataLink*> links = links_;
  for (TDataLink* link : links) {
    if (HasLink(link)) link->DataEvent(event, field, info);
  }
  switch (event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
      if (OnDataChange) {
        const auto handler = OnDataChange;
        handler(event == deFieldChange ? field : nullptr);
      }
      break;
    case deUpdateRecord:
      if (OnUpdateData) {
        const auto handler = OnUpdateData;
        handler();
      }
      break;
    case deLayoutChange:
    case deUpdateState:
    case deCheckBrowseMode:
      break;
  }
}

void TDataSource::DataSetGone() {
  dataSet_ = nullptr;
  ApplyState(dsInactive, true);
}

void TDataSource::AddLink(TDataLink* link) {
  if (!HasLink(link)) links_.push_back(link);
  // A link that is already present is not added twice, but the data set is still asked to update
  // its buffer count.
  if (dataSet_ != nullptr) dataSet_->UpdateBufferCount(link);
}

void TDataSource::RemoveLink(TDataLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
  // Passes nullptr because the removed link no longer takes part.
  if (dataSet_ != nullptr) dataSet_->UpdateBufferCount(nullptr);
}

bool TDataSource::HasLink(const TDataLink* link) const {
  return std::find(links_.begin(), links_.end(), link) != links_.end();
}
