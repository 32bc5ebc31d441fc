// A work area: one open table of the engine with its current record.
//
// The engine has 33 of them; operations named as the engine's messages name
// them (GetDbfRecord, SKIP, ...) act on the current area through Engine,
// which also records every error. An area sees the engine that holds it only
// through its AreaContext (area_context.h): the settings, the error state,
// the date picture, today's date, the other areas and the multi-user
// protocol. Layers that plug in use the accessors and seams below:
//   - expressions: fields(), record() (raw record in Windows-1252, after the
//     code-page conversion), value(n), RecNo(), Deleted(), alias(),
//     AreaContext::FindArea for alias->field references
//     (work_area_resolver.h);
//   - production index: SetOrder (record_order.h), AddWriteObserver
//     (record_write_observer.h), index_attachment(), SetProductionIndexFlag;
//   - while-condition and filter: SetWhileCondition / SetFilter
//     (scope_condition.h) and the scope moves GoTop/GoBottom/Skip;
//   - locks: SetLockPolicy (lock_policy.h), locks(), lock_attachment(),
//     semaphore_attachment(), dbf().file() for the byte-range locks; the
//     protocol's read bracket and its hooks through sharing()
//     (table_sharing.h).
// Record numbers are 1-based; at end of file RecNo() is RecCount() + 1.
// Text is Windows-1252 throughout; with the OEM conversion on, character
// data and memo text are code page 850 on disk.

#ifndef VELORIN_ENGINE_WORKAREA_WORK_AREA_H_
#define VELORIN_ENGINE_WORKAREA_WORK_AREA_H_

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/dbf/dbf_file.h"
#include "engine/dbf/field_def.h"
#include "engine/dbf/field_value.h"
#include "engine/dbf/memo_file.h"
#include "engine/dbf/memo_stream.h"
#include "engine/workarea/area_attachment.h"
#include "engine/workarea/area_context.h"
#include "engine/workarea/lock_policy.h"
#include "engine/workarea/record_order.h"
#include "engine/workarea/record_write_observer.h"
#include "engine/workarea/scope_condition.h"

namespace engine {

class DatePicture;
class TableSharing;

// Unchanged since opened (or since the last flushed append), records
// changed, or records appended.
enum class TableState { Unchanged, Changed, Appended };

// How a table opens. What an option leaves unset comes from the engine's
// settings (engine_settings.h), so that the USE command of the expression
// surface keeps opening as the settings say; a caller that sets an option
// gets it for this open alone and changes no setting.
struct OpenOptions {
  OpenOptions() = default;
  // The sharing, alias and access of an area as it is, for a reopen.
  OpenOptions(bool exclusive_in, std::string alias_in, bool read_only_in)
      : exclusive(exclusive_in), alias(std::move(alias_in)), read_only(read_only_in) {}

  bool exclusive = false;   // no sharing
  std::string alias;        // empty: the file name without folder/extension
  bool read_only = false;   // read-only access (the component's ReadOnly)
  // The access mode that replaces the two above (kAccessSharedReadWrite 66,
  // kAccessSharedReadOnly 64: the read-only fallback, which takes no part in
  // the semaphore protocol); unset: the engine's open_mode_override.
  std::optional<int> access_mode;
  // The folder of the table's semaphore file (empty: beside the table);
  // unset: the engine's semaphore_folder.
  std::optional<std::string> semaphore_folder;
  // Take the record count from the file size; unset: the engine's
  // repair_record_count.
  std::optional<bool> repair_record_count;
};

class WorkArea {
 public:
  WorkArea(AreaContext& engine, int number);
  ~WorkArea();
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  // The engine that holds the area, as far as areas may see it.
  AreaContext& engine() { return engine_; }
  // The multi-user protocol (the engine's, taken once).
  TableSharing& sharing() { return sharing_; }
  int number() const { return number_; }
  bool IsOpen() const { return dbf_.IsOpen(); }

  // ---- Opening and closing (Engine::USE parses its text into these).
  // `path` must carry its extension. The alias must be free (checked by
  // Engine::USE).
  void Open(const std::string& path, const OpenOptions& options);
  // Closes the table: attachments first, then the header update when the
  // state is not unchanged, then the files. Safe on a closed area.
  void Close();

