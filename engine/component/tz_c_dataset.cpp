// TTzCDataSet: properties, the common steps of the record interface, and
// recalling a deleted record.

#include "engine/component/tz_c_dataset.h"

#include "engine/component/tz_errors.h"
#include "engine/component/tz_text.h"
#include "engine/dbf/table_path.h"
#include "engine/engine.h"
#include "engine/workarea/table_sharing.h"
#include "engine/workarea/work_area.h"

TTzCDataSet::TTzCDataSet(engine::Engine& engine,
                         platform::DialogService& dialogs, std::string name)
    : TTzDataSet(engine, dialogs, std::move(name)) {}

// --- Properties ------------------------------------------------------------------

void TTzCDataSet::SetDbfFileName(const std::string& path) {
  // Trims the path and adds the table extension when it has none, but a trailing dot keeps the
  // name bare: "vrTable1" gets the extension and "vrTable1." does not.
  std::string name(tz::Trim(path));
  if (!name.empty() && name.back() != '.' && !engine::HasExtension(name)) {
    name = engine::TablePathWithExtension(name);
  }
  // An unchanged name leaves an open table alone. A new name closes the table, swaps the name and
  // reopens it, so a reopen that throws leaves the data set closed with the new name.
  if (name == dbfFileName_) return;
  const bool reopen = Active();
  if (reopen) Close();
  dbfFileName_ = std::move(name);
  if (reopen) Open();
}

void TTzCDataSet::SetHideDeletedRecs(bool hide) {
  // While the data set is closed, only the setting is stored.
  hideDeletedRecs_ = hide;
  if (!Active()) return;
  // SyncCursor first puts the work area on the shown record. The area's change and
  // RepositionAfterWrite then run under one Guard, and ShowCurrent redisplays afterwards.
  SyncCursor();
  Check(Guard([&] {
    SelectArea().SetIgnoreDel(hide);
    RepositionAfterWrite();
  }));
  ShowCurrent();
}

void TTzCDataSet::SetTableLanguage(TTzTableLanguage language) {
  tableLanguage_ = language;
  if (!Active()) return;
  SyncCursor();
  // Same order as SetHideDeletedRecs: sync the cursor, change the area's conversion under Guard,
  // then redisplay.
  Check(Guard([&] { SelectArea().set_oem_conversion(OemText()); }));
  ShowCurrent();
}

// --- Common steps --------------------------------------------------------------------

engine::WorkArea& TTzCDataSet::Enter(const char* operation) {
  // A closed data set, or one without a work area number, raises InvalidOperation naming the data
  // set and the operation, as in "Database is not open [TzDbf1.Restore]".
  if (!Active() || WorkAreaNumber() == 0) {
    engine::ThrowEngineError(engine::ErrorNumber::InvalidOperation,
                             "Database is not open [" + Name() + "." + operation + "]");
  }
  return SelectArea();
}

engine::WorkArea* TTzCDataSet::OpenReadBatch() {
  engine::WorkArea& area = Enter("OpenReadBatch");
  // Returns the area only when its sharing grants the read bracket, and null otherwise, so the
  // caller must check for null.
  return area.sharing().OpenReadBracket(area) ? &area : nullptr;
}

int TTzCDataSet::FieldNumber(engine::WorkArea& area,
                             const std::string& fieldName,
                             const char* operation) {
  // The name is trimmed and cut to 10 characters before lookup, so "o_grid_pc_x" is looked up as
  // "o_grid_pc_"; a FieldNo of 0 means no such field.
  const std::string name(tz::Trim(fieldName).substr(0, 10));
  const int n = area.FieldNo(name);
  if (n == 0) {
    engine::ThrowEngineError(
        engine::ErrorNumber::InvalidParameter,
        "Field \"" + name + "\" not in \"" + area.path() + "\" [" + operation + "]");
  }
  return n;
}

std::string TTzCDataSet::EngineText(const std::string& utf8,
                                    const std::string& where) {
  std::string unstorable;
  // Characters the conversion cannot store are collected and raised as ETzCharacterError, so no
  // text is returned with characters lost.
  std::string text = tz::ToEngineText(utf8, OemText(), &unstorable);
  if (!unstorable.empty()) {
    throw ETzCharacterError(
        "Cannot store the characters \"" + unstorable + "\" " + where,
        unstorable);
  }
  return text;
}

std::string TTzCDataSet::UnstorableCharacters(const std::string& text) {
  std::string unstorable;
  // Same conversion as EngineText, run only for the characters it could not store; an empty result
  // means the whole text is storable.
  tz::ToEngineText(text, OemText(), &unstorable);
  return unstorable;
}

void TTzCDataSet::SyncCursor() {
  // Only in browse state; during edit or insert the cursor is left where it is.
  if (State() == dsBrowse) UpdateCursorPos();
}

bool TTzCDataSet::ShowsNoRecord() {
  return State() == dsBrowse && IsEmpty();
}

void TTzCDataSet::SyncActiveBuffer() {
  std::byte* buffer = ActiveBuffer();
  if (buffer == nullptr) return;
  // The buffer keeps its own bookmark and flag (a new record has none).
  const std::int32_t recno = BufferRecNo(buffer);
  const TBookmarkFlag flag = GetBookmarkFlag(buffer);
  // The record is read from this data set's work area, and then the saved bookmark and flag are
  // put back.
  SelectArea();
  RecordToBuffer(buffer);
  SetBufferRecNo(buffer, recno);
  SetBookmarkFlag(buffer, flag);
}

engine::WorkArea& TTzCDataSet::EnsureEditing() {
  if (State() != dsEdit && State() != dsInsert) {
    Edit();
    // Edit on an empty data set makes a new record, blank in the window:
    // the engine's record must not hold whatever record it read last.
    if (State() == dsInsert) SelectArea().ClearRecord();
  }
  return SelectArea();
}

// --- Restore ---------------------------------------------------------------------------

void TTzCDataSet::Restore() {
  // Enter runs through the engine first, so a closed data set raises before any state check.
  Engine().Run([&] { Enter("Restore"); });
  CheckBrowseMode();
  // An empty data set, or a record that is not deleted, leaves nothing to recall.
  if (IsEmpty() || !RecordDeleted()) return;
  if (!CanModify()) DatabaseError("Cannot modify a read-only dataset");
  RestoreRecord();
}

void TTzCDataSet::RestoreRecord() {
  // The engine is put on the shown record before BeforeRestore. CursorRestore's error is checked
  // only after CursorPosChanged, so the moved cursor is noted even when the recall fails, and
  // Resync and AfterRestore run only when it succeeds.
  UpdateCursorPos();
  if (BeforeRestore) BeforeRestore(*this);
  const int error = CursorRestore();
  CursorPosChanged();
  Check(error);
  Resync(0);
  if (AfterRestore) AfterRestore(*this);
}
