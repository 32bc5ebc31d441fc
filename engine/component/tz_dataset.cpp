// The work area, the cursor operations on the engine, repositioning after a
// write and showing the current record.

#include "engine/component/tz_dataset.h"

#include "base/scope_guard.h"
#include "engine/component/tz_errors.h"
#include "engine/component/tz_text.h"
#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "engine/workarea/work_area.h"

TTzDataSet::TTzDataSet(engine::Engine& engine, platform::DialogService& dialogs,
                       std::string name)
    : TTzPrimDataset(std::move(name)), engine_(engine), dialogs_(dialogs) {}

// Closing here releases the work area through CursorClose before the engine references go.
TTzDataSet::~TTzDataSet() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report; the engine has recorded the error.
  }
}

// --- Work area ---------------------------------------------------------------------

engine::WorkArea& TTzDataSet::SelectArea() {
  // The engine has one current area shared by every component, and another one may have selected
  // its own since the last call.
  engine_.Select(area_);
  return engine_.CurrentArea();
}

void TTzDataSet::ReadFieldProps() {
  // Cleared first so that reopening does not add to the previous table's fields.
  fieldProps_.Clear();
  for (const engine::FieldDef& field : engine_.CurrentArea().fields()) {
    fieldProps_.Add({field.name, field.type, field.width, field.decimals});
  }
}

int TTzDataSet::Failed(const engine::EngineError& error) {
  engine_.errors().Record(error);
  lastMessage_ = error.message();
  const int number = error.number();
  // The ends of the data are not errors; a failure must never read as one.
  if (number == 0 || number == kTzBeginOfData || number == kTzEndOfData) {
    return kTzOpenFailed;
  }
  return number;
}

std::string TTzDataSet::CursorErrorMessage(int error) {
  // Falls back to the number as text when no message was kept since the last open.
  return lastMessage_.empty() ? std::to_string(error) : lastMessage_;
}

bool TTzDataSet::RecordDeleted() {
  const std::byte* buffer = ActiveBuffer();
  // Any nonzero value in byte 0 counts as deleted.
  return buffer != nullptr && buffer[0] != std::byte{0};
}

// --- Texts -------------------------------------------------------------------------

std::string TTzDataSet::UnstorableIn(std::string_view utf8) {
  // While closed (area 0) the check runs without OEM conversion, so only the Windows-1252 limit
  // applies.
  const bool oem = area_ != 0 && engine_.Area(area_).oem_conversion();
  std::string unstorable;
  tz::ToEngineText(utf8, oem, &unstorable);
  return unstorable;
}

std::uint32_t TTzDataSet::StoreMemo(int fieldNo, std::string_view text) {
  engine::WorkArea& area = SelectArea();
  const int descriptor =
      area.CreateBlobDescriptor(fieldNo, engine::BlobMode::Write);
  // The guard destroys the descriptor when the write throws.
  ScopeGuard destroyDescriptor([&] { area.DestroyBlobDescriptor(descriptor); });
  area.WriteBlobStream(descriptor, text.data(), text.size());
  destroyDescriptor.Release();
  // The block number is read back from the field's value; zero or a negative value gives 0.
  const std::int64_t block = area.value(fieldNo).integer;
  return block > 0 ? static_cast<std::uint32_t>(block) : 0;
}

// --- Cursor operations -------------------------------------------------------------

int TTzDataSet::CursorOpen() {
  lastMessage_.clear();
  OpenWorkArea();
  BuildLayout();
  return 0;
}

int TTzDataSet::CursorClose() {
  // A second close returns 0 at once.
  if (area_ == 0) return 0;
  const int area = area_;
  // The number and the layout are cleared before the engine call, so the component counts as
  // closed even when USE fails.
  area_ = 0;
  fieldProps_.Clear();
  slots_.clear();
  return Guard([&] {
    engine_.Select(area);
    engine_.USE("");
  });
}

int TTzDataSet::CursorFirst() {
  bool empty = true;
  const int error = Guard([&] {
    SelectArea().GoTop();
    empty = ScopeEmpty();
  });
  // An empty scope after GoTop is reported as end of data, not as an error.
  return error != 0 ? error : (empty ? kTzEndOfData : 0);
}

int TTzDataSet::CursorLast() {
  bool empty = true;
  const int error = Guard([&] {
    SelectArea().GoBottom();
    empty = ScopeEmpty();
  });
  return error != 0 ? error : (empty ? kTzEndOfData : 0);
}

int TTzDataSet::CursorGetCurrent(std::byte* buffer) {
  int result = 0;
  const int error = Guard([&] {
    engine::WorkArea& area = SelectArea();
    if (area.Eof() || area.RecNo() < 1) {
      result = kTzEndOfData;
      return;
    }
    // Every request for the current record reads it from disk again, so
    // that other users' changes show.
    area.RereadCurrent();
    // Rereading can push the record out of the scope (another user changed or deleted it); it then
    // reads as end of data.
    if (!area.InScope()) {
      result = kTzEndOfData;
      return;
    }
    RecordToBuffer(buffer);
  });
  return error != 0 ? error : result;
}