  // ---- The table.
  const std::string& path() const { return dbf_.path(); }
  const std::string& alias() const { return alias_; }
  const DbfHeader& header() const { return dbf_.header(); }
  bool exclusive() const { return exclusive_; }
  bool shared() const { return !exclusive_; }
  bool read_only() const { return read_only_; }
  // False for a table opened with an access mode without shared read/write
  // (the read-only fallback): it never logs in to its semaphore file.
  bool semaphore_protocol() const { return semaphore_protocol_; }
  // Where the table's semaphore file lies (empty: beside the table), as the
  // open chose it.
  const std::string& semaphore_folder() const { return semaphore_folder_; }
  TableState state() const { return state_; }
  // Header record count rules. The close writes the header when the table
  // changed or its header is out of date; a shared table's locking layer
  // does it before the close under the append lock (WriteHeaderBeforeClose),
  // so that the count it re-reads cannot be overtaken by another append.
  bool HeaderUpdatePending() const {
    return !read_only_ && (state_ != TableState::Unchanged || header_dirty_);
  }
  void WriteHeaderBeforeClose();
  // Before the first write of this open (record writes and index rebuilds
  // call it): the records in the file count, and a header that counts fewer
  // is written at the close.
  void CountRecordsInFileBeforeWrite();
  bool HasMemoFile() const { return memo_.IsOpen(); }
  MemoFile& memo() { return memo_; }
  DbfFile& dbf() { return dbf_; }

  // With the conversion on (the default), character data and memo text are
  // code page 850 on disk.
  bool oem_conversion() const { return oem_conversion_; }
  void set_oem_conversion(bool on);

  // ---- The field table (field numbers 1 to FieldCount()).
  int FieldCount() const { return static_cast<int>(dbf_.fields().size()); }
  const std::vector<FieldDef>& fields() const { return dbf_.fields(); }
  // Field `n`; out of range: error 220 "Invalid field number. [op(n)]".
  const FieldDef& Field(int n, const char* operation) const;
  // The number of the field named `name` (blanks around it ignored, case
  // ignored); 0 when the table has none.
  int FieldNo(std::string_view name) const;

  // ---- The current record.
  uint32_t RecNo() const { return recno_; }
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool Deleted() const { return !record_.empty() && record_[0] == '*'; }
  // The raw record (record length bytes, the deleted mark at 0).
  const std::string& record() const { return record_; }
  // The decoded value of field `n` (unchecked index, 1-based). A field is
  // decoded when it is first asked for after the record changed, not on
  // every read of a record.
  const FieldValue& value(int n) const {
    const size_t i = static_cast<size_t>(n - 1);
    return decoded_in_[i] == generation_ ? values_[i] : DecodeValue(i);
  }
  // The stored bytes of field `n` (its width).
  std::string FieldBytes(int n) const;

  // Field puts change the record buffer and the decoded value at once; the
  // record reaches the file with PutDbfRecord / AppendRec / ReplaceRec.
  void PutValue(int n, const FieldValue& value);
  // The text form of a value for any type: C as is; N and F a number; D a
  // date in the picture or YYYYMMDD (error 220 when it is not a date); L
  // T/t/Y/y true, else false; M the memo text, stored at once as a new memo
  // (blank text: block 0).
  void PutText(int n, std::string_view text);
  void PutNumber(int n, double number);
  void PutLogical(int n, bool on);

  // ---- Records.
  // The number of records; a shared table first recounts from the file size.
  uint32_t RecCount();
  uint32_t RecordCountNoRefresh() const { return dbf_.record_count(); }
  // Recounts a shared table from the file size (no effect when exclusive).
  void RefreshRecordCount();

