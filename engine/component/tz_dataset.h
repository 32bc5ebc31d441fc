// TTzDataSet: a data set over one table of the engine.
//
// It holds the table's work area (its number is fixed while the component is
// open), reads the field table into TDbfFieldProps and field definitions,
// lays out the record buffers and implements the cursor operations of
// TTzPrimDataset on the engine. Every operation first makes the component's
// work area the engine's current one.
//
// Record buffer: byte 0 the deleted flag, then one slot per field in field
// order: C width + 1 bytes (a length byte and the text without trailing
// spaces, Windows-1252), D 8 bytes (a date-time value; NaN for an empty
// date), N or F with decimals 8 bytes (floating point), N or F without
// decimals 4 bytes (32-bit integer), L 2 bytes, M 4 bytes (memo block
// number); then the bookmark (TTzPrimDataset). Calculated fields are kept by
// TDataSet beside each buffer.
//
// Field values given to TDataSet are UTF-8: C text without its trailing
// spaces, dates as date-time values (an empty date is null), numbers and
// logicals as they are, memos as their text. Storing a value checks that the
// table can hold its characters (Windows-1252, and code page 850 when the
// table stores OEM text); a memo value is stored in the memo file at once.
//
// Opening the table itself (file name, creation, index) is the job of the
// derived classes: OpenWorkArea.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_DATASET_H_
#define VELORIN_ENGINE_COMPONENT_TZ_DATASET_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component/dbf_field_props.h"
#include "engine/component/tz_prim_dataset.h"
#include "engine/errors/engine_error.h"

namespace engine {
class Engine;
class WorkArea;
}  // namespace engine

namespace platform {
class DialogService;
}  // namespace platform

class TTzDataSet : public TTzPrimDataset {
 public:
  // `engine` is the engine the table lives in; `dialogs` shows the
  // component's messages. Both must outlive the component.
  TTzDataSet(engine::Engine& engine, platform::DialogService& dialogs,
             std::string name = {});
  ~TTzDataSet() override;

  engine::Engine& Engine() const { return engine_; }
  platform::DialogService& Dialogs() const { return dialogs_; }
  // The work area of the open table; 0 while closed.
  int WorkAreaNumber() const { return area_; }
  // The field table of the open table (empty while closed).
  const TDbfFieldProps& DbfFieldProps() const { return fieldProps_; }
  // The deleted flag of the active record (false without one).
  bool RecordDeleted();

 protected:
  // --- For derived classes ---------------------------------------------------
  // Opens the table in a work area, which it makes the engine's current one,
  // and calls SetWorkAreaNumber. Errors are raised (ETzDatasetError).
  virtual void OpenWorkArea() = 0;
  void SetWorkAreaNumber(int area) { area_ = area; }
  // Makes the component's area the engine's current one and returns it.
  engine::WorkArea& SelectArea();
  // Reads the engine's field table into DbfFieldProps.
  void ReadFieldProps();

  // Runs `body` on the engine; an EngineError is recorded in the engine's
  // error state and returned as its number (the text for
  // CursorErrorMessage is kept), else 0.
  template <class Body>
  int Guard(Body&& body) {
    try {
      body();
      return 0;
    } catch (const engine::EngineError& error) {
      return Failed(error);
    }
  }
  int Failed(const engine::EngineError& error);

  // Copies the engine's current record into `buffer` (deleted flag, fields,
  // bookmark) / the buffer's deleted flag is left to the engine, the fields
  // are put into the engine's record.
  void RecordToBuffer(std::byte* buffer);
  void BufferToRecord(const std::byte* buffer);

  // True when the engine's cursor stands on no record of the scope: at end
  // of file, or on a record that is hidden or outside the while-condition.
  bool ScopeEmpty();
  // After a write (AppendRec, ReplaceRec, DeleteRec, HideDeletedRecs): when
  // the current record left the scope, releases the table's locks and moves
  // to the next record of the scope, or, at its end, back to the written
  // record and one record back.
  void RepositionAfterWrite();
  // After an operation that moved the engine's cursor: browse state, the
  // window read anew around the current record (or emptied when the scope
  // is empty), then AfterScroll.
  void ShowCurrent();

  // The characters (UTF-8) of `utf8` that the open table cannot store.
  std::string UnstorableIn(std::string_view utf8);
  // Stores `text` (Windows-1252) as a new memo of field `fieldNo` through a
  // memo stream; the engine's current record gets its block number, which
  // is returned.
  std::uint32_t StoreMemo(int fieldNo, std::string_view text);

  // --- Cursor operations on the engine -----------------------------------------
  int CursorOpen() override;
  int CursorClose() override;
  int CursorFirst() override;
  int CursorLast() override;
  int CursorGetCurrent(std::byte* buffer) override;
  int CursorGetNext(std::byte* buffer) override;
  int CursorGetPrior(std::byte* buffer) override;
  int CursorRecordCount(int& count) override;
  int CursorForceReread() override;
  int CursorInitRecord(std::byte* buffer) override;
  int CursorPost(std::byte* buffer, bool append) override;
  int CursorDelete() override;
  // Recalls the record under the cursor and releases the table's locks.
  virtual int CursorRestore();
  int CursorGotoBookmark(std::int32_t recno) override;
  std::string CursorErrorMessage(int error) override;

  // --- TDataSet ------------------------------------------------------------------
  void InternalEdit() override;
  bool GetFieldData(const TField& field, const std::byte* buffer,
                    TFieldValue& value) override;
  void SetFieldData(const TField& field, std::byte* buffer,
                    const TFieldValue& value) override;
  std::unique_ptr<TField> CreateField(const TFieldDef& def) override;

 private:
  struct Slot {
    char type = 'C';
    bool isFloat = false;
    int width = 0;
    int offset = 0;  // in the buffer
  };

  const Slot& SlotOf(const TField& field) const;
  void BuildLayout();
  // Moves one record and reads it; `forward` picks the direction.
  int Step(std::byte* buffer, bool forward);

  engine::Engine& engine_;
  platform::DialogService& dialogs_;
  int area_ = 0;
  TDbfFieldProps fieldProps_;
  std::vector<Slot> slots_;
  std::string lastMessage_;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_DATASET_H_