int TTzDataSet::Step(std::byte* buffer, bool forward) {
  int result = 0;
  const int error = Guard([&] {
    engine::WorkArea& area = SelectArea();
    // A backward step from end of file goes on unless the cursor is also at the beginning (no
    // records), so it can step back onto the last record.
    if (area.Eof() && (forward || area.Bof())) {
      result = forward ? kTzEndOfData : kTzBeginOfData;
      return;
    }
    area.Skip(forward ? 1 : -1);
    if (forward ? area.Eof() : area.Bof()) {
      result = forward ? kTzEndOfData : kTzBeginOfData;
      return;
    }
    RecordToBuffer(buffer);
  });
  return error != 0 ? error : result;
}

int TTzDataSet::CursorGetNext(std::byte* buffer) { return Step(buffer, true); }

int TTzDataSet::CursorGetPrior(std::byte* buffer) {
  return Step(buffer, false);
}

int TTzDataSet::CursorRecordCount(int& count) {
  count = 0;
  return Guard([&] {
    const std::uint32_t records = SelectArea().RecCount();
    // Counts above the int range are clamped: 3000000000 records give 2147483647.
    count = records > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(records);
  });
}

int TTzDataSet::CursorForceReread() {
  return Guard([&] { SelectArea().RereadCurrent(); });
}

int TTzDataSet::CursorPost(std::byte* buffer, bool append) {
  bool empty = true;
  const int error = Guard([&] {
    engine::WorkArea& area = SelectArea();
    if (append) {
      // A new record starts blank and live, whatever record the engine read
      // last.
      area.ClearRecord();
      BufferToRecord(buffer);
      area.AppendRec();
    } else {
      BufferToRecord(buffer);
      area.ReplaceRec();
    }
    // Repositioning runs inside the guard, so an error there is returned as the post's error.
    RepositionAfterWrite();
    empty = ScopeEmpty();
  });
  if (error == 0) CursorMovedTo(!empty);
  return error;
}

int TTzDataSet::CursorDelete() {
  bool empty = true;
  const int error = Guard([&] {
    SelectArea().DeleteRec();
    RepositionAfterWrite();
    empty = ScopeEmpty();
  });
  if (error == 0) CursorMovedTo(!empty);
  return error;
}

int TTzDataSet::CursorRestore() {
  bool empty = true;
  const int error = Guard([&] {
    engine::WorkArea& area = SelectArea();
    area.RecallRec();
    // Locks are released whether or not the record left the scope, unlike after a write.
    engine::UnLock(area);
    empty = ScopeEmpty();
  });
  if (error == 0) CursorMovedTo(!empty);
  return error;
}

int TTzDataSet::CursorGotoBookmark(std::int32_t recno) {
  // A bookmark below 1 names no record and is end of data without touching the engine.
  if (recno < 1) return kTzEndOfData;
  return Guard([&] { SelectArea().Go(static_cast<std::uint32_t>(recno)); });
}

// --- Repositioning and showing --------------------------------------------------------

bool TTzDataSet::ScopeEmpty() {
  engine::WorkArea& area = SelectArea();
  return area.Eof() || area.RecNo() < 1 || !area.InScope();
}

void TTzDataSet::RepositionAfterWrite() {
  engine::WorkArea& area = SelectArea();
  // A record still in the scope keeps both its position and its locks.
  if (area.InScope()) return;
  engine::UnLock(area);
  // At end of file there is no written record to return to; ScopeEmpty then reports the scope as
  // empty.
  if (area.Eof()) return;
  const std::uint32_t written = area.RecNo();
  // Example: written record 7 fails the while-condition; the cursor goes to the next record of the
  // scope, or, when none follows, back to 7 and one record back.
  area.Skip(1);
  if (area.Eof()) {
    area.Go(written);
    area.Skip(-1);
  }
}

void TTzDataSet::ShowCurrent() {
  // The state is set directly, not through Post or Cancel, because the engine already holds the
  // write.
  if (State() == dsEdit || State() == dsInsert) SetState(dsBrowse);
  const bool empty = ScopeEmpty();
  CursorMovedTo(!empty);
  CursorPosChanged();
  // Without a record both Bof and Eof are set on cleared buffers, so grids show no rows; otherwise
  // Resync(0) reads the window around the cursor.
  if (empty) {
    ClearBuffers();
    SetBof(true);
    SetEof(true);
    DataEvent(deDataSetChange);
  } else {
    Resync(0);
  }
  DoAfterScroll();
}

// --- Editing -------------------------------------------------------------------------

void TTzDataSet::InternalEdit() {
  // TDataSet has put the cursor on the record, which read it from disk:
  // the edit starts from what is stored now.
  std::byte* buffer = ActiveBuffer();
  // Without an active buffer (an empty data set) there is nothing to read.
  if (buffer == nullptr) return;
  Check(Guard([&] {
    SelectArea();
    RecordToBuffer(buffer);
  }));
}