  void GetDbfRecord(uint32_t recno);
  // Writes the record buffer as record `recno`; above the count it appends.
  void PutDbfRecord(uint32_t recno);
  // A write is all or nothing: when it fails, the record is put back as it
  // was (an append is cut off again) and the observers undo their part
  // (record_write_observer.h).
  // The record interface's writes: AppendRec (needs the append lock on a
  // shared table) and ReplaceRec (a record lock on the current record).
  void AppendRec();
  void ReplaceRec();
  // Blanks the record buffer (spaces) and decodes it.
  void ClearRecord();
  void DeleteRec();
  void RecallRec();
  // Reads the current record again from disk (SKIP 0).
  void RereadCurrent();

  // ---- Gathered appends. On a table held exclusively with FlushOnWrite
  // off, appended records and their new memo texts wait in memory and reach
  // the files in large blocks (engine/dbf/append_buffer.h): when a block is
  // full, at the latest when the table closes, when the file is flushed,
  // when FlushOnWrite is on again at the next write, before anything reads
  // those records or texts back, and before the engine reports an error
  // (Engine). Writes the memo texts, then the records. When a block cannot
  // be written, the files are as before it, its records are not counted
  // (the observers are told, so that the index follows) and the error of
  // the failed write is thrown.
  void WriteGatheredAppends();
  bool has_gathered_appends() const { return dbf_.has_gathered() || memo_.has_gathered(); }

  // ---- Movement (honours the order, hidden deleted records, the filter and
  // the while-condition).
  void GoTop();
  void GoBottom();
  void Go(uint32_t recno);
  void Skip(int64_t count);
  // End of file, the order past its end (a seek that found nothing).
  void GoEof();
  void SetIgnoreDel(bool on);
  bool ignore_deleted() const { return ignore_deleted_; }
  // True when the current record is not hidden (deleted and hidden, or
  // outside the filter).
  bool IsVisible();
  // True when the current record is visible and satisfies the while-condition.
  bool InScope();

  // ---- Memos (texts in Windows-1252).
  std::string MemoText(int n);
  std::string ReadMemo(uint32_t block);
  uint32_t AddMemo(std::string_view text);
  uint32_t RewriteMemoLines(uint32_t block,
                            const std::vector<std::string>& lines);
  int CreateBlobDescriptor(int field, BlobMode mode);
  size_t ReadBlobStream(int descriptor, void* out, size_t size);
  size_t WriteBlobStream(int descriptor, const void* in, size_t size);
  size_t SeekBlobStream(int descriptor, int64_t offset, SeekOrigin origin);
  void DestroyBlobDescriptor(int descriptor);

  // ---- Seams.
  // The order of movement; nullptr restores record-number order.
  void SetOrder(std::unique_ptr<RecordOrder> order);
  RecordOrder& order() { return *order_; }
  void SetWhileCondition(std::unique_ptr<ScopeCondition> condition);
  ScopeCondition* while_condition() { return while_.get(); }
  void SetFilter(std::unique_ptr<ScopeCondition> condition);
  ScopeCondition* filter() { return filter_.get(); }
  void AddWriteObserver(RecordWriteObserver* observer);
  void RemoveWriteObserver(RecordWriteObserver* observer);
  void SetLockPolicy(LockPolicy* policy) { lock_policy_ = policy; }
  LockPolicy* lock_policy() { return lock_policy_; }
  AreaLocks& locks() { return locks_; }
  std::unique_ptr<AreaAttachment>& index_attachment() { return index_; }
  std::unique_ptr<AreaAttachment>& lock_attachment() { return lock_; }
  std::unique_ptr<AreaAttachment>& semaphore_attachment() { return semaphore_; }
  // Byte 28 of the header; a change is written when the table is closed.
  void SetProductionIndexFlag(bool on);

  // Set by a write observer when a failed write could not be undone (the
  // index may not match the table), so that the semaphore protocol leaves it
  // for the next writer to repair. Cleared when a write begins.
  void MarkWriteUnfinished() { write_unfinished_ = true; }
  bool write_left_unfinished() const { return write_unfinished_; }

  // The current record, for a layer that reads other records in the middle
  // of a write and must then put everything back.
  struct CurrentRecord {
    std::string record;
    std::vector<FieldValue> values;
    uint32_t recno = 0;
    bool bof = true;
    bool eof = true;
  };
  CurrentRecord SaveCurrent() const { return {record_, AllValues(), recno_, bof_, eof_}; }
  void RestoreCurrent(CurrentRecord saved);

