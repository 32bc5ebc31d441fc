// The edit cycle (Edit, Insert, Append, Post, Cancel, Delete), field values
// and calculated fields.

#include <algorithm>

#include "base/scope_guard.h"
#include "platform/db/data_set.h"

// --- Leaving and entering edit states -----------------------------------------

void TDataSet::CheckBrowseMode() {
  CheckActive();
  if (state_ == dsCalcFields) {
    DatabaseError("Cannot perform this operation while calculating fields");
  }
  DataEvent(deCheckBrowseMode);
  if (state_ == dsEdit || state_ == dsInsert) {
    UpdateRecord();
    if (modified_) {
      Post();
    } else {
      Cancel();
    }
  }
}

void TDataSet::UpdateRecord() {
  CheckActive();
  CheckEditing();
  DataEvent(deUpdateRecord);
}

void TDataSet::Edit() {
  if (state_ == dsEdit || state_ == dsInsert) return;
  CheckActive();
  if (recordCount_ == 0) {
    Append();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  Run(BeforeEdit);
  CursorPosChanged();
  UpdateCursorPos();
  InternalEdit();
  // InternalEdit may have read the record again.
  CalculateFields(activeRecord_);
  SetState(dsEdit);
  modified_ = false;
  DataEvent(deRecordChange);
  Run(AfterEdit);
}

void TDataSet::InitNewRecord(int slot, TBookmarkFlag flag) {
  RecordSlot& target = slots_[static_cast<std::size_t>(slot)];
  InternalInitRecord(target.data.get());
  SetBookmarkFlag(target.data.get(), flag);
  CalculateFields(slot);
}

void TDataSet::Insert() {
  CheckBrowseMode();
  CheckCanModify();
  Run(BeforeInsert);
  DoBeforeScroll();
  UpdateCursorPos();
  insertReturn_ = GetBookmark();
  // Room for the new record at the active row; the records from there move
  // down a row, and a full window drops its last one.
  const int row = recordCount_ == 0 ? 0 : activeRecord_;
  std::rotate(slots_.begin() + row, slots_.end() - 1, slots_.end());
  if (recordCount_ < bufferCount_) ++recordCount_;
  activeRecord_ = row;
  if (currentRecord_ >= row) {
    ++currentRecord_;
    if (currentRecord_ >= recordCount_) currentRecord_ = -1;
  }
  InitNewRecord(row, bfInserted);
  appending_ = false;
  bof_ = eof_ = false;
  FinishNewRecord();
}

void TDataSet::Append() {
  CheckBrowseMode();
  CheckCanModify();
  Run(BeforeInsert);
  DoBeforeScroll();
  insertReturn_.clear();
  ClearBuffers();
  ScopeGuard emptyOnFailure([&] {
    ClearBuffers();
    bof_ = eof_ = true;
    DataEvent(deDataSetChange);
  });
  InternalLast();
  // The new record is row 0 and the cursor, after the last record, counts
  // as standing on it: the records before it are read backward from there.
  recordCount_ = 1;
  activeRecord_ = 0;
  currentRecord_ = 0;
  InitNewRecord(0, bfEOF);
  GetPriorRecords();
  emptyOnFailure.Dismiss();
  appending_ = true;
  bof_ = false;
  eof_ = true;
  FinishNewRecord();
}

// The common end of Insert and Append, with the new record in the window.
void TDataSet::FinishNewRecord() {
  const bool append = appending_;
  ScopeGuard dropOnFailure([this] { DropNewRecord(); });
  InternalInsert();
  state_ = dsInsert;
  appending_ = append;
  DataEvent(deUpdateState);
  Run(OnNewRecord);
  dropOnFailure.Dismiss();
  modified_ = false;
  DataEvent(deDataSetChange);
  Run(AfterInsert);
  DoAfterScroll();
}

// Takes the new record out of the window again and goes back to the record
// that was current before Insert (the last one after Append), on the same
// row.
void TDataSet::DropNewRecord() {
  const int row = activeRecord_;
  std::rotate(slots_.begin() + row, slots_.begin() + row + 1, slots_.end());
  --recordCount_;
  CursorPosChanged();
  SetState(dsBrowse);
  TBookmark back;
  back.swap(insertReturn_);
  activeRecord_ = std::max(0, std::min(row, recordCount_ - 1));
  if (!back.empty()) {
    // A full window may have dropped that record when the new one came in.
    InternalGotoBookmark(back);
    CursorPosChanged();
  } else if (recordCount_ > 0) {
    UpdateCursorPos();
  } else {
    InternalLast();
    CursorPosChanged();
  }
  ReadWindow(0, row);
}

void TDataSet::Post() {
  UpdateRecord();
  Run(BeforePost);
  // Nothing moves the cursor in edit state, so this normally does nothing; a
  // forced re-positioning could make a derived class read the record again
  // over the pending edits.
  if (state_ == dsEdit) UpdateCursorPos();
  InternalPost();
  CursorPosChanged();
  insertReturn_.clear();
  SetState(dsBrowse);
  Resync();
  Run(AfterPost);
}

void TDataSet::Cancel() {
  if (state_ != dsEdit && state_ != dsInsert) return;
  DataEvent(deCheckBrowseMode);
  const bool wasInsert = state_ == dsInsert;
  Run(BeforeCancel);
  if (wasInsert) DoBeforeScroll();
  InternalCancel();
  if (wasInsert) {
    DropNewRecord();
  } else {
    SetState(dsBrowse);
    CursorPosChanged();
    UpdateCursorPos();
    Resync();
  }
  Run(AfterCancel);
  if (wasInsert) DoAfterScroll();
}

void TDataSet::Delete() {
  CheckActive();
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  if (recordCount_ == 0) {
    DatabaseError("Cannot perform this operation on an empty dataset");
  }
  DataEvent(deCheckBrowseMode);
  CheckCanModify();
  Run(BeforeDelete);
  DoBeforeScroll();
  CursorPosChanged();
  UpdateCursorPos();
  InternalDelete();
  CursorPosChanged();
  SetState(dsBrowse);
  Resync();
  Run(AfterDelete);
  DoAfterScroll();
}

// --- Field values -------------------------------------------------------------

TDataSet::RecordSlot* TDataSet::CurrentSlot() {
  if (state_ == dsInactive) return nullptr;
  if (state_ == dsCalcFields) return calcSlot_;
  if (recordCount_ == 0) return nullptr;
  return &slots_[static_cast<std::size_t>(activeRecord_)];
}

TFieldValue TDataSet::ValueOf(const TField& field, RecordSlot* slot) {
  if (slot == nullptr || field.dataSet_ != this) return {};
  if (field.fieldKind_ == fkCalculated) {
    const auto index = static_cast<std::size_t>(field.calcSlot_);
    return index < slot->calc.size() ? slot->calc[index] : TFieldValue();
  }
  TFieldValue value;
  if (!GetFieldData(field, slot->data.get(), value)) return {};
  return value;
}

TFieldValue TDataSet::FieldValue(const TField& field) {
  return ValueOf(field, CurrentSlot());
}

TFieldValue TDataSet::ValueAt(int bufferIndex, const TField& field) {
  return ValueOf(field, &slots_[static_cast<std::size_t>(bufferIndex)]);
}

void TDataSet::SetFieldValue(TField& field, const TFieldValue& value) {
  if (field.fieldKind_ == fkCalculated) {
    if (state_ != dsCalcFields || calcSlot_ == nullptr) {
      DatabaseError("Calculated field '" + field.FieldName() +
                    "' can only be set while calculating fields");
    }
    const auto index = static_cast<std::size_t>(field.calcSlot_);
    if (index < calcSlot_->calc.size()) calcSlot_->calc[index] = value;
    return;
  }
  if (state_ == dsCalcFields) {
    DatabaseError("Field '" + field.FieldName() + "' cannot be modified");
  }
  CheckActive();
  CheckEditing();
  if (field.ReadOnly()) {
    DatabaseError("Field '" + field.FieldName() + "' cannot be modified");
  }
  SetFieldData(field, slots_[static_cast<std::size_t>(activeRecord_)].data.get(),
               value);
  modified_ = true;
  CalculateFields(activeRecord_);
  DataEvent(deFieldChange, &field);
}

// --- Calculated fields -----------------------------------------------------------

void TDataSet::CalculateFields(int slot) {
  if (calculatedCount_ == 0) return;
  RecordSlot& target = slots_[static_cast<std::size_t>(slot)];
  std::fill(target.calc.begin(), target.calc.end(), TFieldValue());
  if (!OnCalcFields) return;
  const TDataSetState savedState = state_;
  RecordSlot* const savedSlot = calcSlot_;
  state_ = dsCalcFields;
  calcSlot_ = &target;
  ScopeGuard restoreState([&] {
    state_ = savedState;
    calcSlot_ = savedSlot;
  });
  OnCalcFields(*this);
  restoreState.Release();
}
