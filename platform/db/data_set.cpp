// Opening and closing, state, fields, controls and the sources and links
// that follow the data set.

#include "platform/db/data_set.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"
#include "base/scope_guard.h"
#include "platform/db/data_link.h"
#include "platform/db/data_source.h"
#include "platform/db/database_error.h"
#include "platform/db/typed_fields.h"

TDataSet::TDataSet(std::string name) : name_(std::move(name)) {}

TDataSet::~TDataSet() {
  // The derived part is gone: the cursor cannot be closed from here any more
  // (derived classes close in their own destructor). Only let the sources
  // know that this data set no longer exists.
  state_ = dsInactive;
  // The list is copied and emptied before DataSetGone, so HasSource already reports every source
  // gone while they are notified.
  disableCount_ = 0;
  const std::vector<TDataSource*> sources = sources_;
  sources_.clear();
  for (TDataSource* source : sources) source->DataSetGone();
}

// Always throws. A non-empty name prefixes the message as "name: message", so callers such as
// CreateField rely on control never returning from here.
void TDataSet::DatabaseError(const std::string& message) const {
  throw EDatabaseError(name_.empty() ? message : name_ + ": " + message);
}

void TDataSet::CheckActive() const {
  if (state_ == dsInactive) {
    DatabaseError("Cannot perform this operation on a closed dataset");
  }
}

void TDataSet::CheckInactive() const {
  if (state_ != dsInactive) {
    DatabaseError("Cannot perform this operation on an open dataset");
  }
}

// --- Opening and closing ----------------------------------------------------

void TDataSet::SetActive(bool active) {
  if (active) {
    Open();
  } else {
    Close();
  }
}

void TDataSet::Open() {
  // Opening an open data set does nothing; an exception from BeforeOpen leaves it closed, since no
  // guard exists yet.
  if (state_ != dsInactive) return;
  Run(BeforeOpen);
  bool cursorOpen = false;
  // Any throw before Dismiss sets dsInactive and frees fields and buffers. The inner guard frees
  // them even if InternalClose throws, and the cursor is closed only if InternalOpen had
  // succeeded.
  ScopeGuard closeOnFailure([&] {
    state_ = dsInactive;
    ScopeGuard release([this] { ReleaseFieldsAndBuffers(); });
    if (cursorOpen) InternalClose();
  });
  fieldDefs_.clear();
  InternalOpen();
  cursorOpen = true;
  CreateFields();
  // GetRecordSize is asked only after CreateFields, and AllocateBuffers follows, because each
  // slot's calc vector is sized by calculatedCount_.
  recordSize_ = GetRecordSize();
  if (recordSize_ < 0) DatabaseError("Invalid record size");
  AllocateBuffers();
  state_ = dsBrowse;
  modified_ = false;
  appending_ = false;
  FillFromFirst();
  closeOnFailure.Dismiss();
  // Links hear the new state only after the guard is dismissed, so a failed open never reaches
  // them. AfterScroll runs only when there is a record to stand on.
  DataEvent(deUpdateState);
  Run(AfterOpen);
  if (!IsEmpty()) Run(AfterScroll);
}

void TDataSet::Close() {
  if (state_ == dsInactive) return;
  // BeforeClose runs while still open; a throw from it aborts the close.
  Run(BeforeClose);
  if (state_ == dsEdit || state_ == dsInsert) {
    // Pending edits are dropped, as on every close; the derived class may
    // release what it held for them.
    InternalCancel();
  }
  // The state goes inactive and links are told before InternalClose, so they deactivate while the
  // buffers still exist.
  state_ = dsInactive;
  modified_ = false;
  appending_ = false;
  insertReturn_.clear();
  DataEvent(deUpdateState);
  // The guard frees fields and buffers if InternalClose throws.
  ScopeGuard release([this] { ReleaseFieldsAndBuffers(); });
  InternalClose();
  release.Release();
  Run(AfterClose);
}

void TDataSet::ReleaseFieldsAndBuffers() {
  FreeBuffers();
  DestroyFields();
  fieldDefs_.clear();
  // Leaves bof_ and eof_ both true, as for an empty data set.
  bof_ = eof_ = true;
}

