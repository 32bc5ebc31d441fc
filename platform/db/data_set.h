// TDataSet: the data-set base that windows and table components meet in.
//
// A data set shows a table as a current record within a window of buffered
// records. A derived class supplies a cursor (the protected "cursor protocol"
// below): it opens and closes, moves before the first or after the last
// record, reads the current, next or prior record into a record buffer, and
// finds a record again by bookmark. The base keeps the record buffers, the
// state (browse, edit, insert), the fields and the events.
//
// Record buffers. The base holds a ring of BufferCount record buffers plus one
// spare; each is a block of GetRecordSize() bytes that only the derived class
// interprets (plus the values of calculated fields, which the base keeps
// itself). BufferCount is the largest BufferCount of the attached data links
// (at least 1). The buffers hold consecutive records of the cursor order, and
// one of them is the active (current) record; grids read the window through a
// data link without copying the table. Moving inside the window reads
// nothing; moving past its edge reads one record and shifts the window.
//
// The cursor. The base positions the derived class's cursor only through
// InternalFirst, InternalLast, GetRecord and InternalSetToRecord; after the
// window is filled the cursor stands on the last record read, which need not
// be the active one. UpdateCursorPos puts it back on the active record. In
// edit and insert state the base does not move the cursor at all (links read
// the buffers, the window is not refilled), so a derived class may keep
// pending edits in a record of its own under the cursor until InternalPost.
//
// Events. Every change reaches the attached data sources (and through them
// their data links) as one data event; a data source runs OnDataChange on a
// field, record, data-set or scroll change. Moving to another record sends
// exactly one event (a scroll, or a data-set change when the window was read
// anew) and then runs AfterScroll. While DisableControls is in force no event
// reaches any source or link; the last EnableControls sends one data-set
// change when the data set is open.
//
// Errors are EDatabaseError; a derived class closes itself in its own
// destructor (the base cannot call it any more).

#ifndef VELORIN_PLATFORM_DB_DATA_SET_H_
#define VELORIN_PLATFORM_DB_DATA_SET_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/bookmark.h"
#include "platform/db/enums.h"
#include "platform/db/field.h"
#include "platform/db/field_value.h"

class TDataLink;
class TDataSource;

// What a derived data set says about one field of its records when it opens.
struct TFieldDef {
  std::string name;
  TFieldType dataType = ftUnknown;
  int size = 0;       // characters or digits; 0 when the type has no width
  int precision = 0;  // decimals of a numeric field
  bool required = false;
};

class TDataSet {
 public:
  using Event = std::function<void(TDataSet&)>;

