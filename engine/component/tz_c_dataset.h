// TTzCDataSet: the table's file name, field list and text properties, and
// the record interface in the dBASE manner.
//
// The record interface is how the program's own code changes data: clear the
// record, put fields, append or replace (under a lock in shared use, see
// TTzFileDataSet), delete; read fields by name; count and position within
// the while-condition. Every operation first makes the component's work area
// current and names itself for its error texts:
//   - on a closed component: error 1103 "Database is not open [<component>.
//     <operation>]";
//   - a field the table does not have: error 220 'Field "<name>" not in
//     "<table path>" [<operation>]';
//   - a text the table cannot hold: ETzCharacterError (220) naming the
//     characters; nothing is written.
// These and every engine error are engine::EngineError, recorded in the
// engine's error state; the caller's boundary reports them as the engine's
// automatic error reporting says (they never end the process).
//
// Texts are UTF-8 towards callers and Windows-1252 towards the engine.
//
// Repositioning after a write (AppendRec, ReplaceRec, DeleteRec, changing
// HideDeletedRecs): when the current record still belongs to the scope
// (visible and within the while-condition) nothing moves; otherwise the
// table's locks are released and the cursor goes to the next record of the
// scope, or, at its end, back to the written record and one record back. So
// after appending a record outside the while-condition the data set stays on
// a neighbouring record of the scope. Then the data set shows the current
// record: browse state, its window read anew (emptied when the scope is
// empty), AfterScroll.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_C_DATASET_H_
#define VELORIN_ENGINE_COMPONENT_TZ_C_DATASET_H_

#include <string>
#include <string_view>
#include <vector>

#include "engine/component/tz_dataset.h"
#include "engine/component/tz_enums.h"

// The caption of the component's message boxes.
inline constexpr const char* kTzMessageCaption = "Velorin";

class TTzCDataSet : public TTzDataSet {
 public:
  TTzCDataSet(engine::Engine& engine, platform::DialogService& dialogs,
              std::string name = {});

  // --- Properties ---------------------------------------------------------------
  // Field definitions for creating the table, one per line:
  // "name,type,width,decimals"; a line of type X is skipped. Default empty.
  const std::vector<std::string>& DbfFields() const { return dbfFields_; }
  std::vector<std::string>& DbfFields() { return dbfFields_; }
  void SetDbfFields(std::vector<std::string> lines) {
    dbfFields_ = std::move(lines);
  }
  // The table path: trimmed; without an extension (and not ending with a
  // dot) ".DBF" is added. Changing it closes and reopens an open table.
  // Default empty.
  const std::string& DbfFileName() const { return dbfFileName_; }
  void SetDbfFileName(const std::string& path);
  // Skip deleted records. Changing it on an open table applies at once and
  // repositions as after a write. Default false.
  bool HideDeletedRecs() const { return hideDeletedRecs_; }
  void SetHideDeletedRecs(bool hide);
  // Show a progress window while an index is built. Default true.
  bool ShowProgress() const { return showProgress_; }
  void SetShowProgress(bool show) { showProgress_ = show; }
  // tlOem: character data and memo text stored in code page 850; tlAnsi:
  // stored as is. Default tlOem. Changing it on an open table applies at once.
  TTzTableLanguage TableLanguage() const { return tableLanguage_; }
  void SetTableLanguage(TTzTableLanguage language);

  // Before and after a deleted record is recalled (Restore).
  Event BeforeRestore, AfterRestore;
  // Recalls the active record, which must be deleted (a record that is not
  // does nothing); in shared use under a record lock (TTzFileDataSet).
  void Restore();

  // --- Record interface ---------------------------------------------------------
  // Edit state (unless in edit or insert state), the engine's record blank,
  // the blank values in the active record.
  void ClearRecord();
  // The field's value in its stored width: C left-aligned and padded with
  // spaces; N and F right-aligned; L "T" or "F"; D in the engine's date
  // picture (blank when not a date); M the memo text. The name is cut to 10
  // characters.
  std::string GetFieldStr(const std::string& fieldName);
  bool GetFieldBool(const std::string& fieldName);
  // Edit state when needed, then the field's value (a memo through a memo
  // stream, stored at once).
  void PutFieldStr(const std::string& fieldName, const std::string& text);
  void PutFieldBool(const std::string& fieldName, bool value);
  // The record as a new record (shared: needs the append lock), every index
  // tag updated; then reposition and show.
  void AppendRec();
  // The record over the current one (shared: needs a record lock), changed
  // keys updated; then reposition and show.
  void ReplaceRec();
  // Marks the current record deleted (shared: needs a record lock); then
  // reposition and show.
  void DeleteRec();
  // The number of fields of the table / the width of field n (1-based).
  // (TDataSet::FieldCount counts field objects, calculated ones included.)
  int FieldCount();
  int FieldLen(int n);
  // Replaces `lines` with the lines of a memo field (ending at CR LF, CR or
  // LF); no text gives no lines. Another field type: error 220.
  void GetMField(const std::string& fieldName, std::vector<std::string>& lines);
  // The visible records of the scope, from its first record to its end; the
  // cursor is back on the current record afterwards.
  int GetFilteredCount();
  // The first record of the scope (TDataSet::First).
  void First();
  // Sets the while-condition (empty text: none) on the record shown, moves
  // onto its scope and shows the result.
  void SetWhileTo(const std::string& condition);

  // The characters (UTF-8, each once) of `text` that this table cannot store
  // (Windows-1252, and with tlOem code page 850): for editors that check a
  // whole record before they put anything. Empty when all can be stored.
  std::string UnstorableCharacters(const std::string& text);

  // Opens the semaphore read bracket of the table for a batch of movements
  // (brackets nest): the area to close it on, or null when the table is
  // outside the protocol and nothing was opened. TTzReadBatch is the way
  // to use it.
  engine::WorkArea* OpenReadBatch();

 protected:
  // The start of every record-interface operation: the component must be
  // open (else error 1103); selects the work area.
  engine::WorkArea& Enter(const char* operation);
  // The number of the field named `fieldName` (cut to 10 characters); error
  // 220 naming the operation when the table has none.
  int FieldNumber(engine::WorkArea& area, const std::string& fieldName,
                  const char* operation);
  // In browse state, puts the engine's cursor on the record the data set
  // shows (the window may have read ahead of it).
  void SyncCursor();
  // True in browse state when the data set shows no record.
  bool ShowsNoRecord();
  // Puts the active record's buffer in line with the engine's record.
  void SyncActiveBuffer();
  // Edit state for a put, unless in edit or insert state already; a new
  // record (an empty data set) starts with the engine's record blank.
  engine::WorkArea& EnsureEditing();
  // Creates the table file `path` from DbfFields with the corrections of
  // invalid definitions (each corrected one is shown). False when the
  // creation failed (an empty list says so).
  bool CreateFromDbfFields(const std::string& path);
  // True when character data is stored in the OEM code page (tlOem).
  bool OemText() const { return tableLanguage_ == tlOem; }
  // The Windows-1252 text of `utf8`; characters the table cannot store raise
  // ETzCharacterError: 'Cannot store the characters "<chars>" ' + `where`.
  std::string EngineText(const std::string& utf8, const std::string& where);

 private:
  void RestoreRecord();

  std::vector<std::string> dbfFields_;
  std::string dbfFileName_;
  bool hideDeletedRecs_ = false;
  bool showProgress_ = true;
  TTzTableLanguage tableLanguage_ = tlOem;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_C_DATASET_H_