bool TDataSet::IsEmpty() const {
  return state_ == dsInactive || recordCount_ == 0;
}

bool TDataSet::CanModify() const {
  return state_ != dsInactive && GetCanModify();
}

void TDataSet::CheckCanModify() const {
  // Unlike CanModify, this does not check that the data set is open.
  if (!GetCanModify()) DatabaseError("Cannot modify a read-only dataset");
}

void TDataSet::CheckEditing() const {
  if (state_ != dsEdit && state_ != dsInsert) {
    DatabaseError("Dataset not in edit or insert mode");
  }
}

void TDataSet::SetState(TDataSetState state) {
  if (state_ == state) return;
  state_ = state;
  // Leaving dsInsert clears appending_, and reaching browse or inactive clears modified_. Links
  // hear deUpdateState only on a real change.
  if (state != dsInsert) appending_ = false;
  if (state == dsBrowse || state == dsInactive) modified_ = false;
  DataEvent(deUpdateState);
}

int TDataSet::RecNo() {
  // RecNo, SetRecNo and RecordCount throw on a closed data set before the derived method runs.
  CheckActive();
  return GetRecNo();
}

void TDataSet::SetRecNo(int recNo) {
  CheckActive();
  InternalSetRecNo(recNo);
}

int TDataSet::RecordCount() {
  CheckActive();
  return GetRecordCount();
}

// --- Fields -----------------------------------------------------------------

TField& TDataSet::Fields(int index) const {
  if (index < 0 || index >= FieldCount()) {
    DatabaseError("Field index " + std::to_string(index) + " out of range");
  }
  return *fields_[static_cast<std::size_t>(index)];
}

TField* TDataSet::FindField(const std::string& fieldName) const {
  for (const auto& field : fields_) {
    // The comparison ignores ASCII case, and the first match wins; CreateFields keeps names
    // unique.
    if (ascii::EqualIgnoringCase(field->FieldName(), fieldName)) return field.get();
  }
  return nullptr;
}

TField& TDataSet::FieldByName(const std::string& fieldName) const {
  TField* field = FindField(fieldName);
  if (field == nullptr) DatabaseError("Field '" + fieldName + "' not found");
  return *field;
}

void TDataSet::DefineCalculatedField(const std::string& fieldName,
                                     TFieldType dataType, int size) {
  // Allowed only while closed. Duplicates are checked only among calculated definitions; a clash
  // with a data field throws at the next Open, in CreateFields.
  CheckInactive();
  if (fieldName.empty()) DatabaseError("A field needs a name");
  for (const auto& existing : calculatedDefs_) {
    if (ascii::EqualIgnoringCase(existing.def.name, fieldName)) {
      DatabaseError("Duplicate field name '" + fieldName + "'");
    }
  }
  calculatedDefs_.push_back({TFieldDef{fieldName, dataType, size, 0, false}});
}

std::unique_ptr<TField> TDataSet::CreateField(const TFieldDef& def) {
  switch (def.dataType) {
    case ftString:
      return std::make_unique<TStringField>(def.name, def.size);
    case ftInteger:
      return std::make_unique<TIntegerField>(def.name, def.size);
    case ftFloat:
      return std::make_unique<TFloatField>(def.name, def.size, def.precision);
    case ftDate:
      return std::make_unique<TDateField>(def.name);
    case ftBoolean:
      return std::make_unique<TBooleanField>(def.name);
    case ftMemo:
      return std::make_unique<TMemoField>(def.name, def.size);
    case ftUnknown:
      break;
  }
  DatabaseError("Field '" + def.name + "' is of an unknown type");
}

