// Reading and writing records, the deleted mark and field values.

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "base/scope_guard.h"
#include "engine/dbf/field_codec.h"
#include "engine/errors/engine_error.h"
#include "engine/workarea/work_area.h"
#include "platform/charset.h"

namespace engine {
namespace {

int64_t RoundToInteger(double value) {
  if (!std::isfinite(value)) return 0;
  double r = std::round(value);
  if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

bool LooksLikeNumber(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return true;  // blank is 0
  size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  bool digits = false, dot = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

// ---- Raw record and decoded values.

void WorkArea::ReadRecordFromDisk(uint32_t recno, std::string* buffer) const {
  buffer->resize(dbf_.header().record_length);
  dbf_.ReadRecord(recno, reinterpret_cast<uint8_t*>(buffer->data()));
  if (oem_conversion_ && buffer->size() > 1) {
    platform::Cp850ToCp1252InPlace(buffer->data() + 1, buffer->size() - 1);
  }
}

void WorkArea::ForgetValues() {
  if (++generation_ == 0) {  // wrapped: no slot may look decoded by chance
    std::fill(decoded_in_.begin(), decoded_in_.end(), 0u);
    generation_ = 1;
  }
}

const FieldValue& WorkArea::DecodeValue(size_t i) const {
  // The record buffer is always record length bytes, and the field table was
  // checked against that length when the table was opened.
  DecodeField(dbf_.fields()[i], reinterpret_cast<const uint8_t*>(record_.data()),
              date_picture(), &values_[i]);
  decoded_in_[i] = generation_;
  return values_[i];
}

const std::vector<FieldValue>& WorkArea::AllValues() const {
  for (size_t i = 0; i < values_.size(); ++i) {
    if (decoded_in_[i] != generation_) DecodeValue(i);
  }
  return values_;
}

FieldValue& WorkArea::HeldValue(int n) {
  const size_t i = static_cast<size_t>(n - 1);
  decoded_in_[i] = generation_;
  return values_[i];
}

// Dates are encoded when they are put, not here: with a 2-digit-year picture
// re-encoding the decoded text would move stored dates outside the window
// by a century. Character fields are skipped too: their value is always
// exactly their stored bytes (a put encodes at once), so encoding them again
// would only copy them onto themselves.
void WorkArea::EncodeAll() {
  const auto& fields = dbf_.fields();
  auto* raw = reinterpret_cast<uint8_t*>(record_.data());
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type == 'D' || fields[i].type == 'C') continue;
    EncodeField(fields[i], value(static_cast<int>(i) + 1), date_picture(), raw);
  }
}

void WorkArea::LoadRecord(uint32_t recno) {
  ReadRecordFromDisk(recno, &record_);
  ForgetValues();
  recno_ = recno;
}

// ---- Reading.

uint32_t WorkArea::RecCount() {
  RefreshRecordCount();
  return dbf_.record_count();
}

void WorkArea::RefreshRecordCount() {
  if (!exclusive_) dbf_.set_record_count(dbf_.CountFromFileSize());
}

void WorkArea::GetDbfRecord(uint32_t recno) {
  if (recno > dbf_.record_count()) RefreshRecordCount();
  if (recno < 1 || recno > dbf_.record_count()) {
    ThrowEngineError(ErrorNumber::BeyondRange,
                     "Invalid record number = " + std::to_string(recno) + " (" + path() +
                         ")  [GetDbfRecord]");
  }
  LoadRecord(recno);
  bof_ = eof_ = false;
}

void WorkArea::RereadCurrent() {
  if (eof_ || recno_ < 1) return;
  if (recno_ > dbf_.record_count()) RefreshRecordCount();
  if (recno_ > dbf_.record_count()) return;
  LoadRecord(recno_);
}

// ---- Field puts.

void WorkArea::PutValue(int n, const FieldValue& value) {
  const FieldDef& f = Field(n, "PutField");
  auto* raw = reinterpret_cast<uint8_t*>(record_.data());
  EncodeField(f, value, date_picture(), raw);
  FieldValue& held = HeldValue(n);
  if (f.IsNumeric()) {
    // A number too wide for the field is stored as asterisks; the value
    // stays as given, so that writing the record stores asterisks again.
    held = FieldValue();
    held.number = f.IsFloat() ? value.number : static_cast<double>(value.integer);
    held.integer = value.integer;
  } else {
    DecodeField(f, raw, date_picture(), &held);
  }
}

void WorkArea::PutText(int n, std::string_view text) {
  const FieldDef& f = Field(n, "PutField");
  FieldValue v;
  switch (f.type) {
    case 'N':
    case 'F': {
      if (!LooksLikeNumber(text)) {
        ThrowEngineError(
            ErrorNumber::InvalidNumericFormat,
            "Field " + f.name + ": \"" + std::string(text) + "\" is not a number [PutField]");
      }
      v.number = ParseNumber(text);
      bool whole = text.find_first_of(".eE") == std::string_view::npos;
      v.integer = whole ? ParseInteger(text) : RoundToInteger(v.number);
      break;
    }
    case 'D': {
      std::string stored;
      if (!date_picture().ToStored(text, &stored)) {
        ThrowEngineError(ErrorNumber::InvalidParameter,
                         "Field " + f.name + ": \"" + std::string(text) +
                             "\" is not a date in the picture " + date_picture().Picture() +
                             " [PutField]");
      }
      v.text = date_picture().FromStored(stored);
      // Store the eight digits directly so that no window applies again.
      record_.replace(static_cast<size_t>(f.offset), 8, stored);
      DecodeField(f, reinterpret_cast<const uint8_t*>(record_.data()), date_picture(),
                  &HeldValue(n));
      return;
    }
    case 'L': {
      size_t first = text.find_first_not_of(' ');
      v.logical = first != std::string_view::npos &&
                  IsTrueLogical(static_cast<uint8_t>(text[first]));
      break;
    }
    case 'M': {
      CheckWritable("PutField");
      RequireMemo(n, "PutField");
      // Stored like a memo stream; trailing blanks and line ends do not
      // count, so a blank text stores nothing.
      std::string_view trimmed = text;
      while (!trimmed.empty() && static_cast<uint8_t>(trimmed.back()) <= 0x20) {
        trimmed.remove_suffix(1);
      }
      PrepareMemoAppend();
      v.integer = memo_.AppendForStream(ToDisk(trimmed));
      break;
    }
    default:
      v.text.assign(text);
      break;
  }
  PutValue(n, v);
}

void WorkArea::PutNumber(int n, double number) {
  const FieldDef& f = Field(n, "PutField");
  if (!f.IsNumeric()) {
    ThrowEngineError(ErrorNumber::InvalidParameter,
                     "Field " + f.name + " is not numeric [PutField]");
  }
  FieldValue v;
  v.number = number;
  v.integer = RoundToInteger(number);
  PutValue(n, v);
}

void WorkArea::PutLogical(int n, bool on) {
  const FieldDef& f = Field(n, "PutField");
  if (f.type != 'L') {
    ThrowEngineError(ErrorNumber::InvalidParameter,
                     "Field " + f.name + " is not logical [PutField]");
  }
  FieldValue v;
  v.logical = on;
  PutValue(n, v);
}

void WorkArea::ClearRecord() {
  record_.assign(dbf_.header().record_length, ' ');
  ForgetValues();
}

// ---- Writing.

void WorkArea::CheckWritable(const char* operation) const {
  if (read_only_) {
    ThrowEngineError(ErrorNumber::AccessDenied, path() + " is open read-only [" + operation + "]");
  }
}

void WorkArea::PutDbfRecord(uint32_t recno) {
  CheckWritable("PutDbfRecord");
  if (recno > dbf_.record_count()) RefreshRecordCount();
  if (recno < 1) {
    ThrowEngineError(ErrorNumber::BeyondRange,
                     "Invalid record number = 0 (" + path() + ")  [PutDbfRecord]");
  }
  WriteRecordNow(std::min<uint64_t>(recno, uint64_t{dbf_.record_count()} + 1));
}

void WorkArea::AppendRec() {
  CheckWritable("APPEND");
  CountRecordsInFileBeforeWrite();
  // Appends need the append lock: while this area has held it without a
  // break since it last counted, nobody else can have appended, and the
  // count it keeps is the file's.
  const bool locked = shared() && locks_.state == LockState::AppendLock;
  if (!locked || counted_under_grant_ != locks_.append_grants) {
    RefreshRecordCount();
    counted_under_grant_ = locked ? locks_.append_grants : 0;
  }
  if (shared() && lock_policy_) lock_policy_->CheckAppend(*this);
  WriteRecordNow(dbf_.record_count() + 1);
}

void WorkArea::ReplaceRec() {
  CheckWritable("REPLACE");
  if (eof_ || recno_ < 1 || recno_ > dbf_.record_count()) {
    ThrowEngineError(ErrorNumber::BeyondRange, path() + " is empty or at EOF [REPLACE]");
  }
  if (shared() && lock_policy_) lock_policy_->CheckReplace(*this, recno_);
  WriteRecordNow(recno_);
}

void WorkArea::RestoreCurrent(CurrentRecord saved) {
  record_ = std::move(saved.record);
  ForgetValues();
  if (saved.values.size() == values_.size()) {
    values_ = std::move(saved.values);
    std::fill(decoded_in_.begin(), decoded_in_.end(), generation_);
  }
  recno_ = saved.recno;
  bof_ = saved.bof;
  eof_ = saved.eof;
}

bool WorkArea::TakeBackWrite(bool append, uint32_t recno, uint32_t old_count,
                             const std::string& old_disk) {
  try {
    if (append && dbf_.DropGatheredRecord(recno)) {
      dbf_.set_record_count(old_count);
      return true;  // the file never saw it
    }
    if (append) {
      dbf_.TakeBackAppend(old_count);
      dbf_.UpdateHeader(engine_.Today(), false);  // the mark is written
    } else {
      dbf_.WriteRecord(recno, reinterpret_cast<const uint8_t*>(old_disk.data()));
    }
    if (engine_.settings().flush_on_write) dbf_.Flush(append ? "Append" : "Replace");
    return true;
  } catch (const EngineError&) {
    return false;
  }
}

void WorkArea::WriteRecordNow(uint32_t recno) {
  CountRecordsInFileBeforeWrite();
  const bool gather = GatherAppends();
  if (!gather || recno <= dbf_.record_count() || !dbf_.CanGather(recno)) {
    // A block that is full, or records that must reach the file before
    // this write (FlushOnWrite is on again, or this is no append).
    WriteGatheredAppends();
  }
  const uint32_t count = dbf_.record_count();
  const bool append = recno > count;
  if (append) {
    uint32_t limit = dbf_.header().layout == HeaderLayout::DBase2 ? 0xFFFF : 0xFFFFFFFE;
    if (count >= limit) {
      ThrowEngineError(ErrorNumber::BeyondRange, path() + " cannot hold more records [APPEND]");
    }
    recno = count + 1;
  }
  EncodeAll();
  // What goes to disk; the buffer then holds exactly what a re-read gives
  // (characters that code page 850 lacks come back as their substitutes), so
  // keys computed from it match the file.
  std::string& disk = disk_record_;
  disk.assign(record_);
  if (oem_conversion_ && disk.size() > 1) {
    platform::Cp1252ToCp850InPlace(disk.data() + 1, disk.size() - 1);
    std::copy(disk.begin() + 1, disk.end(), record_.begin() + 1);
    platform::Cp850ToCp1252InPlace(record_.data() + 1, record_.size() - 1);
    ForgetValues();
  }

  // Observers are opened in order and closed in reverse order, and only those
  // that were opened are closed: an observer that brackets the write (the
  // semaphore's write lock) then encloses everything the later ones do.
  size_t begun = 0;
  write_unfinished_ = false;
  const uint32_t recno_before = recno_;
  const bool bof_before = bof_;
  const bool eof_before = eof_;
  const TableState state_before = state_;
  std::string old_disk;       // a replaced record as it was on disk
  bool touched_file = false;  // from here on a failure must put it back
  auto end_writes = [&](bool failed) {
    std::exception_ptr first;
    while (begun > 0) {
      RecordWriteObserver* o = observers_[--begun];
      try {
        o->EndWrite(*this, failed);
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    return first;
  };
  ScopeGuard undo_on_failure([&] {
    if (touched_file) {
      if (!TakeBackWrite(append, recno, count, old_disk)) write_unfinished_ = true;
      // The values stay in the buffer, so that the write can be tried again.
      CurrentRecord kept = SaveCurrent();
      kept.recno = recno_before;
      kept.bof = bof_before;
      kept.eof = eof_before;
      RestoreCurrent(std::move(kept));
      if (append) dbf_.set_record_count(count);
      state_ = state_before;
    }
    end_writes(true);  // the write's own failure is the one reported
  });
  for (; begun < observers_.size(); ++begun) observers_[begun]->BeginWrite(*this);
  if (!append && !observers_.empty()) {
    // The observers see the old record as the current one.
    CurrentRecord replacing = SaveCurrent();
    ScopeGuard restore_on_failure([&] { RestoreCurrent(std::move(replacing)); });
    LoadRecord(recno);
    for (RecordWriteObserver* o : observers_) o->BeforeReplace(*this, recno);
    restore_on_failure.Dismiss();
    RestoreCurrent(std::move(replacing));
  }
  if (!append) {
    old_disk.resize(dbf_.header().record_length);
    dbf_.ReadRecord(recno, reinterpret_cast<uint8_t*>(old_disk.data()));
  }
  touched_file = true;
  if (append && gather) {
    dbf_.GatherRecord(recno, reinterpret_cast<const uint8_t*>(disk.data()));
  } else {
    // An appended record carries the end-of-file mark in the same write.
    dbf_.WriteRecord(recno, reinterpret_cast<const uint8_t*>(disk.data()), append);
  }
  recno_ = recno;
  bof_ = eof_ = false;
  if (append) {
    dbf_.set_record_count(recno);
    state_ = TableState::Appended;
  } else if (state_ != TableState::Appended) {
    state_ = TableState::Changed;
  }
  if (engine_.settings().flush_on_write) {
    if (append) {
      // The end-of-file mark went with the record.
      dbf_.UpdateHeader(engine_.Today(), false);
      header_dirty_ = false;
      dbf_.Flush("Append");
      state_ = TableState::Unchanged;
    } else {
      dbf_.Flush("Replace");
    }
  }
  for (RecordWriteObserver* o : observers_) {
    if (append) {
      o->AfterAppend(*this, recno);
    } else {
      o->AfterReplace(*this, recno);
    }
  }
  order_->SyncTo(recno);
  order_past_end_ = false;
  undo_on_failure.Dismiss();
  if (std::exception_ptr failure = end_writes(false)) {
    std::rethrow_exception(failure);
  }
}

void WorkArea::CheckCurrentRecord(const char* operation, int error,
                                  const char* what) const {
  if (eof_ || recno_ < 1 || recno_ > dbf_.record_count()) {
    ThrowEngineError(error, path() + what + " [" + operation + "]");
  }
}

void WorkArea::DeleteRec() {
  CheckWritable("DeleteRec");
  if (engine_.settings().flush_on_write) WriteGatheredAppends();
  RefreshRecordCount();
  CheckCurrentRecord("DeleteRec", 1103, " at EOF");
  if (shared() && lock_policy_) lock_policy_->CheckDelete(*this, recno_);
  record_[0] = '*';
  dbf_.WriteDeletedMark(recno_, '*', "DeleteRec");
  if (state_ != TableState::Appended) state_ = TableState::Changed;
  if (engine_.settings().flush_on_write) dbf_.Flush("DeleteRec");
}

void WorkArea::RecallRec() {
  CheckWritable("RecallRec");
  if (engine_.settings().flush_on_write) WriteGatheredAppends();
  RefreshRecordCount();
  CheckCurrentRecord("RecallRec", 1103, " at EOF");
  if (shared() && lock_policy_) lock_policy_->CheckRecall(*this, recno_);
  record_[0] = ' ';
  dbf_.WriteDeletedMark(recno_, ' ', "RecallRec");
  if (state_ != TableState::Appended) state_ = TableState::Changed;
  if (engine_.settings().flush_on_write) dbf_.Flush("RecallRec");
}

}  // namespace engine
