// An open table file: its header, field table and record I/O.
//
// Raw bytes only: the character conversion, the decoded values and the
// current record live in the work area. Every failure is an EngineError with
// the number and text that the engine's open, read and write operations give.

#ifndef VELORIN_ENGINE_DBF_DBF_FILE_H_
#define VELORIN_ENGINE_DBF_DBF_FILE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/dbf/append_buffer.h"
#include "engine/dbf/dbf_header.h"
#include "engine/dbf/field_def.h"
#include "engine/dbf/record_read_ahead.h"
#include "platform/file.h"
#include "platform/file_mapping.h"
#include "platform/local_date.h"

namespace engine {

class DbfFile {
 public:
  // Opens the table and reads its header and field table (steps 3 to 7 of
  // opening a table). With `repair_record_count` the record count is taken
  // from the file size. Errors: the system's number with "Failure to open
  // ..."; 210 not a table; 211 unknown field type; 100 short header; 222
  // empty descriptor list; 210 when the record length does not match the
  // field widths.
  void Open(const std::string& path, platform::FileAccess access,
            platform::FileShare share, bool repair_record_count);
  // Drops gathered appends that were not written (see GatherRecord).
  void Close() {
    gathered_.Clear();
    read_ahead_.Enable(false, 0);
    mapping_.Unmap();
    file_.Close();
  }
  bool IsOpen() const { return file_.IsOpen(); }

  const std::string& path() const { return path_; }
  const DbfHeader& header() const { return header_; }
  const std::vector<FieldDef>& fields() const { return fields_; }

  uint32_t record_count() const { return header_.record_count; }
  void set_record_count(uint32_t count) { header_.record_count = count; }
  // (file size - header length) div record length: records another process
  // appended count, a partial last record and the end-of-file mark do not.
  uint32_t CountFromFileSize() const;
  // The record count as the header on disk says it now (another process
  // may have written it since this one opened the file); 0 when unreadable.
  uint32_t ReadStoredRecordCount() const;
  // Raises the count to the whole records in the file: records that another
  // process appended, or that a process which died left behind a header
  // it never updated, are the table's records all the same.
  void CountNeverBelowFile();

  void set_production_index(bool on);

  // Reads record `recno` (1-based, not checked against the count) into
  // `buffer` (record length bytes). A short read is error 213. A file opened
  // exclusively reads ahead when records are read in sequence
  // (record_read_ahead.h); every write below drops what was read ahead.
  // Other records come from a mapping of the file where one is kept (see
  // Open), which shows every write of this and other processes at once, or
  // else from a read call.
  void ReadRecord(uint32_t recno, uint8_t* buffer) const;
  // Writes record `recno` from `buffer`; with `end_mark` the end-of-file
  // mark follows it in the same write (an append of the last record).
  void WriteRecord(uint32_t recno, const uint8_t* buffer, bool end_mark = false);
  // Writes the deleted mark (byte 0) of record `recno`; `operation` names
  // the caller in error texts.
  // Takes back an append that failed part-way: the file ends again after
  // record `count` (followed by the end-of-file mark when it still fits) and
  // the count is `count`. Nothing is cut when records beyond the failed one
  // have appeared.
  void TakeBackAppend(uint32_t count);

  void WriteDeletedMark(uint32_t recno, uint8_t mark, const char* operation);

  // ---- Gathered appends (a file held exclusively, FlushOnWrite off).
  // Appended records wait in memory and go to the file as one block
  // (append_buffer.h). Every operation here that reads or writes the file
  // where they matter (reading one of them, the file size, any other
  // write, the header update, a flush) first calls `before_gathered_use`,
  // which the owner sets to write them together with whatever they depend
  // on (their memo texts); without it they are written alone.
  std::function<void()> before_gathered_use;
  bool has_gathered() const { return !gathered_.empty(); }
  // Whether record `recno` can join the gathered ones without writing them
  // first (it follows them and the block is not full).
  bool CanGather(uint32_t recno) const;
  // Keeps record `recno` (the next record) in memory instead of writing it.
  void GatherRecord(uint32_t recno, const uint8_t* buffer);
  // Takes back the last gathered record `recno` (an append that failed
  // after its record was gathered); false when it is not gathered.
  bool DropGatheredRecord(uint32_t recno);
  // Writes the gathered records as one block. When that fails, the file is
  // cut back to where the block began (with the end-of-file mark after the
  // last record), the record count no longer includes the block's records,
  // and the error is thrown as a record write's.
  void WriteGathered();
  // Drops the gathered records unwritten; the count goes back as above.
  void DropGathered();

  // The header update: re-reads bytes 16 to 27 (so values another program
  // put there survive), sets the date and the record count and writes the
  // prologue; with `appended` also the end-of-file mark after the last
  // record. The count written is never below the whole records in the file
  // (see CountNeverBelowFile).
  void UpdateHeader(const platform::LocalDate& today, bool appended);

  void Flush(const char* operation);

  platform::File& file() { return file_; }
  const platform::File& file() const { return file_; }

 private:
  void ReadDescriptors();
  // Writes the gathered records through the owner's hook before the file
  // is used where they matter.
  void UseGathered() const {
    if (gathered_.empty()) return;
    if (before_gathered_use) {
      before_gathered_use();
    } else {
      const_cast<DbfFile*>(this)->WriteGathered();
    }
  }
  uint32_t FirstGatheredRecord() const;
  uint64_t RecordOffset(uint32_t recno) const;
  // Fills the read-ahead with `span`; false when the read failed (the
  // record is then read alone, which reports the error).
  bool ReadAhead(RecordReadAhead::Span span) const;

  platform::File file_;
  std::string path_;
  DbfHeader header_;
  std::vector<FieldDef> fields_;
  mutable RecordReadAhead read_ahead_;
  AppendBuffer gathered_;
  std::vector<uint8_t> with_mark_;  // a record with the end-of-file mark
  // Empty for a shared file on a network file system, whose other writers'
  // changes a mapping may not see.
  mutable platform::FileMapping mapping_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_DBF_FILE_H_
