// Opening, closing and describing a work area's table.

#include "engine/workarea/work_area.h"

#include <algorithm>
#include <optional>

#include "base/ascii.h"
#include "base/scope_guard.h"
#include "engine/dbf/field_codec.h"
#include "engine/dbf/table_path.h"
#include "engine/errors/engine_error.h"
#include "engine/workarea/natural_order.h"
#include "engine/workarea/table_sharing.h"
#include "platform/charset.h"

namespace engine {
namespace {

// Access and share of a numeric access mode: the low bits give the access
// (0 read, 1 write, 2 read/write), 0x40 shares the file with everybody;
// every other share value keeps others out.
void ModeFromNumber(int mode, platform::FileAccess* access,
                    platform::FileShare* share) {
  *access = (mode & 3) == 0 ? platform::FileAccess::Read
                            : platform::FileAccess::ReadWrite;
  *share = (mode & 0x70) == 0x40 ? platform::FileShare::DenyNone
                                 : platform::FileShare::Exclusive;
}

}  // namespace

WorkArea::WorkArea(AreaContext& engine, int number)
    : engine_(engine),
      sharing_(engine.sharing()),
      date_picture_(engine.date_picture()),
      number_(number) {}

WorkArea::~WorkArea() {
  try {
    Close();
  } catch (...) {
    // Destruction cannot report; Engine::CloseAll records close errors.
  }
}

void WorkArea::Open(const std::string& path, const OpenOptions& options) {
  Close();
  platform::FileAccess access = options.read_only ? platform::FileAccess::Read
                                                  : platform::FileAccess::ReadWrite;
  platform::FileShare share = options.exclusive ? platform::FileShare::Exclusive
                                                : platform::FileShare::DenyNone;
  const EngineSettings& settings = engine_.settings();
  const int mode = options.access_mode.value_or(settings.open_mode_override);
  if (mode != kNoOpenModeOverride) {
    ModeFromNumber(mode, &access, &share);
    if (options.read_only) access = platform::FileAccess::Read;
  }
  dbf_.Open(path, access, share,
            options.repair_record_count.value_or(settings.repair_record_count));
  exclusive_ = share == platform::FileShare::Exclusive;
  read_only_ = access == platform::FileAccess::Read;
  semaphore_protocol_ = mode == kNoOpenModeOverride || mode == kAccessSharedReadWrite;
  semaphore_folder_ = options.semaphore_folder.value_or(settings.semaphore_folder);
  ScopeGuard close_on_failure([this] {
    memo_.Close();
    dbf_.Close();
  });
  if (dbf_.header().has_memo) {
    std::string memo_path = CompanionPath(path, "DBT");
    if (dbf_.header().version == 0xF5 && !platform::FileExists(memo_path)) {
      std::string fpt = CompanionPath(path, "FPT");
      if (platform::FileExists(fpt)) memo_path = fpt;
    }
    memo_.Open(memo_path, MemoLayoutOfVersion(dbf_.header().version), access, share, !exclusive_);
    const SemaphoreTiming& timing = engine_.settings().semaphore_timing;
    memo_.set_lock_wait_ms(std::uint64_t{timing.lock_pause_ms} *
                           static_cast<std::uint64_t>(std::max(timing.lock_attempts, 1)));
  }
  alias_ = options.alias.empty() ? ascii::ToUpper(TableBaseName(path)) : options.alias;
  state_ = TableState::Unchanged;
  header_dirty_ = false;
  counted_under_grant_ = 0;
  records_in_file_counted_ = false;
  order_ = std::make_unique<NaturalOrder>([this] { return dbf_.record_count(); });
  record_.assign(dbf_.header().record_length, ' ');
  values_.assign(dbf_.fields().size(), FieldValue());
  decoded_in_.assign(dbf_.fields().size(), 0u);
  generation_ = 1;
  if (dbf_.record_count() >= 1) {
    LoadRecord(1);
    order_->SyncTo(1);
    bof_ = eof_ = false;
  } else {
    ForgetValues();
    recno_ = 0;
    bof_ = eof_ = true;
    order_past_end_ = true;
  }
  dbf_.before_gathered_use = [this] { WriteGatheredAppends(); };
  memo_.before_gathered_use = [this] { WriteGatheredAppends(); };
  close_on_failure.Dismiss();
  sharing_.TableOpened(*this);
}

void WorkArea::Close() {
  if (!IsOpen()) return;
  // Gathered appends go first, so that the index still follows the table
  // when their block cannot be written; that error is reported once the
  // table is closed.
  std::optional<EngineError> gathered_failure;
  try {
    WriteGatheredAppends();
  } catch (const EngineError& error) {
    gathered_failure = error;
  }
  // The layers hung on the table close first; their errors are noted and the
  // table is closed all the same.
  for (auto* attachment : {&index_, &lock_, &semaphore_}) {
    if (!*attachment) continue;
    try {
      (*attachment)->BeforeClose(*this);
    } catch (const EngineError& error) {
      engine_.errors().Record(error);
    }
  }
  streams_.clear();
  // The files close whether or not the header can be brought up to date; a
  // failure of the update is reported once they are closed.
  ScopeGuard close_files([this] {
    memo_.Close();
    dbf_.Close();
    ResetState();
  });
  if (HeaderUpdatePending()) UpdateHeaderNow();
  close_files.Release();
  if (gathered_failure) throw *gathered_failure;
}

bool WorkArea::GatherAppends() const {
  return exclusive_ && !read_only_ && !engine_.settings().flush_on_write;
}

void WorkArea::PrepareMemoAppend() {
  const bool flush = engine_.settings().flush_on_write;
  if (flush) WriteGatheredAppends();
  memo_.set_flush_on_write(flush);
  memo_.set_gather_appends(GatherAppends());
}

void WorkArea::WriteGatheredAppends() {
  if (!has_gathered_appends()) return;
  try {
    memo_.WriteGathered();
  } catch (const EngineError&) {
    // The records may refer to the texts that were lost.
    dbf_.DropGathered();
    AfterGatheredLost();
    throw;
  }
  try {
    dbf_.WriteGathered();
  } catch (const EngineError&) {
    AfterGatheredLost();
    throw;
  }
}

void WorkArea::AfterGatheredLost() {
  const uint32_t count = dbf_.record_count();
  if (recno_ > count) {
    recno_ = count + 1;
    eof_ = true;
    bof_ = count == 0;
    order_past_end_ = true;
  }
  for (RecordWriteObserver* o : observers_) o->RecordsTakenBack(*this, count);
}

void WorkArea::ResetState() {
  alias_.clear();
  counted_under_grant_ = 0;
  exclusive_ = false;
  read_only_ = false;
  semaphore_protocol_ = true;
  semaphore_folder_.clear();
  ignore_deleted_ = false;
  header_dirty_ = false;
  state_ = TableState::Unchanged;
  record_.clear();
  values_.clear();
  decoded_in_.clear();
  recno_ = 0;
  bof_ = eof_ = true;
  order_past_end_ = true;
  order_.reset();
  while_.reset();
  filter_.reset();
  observers_.clear();
  lock_policy_ = nullptr;
  locks_.state = LockState::None;  // the grant count runs on
  locks_.records.clear();
  index_.reset();
  lock_.reset();
  semaphore_.reset();
  next_stream_ = 1;
}

void WorkArea::UpdateHeaderNow() {
  dbf_.UpdateHeader(engine_.Today(), state_ == TableState::Appended);
  header_dirty_ = false;
}

void WorkArea::WriteHeaderBeforeClose() {
  if (!HeaderUpdatePending()) return;
  UpdateHeaderNow();
  state_ = TableState::Unchanged;
}

void WorkArea::CountRecordsInFileBeforeWrite() {
  // Once per open, before the first write. An exclusive table counts by its
  // header (unless asked to repair it), yet its writes go after every whole
  // record in the file, so that an append never overwrites one that a header
  // behind the file leaves out; and a header behind the file (a writer that
  // died before updating it) is brought up to date by this writer.
  if (read_only_ || records_in_file_counted_) return;
  records_in_file_counted_ = true;
  if (exclusive_) dbf_.CountNeverBelowFile();
  if (dbf_.ReadStoredRecordCount() < dbf_.CountFromFileSize()) header_dirty_ = true;
}

void WorkArea::set_oem_conversion(bool on) {
  if (on == oem_conversion_) return;
  oem_conversion_ = on;
  if (IsOpen() && !eof_ && recno_ >= 1 && recno_ <= dbf_.record_count()) {
    LoadRecord(recno_);
  }
}

std::string WorkArea::ToDisk(std::string_view ansi) const {
  return oem_conversion_ ? platform::Cp1252ToCp850(ansi) : std::string(ansi);
}

std::string WorkArea::FromDisk(std::string_view disk) const {
  return oem_conversion_ ? platform::Cp850ToCp1252(disk) : std::string(disk);
}

const FieldDef& WorkArea::Field(int n, const char* operation) const {
  if (n < 1 || n > FieldCount()) {
    ThrowEngineError(
        ErrorNumber::InvalidParameter,
        "Invalid field number. [" + std::string(operation) + "(" + std::to_string(n) + ")]");
  }
  return dbf_.fields()[static_cast<size_t>(n - 1)];
}

int WorkArea::FieldNo(std::string_view name) const {
  size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  size_t last = name.find_last_not_of(' ');
  std::string wanted = ascii::ToUpper(name.substr(first, last - first + 1));
  const auto& fields = dbf_.fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == wanted) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string WorkArea::FieldBytes(int n) const {
  const FieldDef& f = dbf_.fields()[static_cast<size_t>(n - 1)];
  return record_.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width));
}

void WorkArea::SetOrder(std::unique_ptr<RecordOrder> order) {
  if (order) {
    order_ = std::move(order);
  } else {
    order_ = std::make_unique<NaturalOrder>([this] { return dbf_.record_count(); });
  }
  if (!eof_ && recno_ >= 1) order_->SyncTo(recno_);
}

void WorkArea::SetWhileCondition(std::unique_ptr<ScopeCondition> condition) {
  while_ = std::move(condition);
}

void WorkArea::SetFilter(std::unique_ptr<ScopeCondition> condition) {
  filter_ = std::move(condition);
}

void WorkArea::AddWriteObserver(RecordWriteObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void WorkArea::RemoveWriteObserver(RecordWriteObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer),
                   observers_.end());
}

void WorkArea::SetProductionIndexFlag(bool on) {
  if (dbf_.header().production_index == on) return;
  dbf_.set_production_index(on);
  header_dirty_ = true;
  // At once, not at the close: another process that opens the table
  // meanwhile must know that its records have keys to keep.
  if (!read_only_) UpdateHeaderNow();
}

}  // namespace engine