// Data fields come first, numbered from 1 in fieldDefs_ order, then calculated fields with fieldNo
// 0. index_ is the position in fields_. A nameless or duplicate definition throws midway, and
// Open's guard then destroys the fields made so far.
void TDataSet::CreateFields() {
  DestroyFields();
  auto add = [this](const TFieldDef& def, TFieldKind kind, int fieldNo) {
    if (def.name.empty()) DatabaseError("A field needs a name");
    if (FindField(def.name) != nullptr) {
      DatabaseError("Duplicate field name '" + def.name + "'");
    }
    std::unique_ptr<TField> field = CreateField(def);
    if (!field) DatabaseError("No field made for '" + def.name + "'");
    field->dataSet_ = this;
    field->fieldKind_ = kind;
    field->fieldNo_ = fieldNo;
    field->required_ = def.required;
    field->index_ = FieldCount();
    // Each calculated field takes the next slot in every record slot's calc vector, numbered from
    // 0.
    if (kind == fkCalculated) field->calcSlot_ = calculatedCount_++;
    fields_.push_back(std::move(field));
  };
  for (std::size_t i = 0; i < fieldDefs_.size(); ++i) {
    add(fieldDefs_[i], fkData, static_cast<int>(i) + 1);
  }
  for (const auto& calculated : calculatedDefs_) {
    add(calculated.def, fkCalculated, 0);
  }
}

void TDataSet::DestroyFields() {
  for (auto& field : fields_) field->dataSet_ = nullptr;
  fields_.clear();
  // Resetting the counter lets the next CreateFields number calc slots from 0 again.
  calculatedCount_ = 0;
}

void TDataSet::MoveField(TField& field, int index) {
  const int count = FieldCount();
  if (count == 0) return;
  // Example with A B C D: moving index 1 to 3 rotates [1,4) around 2, giving A C D B. Moving 3 to
  // 1 rotates [1,4) around 3, giving A D B C. Every index_ is then renumbered.
  index = std::clamp(index, 0, count - 1);
  const int from = field.index_;
  if (from == index) return;
  auto begin = fields_.begin();
  if (from < index) {
    std::rotate(begin + from, begin + from + 1, begin + index + 1);
  } else {
    std::rotate(begin + index, begin + from, begin + from + 1);
  }
  for (int i = 0; i < count; ++i) {
    fields_[static_cast<std::size_t>(i)]->index_ = i;
  }
  FieldLayoutChanged();
}

void TDataSet::FieldLayoutChanged() {
  if (state_ != dsInactive) DataEvent(deLayoutChange);
}

// --- Events and controls ----------------------------------------------------

void TDataSet::DataEvent(TDataEvent event, TField* field, int info) {
  // While controls are disabled, every event is dropped; EnableControls later sends one
  // deDataSetChange in their place.
  if (disableCount_ > 0) return;
  // A handler may detach or destroy sources: deliver only to those still
  // attached.
  const std::vector<TDataSource*> sources = sources_;
  for (TDataSource* source : sources) {
    if (HasSource(source)) source->DataEvent(event, field, info);
  }
}

void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls() {
  // Extra calls at zero are ignored, and only the outermost call resynchronises.
  if (disableCount_ == 0) return;
  if (--disableCount_ > 0) return;
  // First the sources take the state that changed meanwhile (without a data
  // change of their own), then one data-set change reaches everyone.
  const std::vector<TDataSource*> sources = sources_;
  for (TDataSource* source : sources) {
    if (HasSource(source)) source->SyncState(false);
  }
  if (state_ != dsInactive) DataEvent(deDataSetChange);
}

// --- Sources, links and buffer count ---------------------------------------

void TDataSet::AttachSource(TDataSource* source) {
  if (!HasSource(source)) sources_.push_back(source);
  // Attaching or detaching a source recomputes the buffer count, since the largest link request
  // may change.
  UpdateBufferCount(nullptr);
}

void TDataSet::DetachSource(TDataSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source),
                 sources_.end());
  UpdateBufferCount(nullptr);
}

bool TDataSet::HasSource(const TDataSource* source) const {
  return std::find(sources_.begin(), sources_.end(), source) !=
         sources_.end();
}

std::vector<TDataLink*> TDataSet::AllLinks() const {
  std::vector<TDataLink*> links;
  for (const TDataSource* source : sources_) {
    links.insert(links.end(), source->links_.begin(), source->links_.end());
  }
  return links;
}

void TDataSet::UpdateBufferCount(TDataLink* requester) {
  // The count is the largest bufferCount_ among all links of all sources, and at least 1.
  int wanted = 1;
  for (const TDataLink* link : AllLinks()) {
    wanted = std::max(wanted, link->bufferCount_);
  }
  if (wanted != bufferCount_) SetBufferCount(wanted, requester);
}