  explicit TDataSet(std::string name = {});
  virtual ~TDataSet();

  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  // The name errors begin with ("<name>: ..."); may be empty.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- State ---------------------------------------------------------------
  TDataSetState State() const { return state_; }
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool active);
  // Opening reads the field definitions, makes the fields and shows the first
  // record; open already, it does nothing.
  void Open();
  // Closing drops pending edits (InternalCancel) and destroys the fields;
  // closed already, it does nothing.
  void Close();
  // True when closed or when there is no record.
  bool IsEmpty() const;
  // True after a field was set since Edit, Insert or Append.
  bool Modified() const { return modified_; }
  bool CanModify() const;

  // --- Navigation ----------------------------------------------------------
  // Each first leaves edit or insert state (posting a modified record,
  // cancelling an unmodified one).
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Moves up to `distance` records (negative: backward) and returns how far
  // it moved; stopping short sets Eof or Bof. A move that is not tried (Eof
  // when moving on, Bof when moving back) runs no event at all; a move that
  // is tried runs BeforeScroll, one data event when the record changed, and
  // AfterScroll.
  int MoveBy(int distance);
  // Bof: the last move backward met the beginning, or First ran. Eof: the
  // last move forward met the end, or Last ran. Both when empty or closed.
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  // The derived class's number of the active record (-1 when it has none).
  int RecNo();
  void SetRecNo(int recNo);
  // The derived class's count of records (-1 when it cannot tell).
  int RecordCount();

  // --- Bookmarks -----------------------------------------------------------
  // The bookmark of the active record; empty when there is no record or it
  // is a new one not yet posted.
  TBookmark GetBookmark();
  // Makes the bookmarked record current, centred in the window; a record that
  // is gone raises "Record not found". An empty bookmark does nothing.
  void GotoBookmark(const TBookmark& bookmark);
  void FreeBookmark(TBookmark& bookmark);
  // Negative, 0 or positive as `a` comes before, at or after `b`; an empty
  // bookmark comes before every other.
  int CompareBookmarks(const TBookmark& a, const TBookmark& b);
  bool BookmarkValid(const TBookmark& bookmark);

  // --- Searching -----------------------------------------------------------
  // Finds the first record whose fields (names separated by ';') equal the
  // values, makes it current (one scroll, as GotoBookmark) and returns true;
  // when none matches nothing moves and no event runs. Derived classes may
  // search an index instead.
  virtual bool Locate(const std::string& keyFields,
                      const std::vector<TFieldValue>& keyValues,
                      TLocateOptions options = 0);
  // The value of `resultField` in the first record that matches, or null;
  // the current record does not change and no event runs.
  virtual TFieldValue Lookup(const std::string& keyFields,
                             const std::vector<TFieldValue>& keyValues,
                             const std::string& resultField);

  // --- Editing -------------------------------------------------------------
  // Edit state on the active record; on an empty data set Append instead.
  void Edit();
  // A new record before the active one (Insert) or after the last (Append).
  void Insert();
  void Append();
  // Stores the record (InternalPost), returns to browse and reads the window
  // around the stored record again.
  void Post();
  // Drops the edits; a new record disappears again.
  void Cancel();
  // Deletes the active record (a new one is cancelled instead).
  void Delete();
  // Leaves edit or insert state: posts when modified, else cancels.
  void CheckBrowseMode();
  // Asks controls to write pending edits into the fields (edit or insert).
  void UpdateRecord();

  // --- Re-reading ----------------------------------------------------------
  // Re-reads the active record and its window (InternalRefresh, then Resync).
  void Refresh();
  // Reads the current record and the window around it anew and sends one
  // data-set change. The current record is the active one, or, after
  // CursorPosChanged, the record under the cursor (how a derived class shows
  // the result of a seek). Without rmExact a cursor on no record falls back
  // to the next, then the prior record, and when there is none the window is
  // left empty with Bof and Eof set; with rmExact that raises "Record not
  // found". rmCenter centres the record; otherwise it keeps its row in the
  // window. AfterScroll is not run (the caller that moved runs it).
  void Resync(TResyncMode mode = 0);
  // Puts the cursor on the active record.
  void UpdateCursorPos();
  // Says that the cursor was moved without the base: the next operation
  // puts it back where the base needs it, and Resync reads where it stands.
  // A derived class that moves its cursor itself must call this.
  void CursorPosChanged() { currentRecord_ = -1; }

  // --- Controls ------------------------------------------------------------
  void DisableControls();
  // Undoes one DisableControls; the last one lets the data sources catch up
  // with the state and sends one data-set change when open. Without a
  // DisableControls it does nothing.
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // --- Fields --------------------------------------------------------------
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // The field at list position `index` (column order).
  TField& Fields(int index) const;
  // Case-insensitive lookup; FindField gives nullptr, FieldByName raises
  // "Field '<name>' not found".
  TField* FindField(const std::string& fieldName) const;
  TField& FieldByName(const std::string& fieldName) const;
  const std::vector<TFieldDef>& FieldDefs() const { return fieldDefs_; }
  // Declares a calculated field, made at every open after the data fields
  // and filled by OnCalcFields. Only while closed.
  void DefineCalculatedField(const std::string& fieldName, TFieldType dataType,
                             int size = 0);

  // --- Events --------------------------------------------------------------
  // A Before event may raise to stop the operation.
  Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
  Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  // Runs for every record read, in dsCalcFields state: set the calculated
  // fields from the data fields.
  Event OnCalcFields;
  // Runs after Insert or Append made the new record, in insert state: set
  // default values.
  Event OnNewRecord;

 protected:
  // --- Cursor protocol, supplied by the derived class ----------------------
  // Opens the cursor and fills FieldDefsForOpen(); the base then makes the
  // fields and reads the first records.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  // Cursor before the first record / after the last record.
  virtual void InternalFirst() = 0;
  virtual void InternalLast() = 0;
  // Reads the record under the cursor (gmCurrent) or moves one record and
  // reads it (gmNext, gmPrior) into `buffer`, with its bookmark. At an end
  // the cursor stays on the crack and grBOF or grEOF is returned. Errors
  // raise when doCheck is true, else give grError.
  virtual TGetResult GetRecord(std::byte* buffer, TGetMode mode,
                               bool doCheck) = 0;
  // Bytes of one record buffer.
  virtual int GetRecordSize() const = 0;
  // Puts the cursor on the bookmarked record; a record that is gone leaves
  // the cursor where gmCurrent reports no record.
  virtual void InternalGotoBookmark(const TBookmark& bookmark) = 0;
  // Puts the cursor on the record held by `buffer` (default: its bookmark).
  virtual void InternalSetToRecord(const std::byte* buffer);
  // The bookmark written into `buffer` by GetRecord.
  virtual TBookmark GetBookmarkData(const std::byte* buffer) const = 0;
  virtual void SetBookmarkData(std::byte* buffer, const TBookmark& bookmark);
  virtual TBookmarkFlag GetBookmarkFlag(const std::byte* buffer) const;
  virtual void SetBookmarkFlag(std::byte* buffer, TBookmarkFlag flag);
  // The value of a data field in `buffer`; false when it has none (null).
  virtual bool GetFieldData(const TField& field, const std::byte* buffer,
                            TFieldValue& value) = 0;
  // Stores a value (null or of the field's kind) into `buffer`. The default
  // refuses: the data set is read-only.
  virtual void SetFieldData(const TField& field, std::byte* buffer,
                            const TFieldValue& value);
  // Makes `buffer` a blank new record (default: all bytes 0).
  virtual void InternalInitRecord(std::byte* buffer);
  // Hooks of the edit cycle. InternalPost stores ActiveBuffer(): in edit
  // state over the record under the cursor (the base put it there), in insert
  // state as a new record, before the cursor's record or, when Appending(),
  // at the end; afterwards the cursor must stand on the stored record (or
  // where the window should go). InternalDelete deletes the record under the
  // cursor and leaves the cursor on the record that should become current
  // (or a crack; the base then tries the next, then the prior record).
  // Defaults: InternalEdit, InternalInsert, InternalCancel do nothing;
  // InternalPost and InternalDelete refuse.
  virtual void InternalEdit();
  virtual void InternalInsert();
  virtual void InternalPost();
  virtual void InternalCancel();
  virtual void InternalDelete();
  // Re-reads what the cursor shows (default: nothing).
  virtual void InternalRefresh();
  virtual int GetRecordCount();
  virtual int GetRecNo();
  // Default: moves by the difference to RecNo().
  virtual void InternalSetRecNo(int recNo);
  virtual bool GetCanModify() const;
  virtual int InternalCompareBookmarks(const TBookmark& a,
                                       const TBookmark& b);
  virtual bool InternalBookmarkValid(const TBookmark& bookmark);
  // Makes the field object for one definition; override for own classes.
  virtual std::unique_ptr<TField> CreateField(const TFieldDef& def);

  // --- Help for derived classes --------------------------------------------
  // The definitions InternalOpen fills (emptied before it runs).
  std::vector<TFieldDef>& FieldDefsForOpen() { return fieldDefs_; }
  // The buffer of the active record (of the record being calculated in
  // dsCalcFields); nullptr when there is no record.
  std::byte* ActiveBuffer();
  // Record buffer `index` of the window (0 .. BufferCount() - 1).
  std::byte* Buffer(int index);
  int RecordSize() const { return recordSize_; }
  int BufferCount() const { return bufferCount_; }
  // Records held in the window, and the row of the active one.
  int BufferedRecordCount() const { return recordCount_; }
  int ActiveRecord() const { return activeRecord_; }
  // True in insert state when the new record came from Append.
  bool Appending() const { return appending_; }
  // Changes the state and tells the data sources (deUpdateState).
  void SetState(TDataSetState state);
  // Forgets every buffered record (the window is empty afterwards).
  void ClearBuffers();
  void SetBof(bool bof) { bof_ = bof; }
  void SetEof(bool eof) { eof_ = eof; }
  // Sends an event to the data sources, unless controls are disabled.
  // deFieldChange carries the field, deDataSetScroll the number of rows the
  // window moved forward (old buffer row r is now row r - info).
  void DataEvent(TDataEvent event, TField* field = nullptr, int info = 0);
  void DoBeforeScroll() { Run(BeforeScroll); }
  void DoAfterScroll() { Run(AfterScroll); }
  // Raises "<name>: <message>".
  [[noreturn]] void DatabaseError(const std::string& message) const;
  void CheckActive() const;
  void CheckInactive() const;

 private:
  friend class TField;
  friend class TDataSource;
  friend class TDataLink;

  struct RecordSlot {
    std::unique_ptr<std::byte[]> data;
    std::vector<TFieldValue> calc;
  };

  struct CalculatedFieldDef {
    TFieldDef def;
  };

  void Run(const Event& event) {
    if (event) event(*this);
  }
  void CheckCanModify() const;
  void CheckEditing() const;

  // Fields and buffers of an open data set.
  void CreateFields();
  void DestroyFields();
  void AllocateBuffers();
  void FreeBuffers();
  void ResizeBuffers(int count);
  // What every way of closing ends with: no buffers, fields or field
  // definitions, at both ends.
  void ReleaseFieldsAndBuffers();

  // Buffer window.
  TGetResult FetchRecord(int slot, TGetMode mode, bool doCheck);
  bool GetNextRecord();
  bool GetPriorRecord();
  int GetNextRecords();
  int GetPriorRecords();
  void SetCurrentRecord(int index);
  // Resync with the current record kept on row `keepRow` where possible.
  void ReadWindow(TResyncMode mode, int keepRow);
  void FillFromFirst();
  void InitNewRecord(int slot, TBookmarkFlag flag);
  void FinishNewRecord();
  void DropNewRecord();
  void CalculateFields(int slot);
  int SpareSlot() const { return bufferCount_; }

  // Values through fields and links.
  RecordSlot* CurrentSlot();
  TFieldValue ValueOf(const TField& field, RecordSlot* slot);
  TFieldValue FieldValue(const TField& field);
  TFieldValue ValueAt(int bufferIndex, const TField& field);
  TBookmark BookmarkAt(int bufferIndex);
  void SetFieldValue(TField& field, const TFieldValue& value);
  void MoveField(TField& field, int index);
  void FieldLayoutChanged();

  // Searching.
  std::vector<TField*> KeyFields(const std::string& keyFields,
                                 const std::vector<TFieldValue>& keyValues,
                                 std::vector<TFieldValue>& keys) const;
  bool MatchesKeys(int slot, const std::vector<TField*>& fields,
                   const std::vector<TFieldValue>& keys,
                   TLocateOptions options);
  bool SeekKeys(const std::vector<TField*>& fields,
                const std::vector<TFieldValue>& keys, TLocateOptions options);

  // Sources, links and the buffer count they ask for.
  void AttachSource(TDataSource* source);
  void DetachSource(TDataSource* source);
  bool HasSource(const TDataSource* source) const;
  std::vector<TDataLink*> AllLinks() const;
  void UpdateBufferCount(TDataLink* requester);
  void SetBufferCount(int count, TDataLink* requester);

  std::string name_;
  TDataSetState state_ = dsInactive;
  bool bof_ = true;
  bool eof_ = true;
  bool modified_ = false;
  bool appending_ = false;
  int disableCount_ = 0;

  std::vector<TFieldDef> fieldDefs_;
  std::vector<CalculatedFieldDef> calculatedDefs_;
  std::vector<std::unique_ptr<TField>> fields_;
  int calculatedCount_ = 0;

  // slots_ holds bufferCount_ window buffers and the spare at the end.
  std::vector<RecordSlot> slots_;
  int recordSize_ = 0;
  int bufferCount_ = 1;
  int recordCount_ = 0;
  int activeRecord_ = 0;
  int currentRecord_ = -1;  // buffer the cursor stands on; -1 unknown
  int windowShift_ = 0;     // rows the window moved during one operation
  TBookmark insertReturn_;  // record to return to when an Insert is cancelled
  RecordSlot* calcSlot_ = nullptr;

  std::vector<TDataSource*> sources_;
};

#endif  // VELORIN_PLATFORM_DB_DATA_SET_H_