  // The engine's date picture (taken once: every field decode uses it).
  const DatePicture& date_picture() const { return date_picture_; }

 private:
  void ReadRecordFromDisk(uint32_t recno, std::string* buffer) const;
  // The record buffer changed as a whole: every value is decoded again when
  // next asked for.
  void ForgetValues();
  const FieldValue& DecodeValue(size_t i) const;
  // Every value decoded (for a copy of the whole current record).
  const std::vector<FieldValue>& AllValues() const;
  // Field `n`'s value slot, taken as decoded (a put sets it).
  FieldValue& HeldValue(int n);
  void EncodeAll();
  void LoadRecord(uint32_t recno);
  void SetEof(bool order_still_positioned);
  void SetEmpty();
  void MoveTo(uint32_t recno);
  uint32_t StepVisible(bool forward);
  uint32_t VisibleFrom(uint32_t recno, bool forward);
  void SkipForward(int64_t count);
  void SkipBackward(int64_t count);
  void CheckWritable(const char* operation) const;
  void CheckCurrentRecord(const char* operation, int error,
                          const char* what) const;
  void WriteRecordNow(uint32_t recno);
  // Puts the table back after a failed write; false when that failed too.
  bool TakeBackWrite(bool append, uint32_t recno, uint32_t old_count,
                     const std::string& old_disk);
  void UpdateHeaderNow();
  // Whether appends and new memo texts are gathered now (see above).
  bool GatherAppends() const;
  // Prepares the memo file for a new text: gathered or written at once.
  void PrepareMemoAppend();
  // The gathered records are gone: the area and its observers follow the
  // shorter table.
  void AfterGatheredLost();
  std::string ToDisk(std::string_view ansi) const;
  std::string FromDisk(std::string_view disk) const;
  MemoStream& Stream(int descriptor);
  void RequireMemo(int n, const char* operation) const;
  void ResetState();

  AreaContext& engine_;
  TableSharing& sharing_;
  const DatePicture& date_picture_;
  int number_;
  DbfFile dbf_;
  MemoFile memo_;
  std::string alias_;
  bool exclusive_ = false;
  bool read_only_ = false;
  bool semaphore_protocol_ = true;
  std::string semaphore_folder_;
  bool oem_conversion_ = true;
  bool ignore_deleted_ = false;
  bool header_dirty_ = false;
  bool records_in_file_counted_ = false;  // CountRecordsInFileBeforeWrite
  bool write_unfinished_ = false;
  // The append-lock grant (AreaLocks::append_grants) under which the record
  // count was last taken from the file size; 0: not under the lock.
  uint64_t counted_under_grant_ = 0;
  TableState state_ = TableState::Unchanged;

  std::string record_;
  // The record as a write puts it on disk (kept for its capacity).
  std::string disk_record_;
  // values_[i] holds the value of field i + 1 of the record in record_ when
  // decoded_in_[i] equals generation_; a new record starts a new generation.
  mutable std::vector<FieldValue> values_;
  mutable std::vector<uint32_t> decoded_in_;
  uint32_t generation_ = 1;
  uint32_t recno_ = 0;
  bool bof_ = true;
  bool eof_ = true;
  // At end of file: true when the order ran out (its position is undefined),
  // false when a while-condition ended the scope on a record.
  bool order_past_end_ = true;

  std::unique_ptr<RecordOrder> order_;
  std::unique_ptr<ScopeCondition> while_;
  std::unique_ptr<ScopeCondition> filter_;
  std::vector<RecordWriteObserver*> observers_;
  LockPolicy* lock_policy_ = nullptr;
  AreaLocks locks_;
  std::unique_ptr<AreaAttachment> index_;
  std::unique_ptr<AreaAttachment> lock_;
  std::unique_ptr<AreaAttachment> semaphore_;

  std::map<int, MemoStream> streams_;
  int next_stream_ = 1;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_WORK_AREA_H_