void TDataSet::SetBufferCount(int count, TDataLink* requester) {
  if (state_ == dsInactive) {
    // While closed, only the number is stored; AllocateBuffers uses it at Open.
    bufferCount_ = count;
    return;
  }
  int shift = 0;
  if (count < bufferCount_) {
    // Drop records from the front when the active one would fall out.
    const int drop = activeRecord_ - (count - 1);
    if (drop > 0) {
      std::rotate(slots_.begin(), slots_.begin() + drop,
                  slots_.begin() + recordCount_);
      recordCount_ -= drop;
      activeRecord_ -= drop;
      currentRecord_ = currentRecord_ >= drop ? currentRecord_ - drop : -1;
      shift = drop;
    }
    recordCount_ = std::min(recordCount_, count);
    if (currentRecord_ >= count) currentRecord_ = -1;
    // The spare slot at bufferCount_ moves to index count, so it is still last after ResizeBuffers
    // cuts the tail.
    std::swap(slots_[static_cast<std::size_t>(count)],
              slots_[static_cast<std::size_t>(bufferCount_)]);
    ResizeBuffers(count);
  } else {
    ResizeBuffers(count);
    if (state_ == dsBrowse && recordCount_ > 0) {
      // The reads report in windowShift_ how far the records already buffered moved, and the links
      // shift their windows by the same amount.
      windowShift_ = 0;
      GetNextRecords();
      GetPriorRecords();
      shift = windowShift_;
    }
  }
  // The links keep their rows on the same records; those that did not ask
  // hear that their window changed.
  for (TDataLink* link : AllLinks()) {
    // Every link, the requester included, is re-clamped onto the same records; only the others get
    // DataSetChanged, and none while controls are disabled.
    link->firstRecord_ = link->ClampedFirst(link->firstRecord_ - shift);
  }
  if (disableCount_ > 0) return;
  for (TDataLink* link : AllLinks()) {
    if (link != requester && link->active_) link->DataSetChanged();
  }
}

// --- Buffers ----------------------------------------------------------------

void TDataSet::AllocateBuffers() {
  slots_.clear();
  recordCount_ = 0;
  activeRecord_ = 0;
  currentRecord_ = -1;
  ResizeBuffers(bufferCount_);
}

// There are count record buffers plus one spare, kept last: new slots go in before the final one.
// Shrinking only cuts the tail, so a caller must first move the spare to index count. A record
// size of zero or less still gets one byte per buffer.
void TDataSet::ResizeBuffers(int count) {
  // The spare buffer stays last.
  const auto size = static_cast<std::size_t>(recordSize_ > 0 ? recordSize_ : 1);
  const auto wanted = static_cast<std::size_t>(count) + 1;
  if (slots_.size() > wanted) {
    slots_.resize(wanted);
  }
  while (slots_.size() < wanted) {
    RecordSlot slot;
    slot.data = std::make_unique<std::byte[]>(size);
    slot.calc.resize(static_cast<std::size_t>(calculatedCount_));
    slots_.insert(slots_.empty() ? slots_.end() : slots_.end() - 1,
                  std::move(slot));
  }
  bufferCount_ = count;
}

void TDataSet::FreeBuffers() {
  slots_.clear();
  recordCount_ = 0;
  activeRecord_ = 0;
  currentRecord_ = -1;
  calcSlot_ = nullptr;
}

// Unlike FreeBuffers, this keeps the slots and calcSlot_ and only forgets which records are
// buffered.
void TDataSet::ClearBuffers() {
  recordCount_ = 0;
  activeRecord_ = 0;
  currentRecord_ = -1;
}

std::byte* TDataSet::ActiveBuffer() {
  RecordSlot* slot = CurrentSlot();
  return slot == nullptr ? nullptr : slot->data.get();
}

std::byte* TDataSet::Buffer(int index) {
  // Only indices 0 .. bufferCount_ - 1 are returned, so the spare slot is never handed out here,
  // and nothing is returned while closed.
  if (state_ == dsInactive || index < 0 || index >= bufferCount_) {
    return nullptr;
  }
  return slots_[static_cast<std::size_t>(index)].data.get();
}
