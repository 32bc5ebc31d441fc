/*
 * Opens a dBASE table, checks its prologue and field descriptors, then reads, writes and appends
 * records. Reads go to the record read-ahead first, then to a memory mapping, then to the file.
 * Appended records may be gathered in memory (gathered_) and written in blocks. Methods that write
 * straight to the file call UseGathered and drop the read-ahead before writing, and gathering a
 * record also drops the read-ahead. The header's raw bytes stay in memory and UpdateHeader
 * rewrites them.
 */
#include "engine/dbf/dbf_file.h"

#include <algorithm>
#include <vector>

#include "base/scope_guard.h"
#include "engine/errors/engine_error.h"
#include "platform/win_error.h"

namespace engine {
namespace {

const char* const kNotDbase = " is not a dBASE database.";

bool IsKnownType(char type) {
  switch (type) {
    case 'C': case 'D': case 'F': case 'L': case 'M': case 'N':
      return true;
    default:
      return false;
  }
}

}  // namespace

void DbfFile::Open(const std::string& path, platform::FileAccess access,
                   platform::FileShare share, bool repair_record_count) {
  // Reopening resets all state, and the guard below closes the file if any later check throws.
  Close();
  path_ = path;
  fields_.clear();
  header_ = DbfHeader();
  if (int err = file_.Open(path, access, share)) {
    ThrowEngineError(err, "Failure to open " + path + " [USE/OpenDbf]");
  }
  ScopeGuard close_on_failure([this] { file_.Close(); });
  uint8_t prologue[kPrologueLength];
  size_t got = 0;
  int err = file_.ReadAt(0, prologue, sizeof prologue, &got);
  if (err) ThrowEngineError(err, "Error reading " + path + " [Use/OpenDbf]");
  if (got < sizeof prologue) {
    ThrowEngineError(ErrorNumber::NotDbaseFile,
                     path + kNotDbase + " (Prolog is less than 32 bytes) [USE/OpenDBF]");
  }
  if (!IsAcceptedVersion(prologue[0])) {
    ThrowEngineError(ErrorNumber::NotDbaseFile,
                     path + kNotDbase + "(Invalid version byte)+ [USE/OpenDBF]");
  }
  header_ = DecodePrologue(prologue);
  long slots = FieldSlotsFromHeaderLength(header_);
  if (slots < 1 || slots > 255) {
    ThrowEngineError(ErrorNumber::NotDbaseFile,
                     path + kNotDbase + " (Number of fields is out of range) [Use/OpenDbf]");
  }
  ReadDescriptors();
  // With repair_record_count, the stored count is replaced by the number of whole records the file
  // size allows.
  if (repair_record_count) header_.record_count = CountFromFileSize();
  // Nobody else can write a file held exclusively: what was read ahead
  // stays valid until this handle writes. A mapping is exact for any file
  // whose writers all share this machine's page cache.
  const bool exclusive = share == platform::FileShare::Exclusive;
  read_ahead_.Enable(exclusive, header_.record_length);
  if (exclusive || platform::IsOnLocalFileSystem(file_)) mapping_.Map(file_);
  close_on_failure.Dismiss();
}

void DbfFile::ReadDescriptors() {
  const size_t header_length = header_.header_length;
  std::vector<uint8_t> header(header_length);
  size_t got = 0;
  int err = file_.ReadAt(0, header.data(), header.size(), &got);
  if (err || got < header.size()) {
    ThrowEngineError(err ? err : Code(ErrorNumber::DiskRead),
                     "Error reading " + path_ + " [Use/OpenDbf]");
  }
  const size_t size = static_cast<size_t>(header_.DescriptorSize());
  size_t at = static_cast<size_t>(header_.DescriptorStart());
  long slots = FieldSlotsFromHeaderLength(header_);
  int offset = 1;
  // The loop stops at the slot count, at the header's end or at the terminator byte, whichever
  // comes first. A descriptor cut off by the header's end is refused.
  for (long i = 0; i < slots && at < header_length; ++i, at += size) {
    if (header[at] == kEndOfDescriptors) break;
    if (at + size > header_length) {
      ThrowEngineError(
          ErrorNumber::NotDbaseFile,
          path_ + kNotDbase + " (Field descriptors run past the header) [Use/OpenDbf]");
    }
    FieldDef field;
    DecodeDescriptor(header_, &header[at], &field);
    // B, G and P fields are read back as M, so only the six types IsKnownType accepts remain.
    if (field.type == 'B' || field.type == 'G' || field.type == 'P') field.type = 'M';
    if (!IsKnownType(field.type)) {
      ThrowEngineError(ErrorNumber::InvalidFieldType,
                       "Field: " + field.name + " [" + std::string(1, field.type) + "] in " +
                           path_ + " is not a valid field type");
    }
    if (!field.IsNumeric()) field.decimals = 0;
    field.offset = offset;
    offset += field.width;
    fields_.push_back(std::move(field));
  }
  if (fields_.empty()) {
    // The number the system gives a table without fields.
    ThrowEngineError(ErrorNumber::CorruptedIndex,
                     path_ + kNotDbase + " (No field descriptors) [Use/OpenDbf]");
  }
  header_.field_count = static_cast<int>(fields_.size());
  // needed is 1 plus the field widths, so fields of 10 and 5 bytes need 16; a dBASE II file
  // stating 15 for them is accepted as 16.
  uint32_t needed = static_cast<uint32_t>(offset);
  // dBASE II files may count the record length without the deleted mark.
  if (header_.layout == HeaderLayout::DBase2 && header_.record_length + 1 == needed) {
    header_.record_length = needed;
  }
  if (header_.record_length != needed) {
    ThrowEngineError(ErrorNumber::NotDbaseFile,
                     path_ + kNotDbase +
                         " (Record length does not match the field descriptors) "
                         "[Use/OpenDbf]");
  }
}

uint32_t DbfFile::CountFromFileSize() const {
  UseGathered();
  uint64_t size = 0;
  if (file_.Size(&size) != 0 || size <= header_.header_length ||
      header_.record_length == 0) {
    return 0;
  }
  // Counts whole records only. Header 97, record length 21 and size 161 give (161 - 97) / 21 = 3,
  // leaving out the trailing mark and any partial record. The result is zero when the size cannot
  // be read or the file is no larger than its header.
  uint64_t count = (size - header_.header_length) / header_.record_length;
  return count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(count);
}

void DbfFile::CountNeverBelowFile() {
  header_.record_count = std::max(header_.record_count, CountFromFileSize());
}

uint32_t DbfFile::ReadStoredRecordCount() const {
  uint8_t bytes[8] = {};
  size_t got = 0;
  if (file_.ReadAt(0, bytes, sizeof bytes, &got) != 0 || got != sizeof bytes) return 0;
  // dBASE II keeps a 16-bit count in bytes 1-2; the other layouts keep a 32-bit little-endian
  // count in bytes 4-7. A failed or short read gives 0.
  if (header_.layout == HeaderLayout::DBase2) return bytes[1] | (uint32_t{bytes[2]} << 8);
  return bytes[4] | (uint32_t{bytes[5]} << 8) | (uint32_t{bytes[6]} << 16) |
         (uint32_t{bytes[7]} << 24);
}

void DbfFile::set_production_index(bool on) {
  header_.production_index = on;
  // Only the in-memory prologue changes; the file gets byte 28 when UpdateHeader writes raw.
  if (header_.layout != HeaderLayout::DBase2) header_.raw[28] = on ? 1 : 0;
}

uint64_t DbfFile::RecordOffset(uint32_t recno) const {
  // Records are numbered from 1, so header 97 and length 21 put record 3 at 97 + 2 * 21 = 139.
  return static_cast<uint64_t>(header_.header_length) +
         static_cast<uint64_t>(recno - 1) * header_.record_length;
}

bool DbfFile::ReadAhead(RecordReadAhead::Span span) const {
  uint8_t* room = read_ahead_.Room(span.count);
  size_t got = 0;
  // At the end of the file, got may be shorter than bytes, and Keep is told how many arrived. On
  // an error the window is dropped, and returning false sends the caller to the mapping or the
  // file.
  const size_t bytes = static_cast<size_t>(span.count) * header_.record_length;
  if (file_.ReadAt(RecordOffset(span.first), room, bytes, &got) != 0) {
    read_ahead_.Drop();
    return false;
  }
  read_ahead_.Keep(span.first, got);
  return true;
}

void DbfFile::ReadRecord(uint32_t recno, uint8_t* buffer) const {
  // Gathered bytes are not in the file yet, so a read that touches them needs UseGathered first.
  if (gathered_.Overlaps(RecordOffset(recno), header_.record_length)) UseGathered();
  // In sequence, a block read copies from the page cache faster than a
  // mapping can be walked page by page.
  if (read_ahead_.enabled()) {
    if (read_ahead_.Take(recno, buffer)) return;
    const RecordReadAhead::Span span = read_ahead_.Plan(recno);
    // A span of one record is read directly rather than through the window.
    if (span.count > 1 && ReadAhead(span) && read_ahead_.Take(recno, buffer)) return;
  }
  size_t got = 0;
  int err = 0;
  // The mapping is tried first; when it cannot serve the range, the file is read.
  if (!mapping_.Read(file_, RecordOffset(recno), buffer, header_.record_length, &got)) {
    err = file_.ReadAt(RecordOffset(recno), buffer, header_.record_length, &got);
  }
  if (err || got < header_.record_length) {
    ThrowEngineError(err ? err : Code(ErrorNumber::UnexpectedEndOfFile),
                     "File:  " + path_ + "  [GetDbfRecord]");
  }
}

void DbfFile::WriteRecord(uint32_t recno, const uint8_t* buffer, bool end_mark) {
  UseGathered();
  read_ahead_.Drop();
  const uint8_t* data = buffer;
  size_t size = header_.record_length;
  // The end-of-file mark travels in the same write call, copied together with the record into the
  // reusable with_mark_ buffer.
  if (end_mark) {
    with_mark_.assign(buffer, buffer + size);
    with_mark_.push_back(kEndOfFile);
    data = with_mark_.data();
    ++size;
  }
  if (int err = file_.WriteAt(RecordOffset(recno), data, size)) {
    ThrowEngineError(err, "File:  " + path_ + " [Replace/Append/PutDbfRecord]");
  }
}

void DbfFile::TakeBackAppend(uint32_t count) {
  const std::string where = "File:  " + path_ + " [Replace/Append/PutDbfRecord]";
  UseGathered();
  read_ahead_.Drop();
  // end is where record count + 1 begins, which is the record being taken back.
  const uint64_t end = RecordOffset(count + 1);
  uint64_t size = 0;
  if (int err = file_.Size(&size)) ThrowEngineError(err, where);
  // The count drops before any change to the file, so it stays reduced even if the truncation
  // throws.
  header_.record_count = count;
  if (size > end + header_.record_length + 1) return;  // not ours alone
  // Cut first: whatever happens next, the file never holds part of the
  // record. The mark after the last record is a courtesy to other programs;
  // on a full disk it may not fit, and the count does not depend on it.
  if (int err = file_.Truncate(end)) ThrowEngineError(err, where);
  const uint8_t eof = kEndOfFile;
  file_.WriteAt(end, &eof, 1);
}

void DbfFile::WriteDeletedMark(uint32_t recno, uint8_t mark, const char* operation) {
  UseGathered();
  read_ahead_.Drop();
  if (int err = file_.WriteAt(RecordOffset(recno), &mark, 1)) {
    ThrowEngineError(err, "File:  " + path_ + " [" + operation + "]");
  }
}

void DbfFile::UpdateHeader(const platform::LocalDate& today, bool appended) {
  UseGathered();
  read_ahead_.Drop();  // the end-of-file mark may land where a block ended
  auto& raw = header_.raw;
  // Before writing, the count is raised to what the file holds, so the header never states fewer
  // records than are there.
  CountNeverBelowFile();
  uint32_t count = header_.record_count;
  size_t write_length = kPrologueLength;
  // dBASE II keeps a 16-bit count in bytes 1-2 and the month, day and 2-digit year in bytes 3-5
  // (2024 is stored as 24). Only its first 8 bytes are written.
  if (header_.layout == HeaderLayout::DBase2) {
    raw[1] = static_cast<uint8_t>(count);
    raw[2] = static_cast<uint8_t>(count >> 8);
    raw[3] = static_cast<uint8_t>(today.month);
    raw[4] = static_cast<uint8_t>(today.day);
    raw[5] = static_cast<uint8_t>(today.year % 100);
    write_length = 8;
  } else {
    // Keep what another program put into bytes 16 to 27.
    uint8_t middle[12];
    size_t got = 0;
    // If this read fails, the in-memory copy of those bytes is written instead.
    if (file_.ReadAt(16, middle, sizeof middle, &got) == 0 && got == sizeof middle) {
      std::copy(middle, middle + sizeof middle, raw.begin() + 16);
    }
    // Years count from 1900, so 2024 is stored as 124.
    raw[1] = static_cast<uint8_t>(today.year - 1900);
    raw[2] = static_cast<uint8_t>(today.month);
    raw[3] = static_cast<uint8_t>(today.day);
    raw[4] = static_cast<uint8_t>(count);
    raw[5] = static_cast<uint8_t>(count >> 8);
    raw[6] = static_cast<uint8_t>(count >> 16);
    raw[7] = static_cast<uint8_t>(count >> 24);
  }
  header_.year = today.year;
  header_.month = today.month;
  header_.day = today.day;
  const std::string where = "Error writing " + path_ + " [UpdateHeader]";
  if (int err = file_.WriteAt(0, raw.data(), write_length)) ThrowEngineError(err, where);
  if (appended) {
    uint8_t eof = kEndOfFile;
    // The mark goes right after the last record: header 97, length 21 and count 3 put it at 160.
    uint64_t at = static_cast<uint64_t>(header_.header_length) +
                  static_cast<uint64_t>(count) * header_.record_length;
    if (int err = file_.WriteAt(at, &eof, 1)) ThrowEngineError(err, where);
  }
}

void DbfFile::Flush(const char* operation) {
  UseGathered();
  if (int err = file_.Flush()) {
    ThrowEngineError(err, "Unable to flush file " + path_ + " [" + operation + "]");
  }
}

// ---- Gathered appends.

uint32_t DbfFile::FirstGatheredRecord() const {
  // With header 97 and length 21, a block starting at 139 begins with record (139 - 97) / 21 + 1 =
  // 3.
  return static_cast<uint32_t>((gathered_.start() - header_.header_length) /
                               header_.record_length) + 1;
}

bool DbfFile::CanGather(uint32_t recno) const {
  // Fullness is checked only before a record is added, so a block can pass kBlockBytes by up to
  // one record.
  return !gathered_.full() && gathered_.Continues(RecordOffset(recno));
}

void DbfFile::GatherRecord(uint32_t recno, const uint8_t* buffer) {
  read_ahead_.Drop();
  gathered_.Add(RecordOffset(recno), buffer, header_.record_length);
}

bool DbfFile::DropGatheredRecord(uint32_t recno) {
  // Only the last gathered record can be dropped: the block must end exactly where record recno +
  // 1 would begin.
  if (gathered_.empty() || gathered_.end() != RecordOffset(recno + 1)) return false;
  const uint32_t first = FirstGatheredRecord();
  if (recno == first) {
    // When it was the only record, clearing lets the next gathered record set a fresh start
    // offset.
    gathered_.Clear();
  } else {
    gathered_.Shrink(header_.record_length);
  }
  return true;
}

void DbfFile::WriteGathered() {
  if (gathered_.empty()) return;
  const uint32_t first = FirstGatheredRecord();
  // The end-of-file mark rides along; the next block overwrites it.
  const uint8_t mark = kEndOfFile;
  // After the write the buffer is empty, so the next gathered record starts a new block at the
  // mark's offset and overwrites the mark.
  gathered_.Add(gathered_.end(), &mark, 1);
  if (int err = gathered_.WriteTo(file_)) {
    // WriteTo has cut the file back to the block's start, so the count returns to the records
    // before the block: a block starting at record 101 leaves at most 100.
    header_.record_count = std::min(header_.record_count, first - 1);
    // As in TakeBackAppend, the mark is a courtesy that may not fit.
    const uint8_t eof = kEndOfFile;
    file_.WriteAt(RecordOffset(first), &eof, 1);
    ThrowEngineError(err, "File:  " + path_ + " [Replace/Append/PutDbfRecord]");
  }
}

void DbfFile::DropGathered() {
  if (gathered_.empty()) return;
  // Discarding the block without writing also takes back the count of the records it held.
  header_.record_count = std::min(header_.record_count, FirstGatheredRecord() - 1);
  gathered_.Clear();
}

}  // namespace engine
