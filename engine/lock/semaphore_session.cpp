#include "engine/lock/semaphore_session.h"

#include <cstdio>
#include <string>

#include "base/scope_guard.h"
#include "engine/errors/engine_error.h"
#include "engine/lock/lock_ranges.h"
#include "engine/lock/semaphore_path.h"
#include "engine/workarea/work_area.h"
#include "platform/clock.h"
#include "platform/win_error.h"

namespace engine {
namespace {

constexpr const char* kCrLf = "\r\n";

// The time actually waited since `start`, for the time-out messages:
// "0.5", "3.0", "30".
std::string SecondsWaited(uint64_t start) {
  const double seconds = static_cast<double>(platform::TickCount() - start) / 1000.0;
  char text[32];
  std::snprintf(text, sizeof text, seconds < 10 ? "%.1f" : "%.0f", seconds);
  return text;
}

// Errors of an exclusive open that mean "somebody else has the file open".
bool MeansOpenElsewhere(int error) {
  switch (error) {
    case Code(ErrorNumber::PathNotFound):
    case Code(ErrorNumber::AccessDenied):
    case Code(ErrorNumber::SharingViolation):
    case Code(ErrorNumber::CriticalWriteProtect):
    case Code(ErrorNumber::CriticalSharingViolation):
    case Code(ErrorNumber::CriticalShareFailure):
      return true;
    default:
      return false;
  }
}

}  // namespace

// The step every action repeats: read the record while holding the
// semaphore lock, change it, write it back. A read or write that fails
// releases the lock and throws.
template <class Change>
void SemaphoreSession::RewriteRecordHoldingLock(const char* action, Change change) {
  ReadRecordHoldingLock(action);
  change(record_);
  WriteRecordHoldingLock(action);
}

const char* SemaphoreActionName(SemaphoreAction action) {
  switch (action) {
    case SemaphoreAction::Login: return "LOGIN";
    case SemaphoreAction::Logout: return "LOGOUT";
    case SemaphoreAction::IncRead: return "INCREAD";
    case SemaphoreAction::DecRead: return "DECREAD";
    case SemaphoreAction::LockSemaphore: return "LOCKSEMAPHORE";
    case SemaphoreAction::UnlockSemaphore: return "UNLOCKSEMAPHORE";
  }
  return "";
}

SemaphoreSession::SemaphoreSession(WorkArea& area, SemaphoreTiming timing)
    : area_(area), timing_(timing) {}

// The file handle closes with the session; the system drops its locks.
SemaphoreSession::~SemaphoreSession() {
  if (logged_in_ || login_deferred_) area_.RemoveWriteObserver(this);
}

void SemaphoreSession::Handle(SemaphoreAction action) {
  if (area_.exclusive()) return;
  if (!logged_in_ && action != SemaphoreAction::Login) return;
  switch (action) {
    case SemaphoreAction::Login:
      Login();
      break;
    case SemaphoreAction::Logout:
      Logout();
      break;
    case SemaphoreAction::IncRead:
      OpenRead();
      break;
    case SemaphoreAction::DecRead:
      if (read_depth_ == 0) {
        ThrowEngineError(ErrorNumber::InternalError,
                         "Unbalanced IncRead/DecRead for semaphore file: " + path_ + " DECREAD");
      }
      CloseRead();
      break;
    case SemaphoreAction::LockSemaphore:
      OpenWrite();
      break;
    case SemaphoreAction::UnlockSemaphore:
      if (write_depth_ == 0) {
        ReleaseSemaphoreLockQuietly();
        holds_lock_ = false;
        ThrowEngineError(ErrorNumber::InternalError,
                         "Unbalanced Lock/Unlock for semaphore file: " + path_ +
                             " UNLOCKSEMAPHORE");
      }
      CloseWrite();
      break;
  }
}

// ---- Brackets. One nesting count each, whichever call opened the level;
// only the outermost level touches the semaphore file, and only while the
// table is in the protocol.

bool SemaphoreSession::InProtocol() const { return logged_in_ && !area_.exclusive(); }

void SemaphoreSession::SetReadSemaphoreProc(bool on) {
  if (!on) {
    if (read_depth_ == 0) {
      ThrowEngineError(ErrorNumber::InternalError,
                       "Non-symmetrical Lock-Unlock [SetReadSemaphoreProc]");
    }
    CloseRead();
    return;
  }
  if (read_depth_ > 0) {
    ++read_depth_;
    return;
  }
  if (login_deferred_) {
    // Outside the protocol nothing says when the index changed: read its
    // tag headers afresh for every read. The level counts while the handler
    // runs, so that a bracket inside it is an inner one.
    ++read_depth_;
    ScopeGuard not_opened([this] { --read_depth_; });
    if (change_handler_) change_handler_();
    not_opened.Dismiss();
    return;
  }
  OpenRead();
  ScopeGuard close_on_failure([this] { CloseRead(); });
  TakeInChanges();
  close_on_failure.Dismiss();
}

void SemaphoreSession::SetLockSemaphoreProc(bool on) {
  if (!on) {
    if (write_depth_ == 0) {
      ThrowEngineError(ErrorNumber::InternalError,
                       "Non-symmetrical Lock-Unlock [SetLockSemaphoreProc]");
    }
    CloseWrite();
    return;
  }
  if (write_depth_ > 0) {
    ++write_depth_;
    return;
  }
  OpenWrite();
  // A writer works on the tree as it is now: another process may have
  // split a node since this one last looked. After a dead process, the
  // index is checked against the table before anything else is written.
  ScopeGuard end_on_failure([this] {
    if (recovery_pending_) {
      AbandonWrite();
    } else {
      CloseWrite();
    }
  });
  TakeInChanges();
  if (recovery_pending_) {
    if (recovery_handler_) recovery_handler_();
    recovery_pending_ = false;
  }
  end_on_failure.Dismiss();
}

void SemaphoreSession::OpenRead() {
  if (read_depth_++ > 0 || !InProtocol()) return;
  ScopeGuard not_opened([this] { --read_depth_; });
  IncRead();
  not_opened.Dismiss();
}

void SemaphoreSession::CloseRead() {
  if (--read_depth_ > 0 || !InProtocol()) return;
  DecRead();
}

void SemaphoreSession::OpenWrite() {
  if (write_depth_++ > 0 || !InProtocol() || holds_lock_) return;
  ScopeGuard not_opened([this] { --write_depth_; });
  AcquireWriter();
  not_opened.Dismiss();
}

void SemaphoreSession::CloseWrite() {
  if (--write_depth_ > 0 || !InProtocol()) return;
  UnlockSemaphore();
}

bool SemaphoreSession::ChangedSinceLastRead() const {
  return logged_in_ && record_.change_count != last_change_seen_;
}

void SemaphoreSession::TakeInChanges() {
  if (!ChangedSinceLastRead() || !change_handler_) return;
  change_handler_();
  MarkChangesSeen();
}

bool SemaphoreSession::OpenElsewhere() {
  if (!logged_in_) {
    return SemaphoreFileInUse(
        SemaphorePath(area_.path(), area_.semaphore_folder()));
  }
  // Every opener keeps the file open while logged in; a login count left by
  // a process that died does not keep a table "open" for ever.
  bool open = true;
  if (file_.OpenElsewhere(&open) != 0) return true;  // cannot tell: assume so
  return open;
}

void SemaphoreSession::BeforeClose(WorkArea& /*area*/) {
  if (login_deferred_) {
    area_.RemoveWriteObserver(this);
    login_deferred_ = false;
  }
  Handle(SemaphoreAction::Logout);
}

void SemaphoreSession::BeginWrite(WorkArea& /*area*/) {
  // Opened for reading without the protocol: no write may bypass it.
  if (login_deferred_) ThrowEngineError(login_error_number_, login_error_);
  SetLockSemaphoreProc(true);
}

void SemaphoreSession::EndWrite(WorkArea& area, bool /*failed*/) {
  if (area.write_left_unfinished()) abandon_at_unlock_ = true;
  SetLockSemaphoreProc(false);
}

void SemaphoreSession::LoginForOpen(bool can_lock) {
  if (logged_in_ || area_.exclusive()) return;
  int number = platform::kErrorAccessDenied;
  std::string text;
  if (can_lock) {
    try {
      Login();
      return;
    } catch (const EngineError& error) {
      // Another user holding the locks is worth the wait and the error; a
      // file that cannot be made or written is not, for a table opened only
      // to read. (One opened to write reports it: the data module then
      // opens it read-only.)
      if (error.Is(ErrorNumber::SemaphoreFile) || !area_.read_only()) throw;
      number = error.number();
      text = error.detail();
    }
  } else {
    path_ = SemaphorePath(area_.path(), area_.semaphore_folder());
    text = "Cannot lock: " + area_.path() + " LOGIN";
  }
  login_deferred_ = true;
  login_error_number_ = number;
  login_error_ = text;
  area_.AddWriteObserver(this);
}

// ---- LOGIN and LOGOUT.

void SemaphoreSession::Login() {
  if (logged_in_) return;
  path_ = SemaphorePath(area_.path(), area_.semaphore_folder());
  TakeDatabaseLock("LOGIN");
  ScopeGuard unlock_on_failure([this] { ReleaseDatabaseLockQuietly(); });
  LoginHoldingDatabaseLock();
  unlock_on_failure.Dismiss();
  ReleaseDatabaseLock();
}

void SemaphoreSession::LoginHoldingDatabaseLock() {
  const char* action = "LOGIN";
  // A file that somebody holds open is in use, and its counts are taken as
  // they are. One that nobody holds is left over from processes that have
  // all ended (normally or not), whatever its date: its login count starts
  // again from zero. Its access count stays: when not 0, a process died
  // inside the protocol, perhaps between a record and its keys, and the next
  // writer takes it over and repairs the index. It is rewritten in place,
  // so that a full disk does not take it away.
  bool fresh = false;
  bool exists = true;
  platform::File probe;
  int rc = probe.Open(path_, platform::FileAccess::ReadWrite,
                      platform::FileShare::Exclusive);
  if (rc == 0) {
    fresh = true;
  } else if (rc == platform::kErrorFileNotFound) {
    fresh = true;
    exists = false;
  } else if (!MeansOpenElsewhere(rc)) {
    Fail(rc, "Cannot open/create: ", action);
  }

  ScopeGuard close_on_failure([this] { file_.Close(); });
  if (fresh) {
    const std::string where = path_ + " Action=" + action + " [Database Semaphore]";
    if (!exists) {
      rc = probe.Create(path_, platform::FileShare::Exclusive);
      if (rc != 0) Fail(rc, "Cannot open/create: ", action);
    }
    uint8_t left[kSemaphoreRecordSize] = {};
    size_t done = 0;
    if (exists) probe.ReadAt(0, left, sizeof left, &done);
    record_ = SemaphoreRecord::Decode(left);
    record_.login_count = 0;
    const auto bytes = record_.Encode();
    rc = probe.WriteAt(0, bytes.data(), bytes.size());
    if (rc == 0) rc = probe.Truncate(kSemaphoreRecordSize);
    if (rc != 0) {
      probe.Close();
      if (!exists) platform::DeleteFileChecked(path_);  // no half-made file
      ThrowEngineError(rc, "Cannot write to: " + where);
    }
    probe.Close();
    rc = file_.Open(path_, platform::FileAccess::ReadWrite, platform::FileShare::DenyNone);
    if (rc != 0) ThrowEngineError(rc, "Cannot open: " + where);
    TakeSemaphoreLock(action);
  } else {
    rc = file_.Open(path_, platform::FileAccess::ReadWrite, platform::FileShare::DenyNone);
    if (rc != 0) Fail(rc, "Cannot open: ", action);
    TakeSemaphoreLock(action);
    platform::SleepMs(timing_.login_read_delay_ms);
    ReadRecordHoldingLock(action);
  }
  if (record_.login_count < 0xFF) ++record_.login_count;
  WriteRecordHoldingLock(action);
  close_on_failure.Dismiss();
  // Counted in the file from here on: a failed release below leaves the
  // session logged in, so that closing the table still counts it out.
  logged_in_ = true;
  area_.AddWriteObserver(this);
  last_change_seen_ = record_.change_count;
  ReleaseSemaphoreLock(action);
}

void SemaphoreSession::Logout() {
  if (!logged_in_) return;
  // Whatever happens, this process is out of the file afterwards.
  ScopeGuard drop([this] { Drop(); });
  TakeDatabaseLock("LOGOUT");
  ScopeGuard unlock_on_failure([this] { ReleaseDatabaseLockQuietly(); });
  LogoutHoldingDatabaseLock();
  unlock_on_failure.Dismiss();
  drop.Release();
  ReleaseDatabaseLock();
}

void SemaphoreSession::LogoutHoldingDatabaseLock() {
  const char* action = "LOGOUT";
  if (!holds_lock_) TakeSemaphoreLock(action);
  RewriteRecordHoldingLock(action, [this](SemaphoreRecord& record) {
    if (holds_lock_) {
      // Closed inside a write: end it as UNLOCKSEMAPHORE would, so that
      // readers take in whatever was changed and writers are not kept out.
      record.change_count = NextChangeCount(record.change_count);
      record.access_count = 0;
    } else if (counted_reader_ && record.access_count > 0) {
      --record.access_count;
    }
    if (record.login_count > 0) --record.login_count;
  });
  holds_lock_ = false;
  counted_reader_ = false;
  ReleaseSemaphoreLock(action);
  file_.Close();
  // An access count nobody accounts for is kept for the next writer, which
  // repairs what the process that left it may have left undone.
  if (record_.login_count == 0 && record_.access_count == 0) {
    platform::DeleteFileChecked(path_);  // still open elsewhere: it stays
  }
}

void SemaphoreSession::Drop() {
  if (logged_in_) area_.RemoveWriteObserver(this);
  file_.Close();
  logged_in_ = false;
  holds_lock_ = false;
  counted_reader_ = false;
  holds_presence_ = false;
  recovery_pending_ = false;
  abandon_at_unlock_ = false;
  reader_in_writer_ = false;
  read_depth_ = 0;
  write_depth_ = 0;
}

// ---- Read registration.

void SemaphoreSession::IncRead() {
  if (holds_lock_ || counted_reader_) return;
  const char* action = "INCREAD";
  // Not registered unless it all succeeds.
  ScopeGuard absent_on_failure([this] { ReleaseReaderPresence(); });
  TakeSemaphoreLock(action);
  // Present before counted, so that a writer never takes the count for a
  // dead reader's.
  TakeReaderPresence();
  RewriteRecordHoldingLock(action, [](SemaphoreRecord& record) {
    if (record.access_count < kMaxReaderCount) ++record.access_count;
  });
  absent_on_failure.Dismiss();
  counted_reader_ = true;
  ReleaseSemaphoreLock(action);
}

void SemaphoreSession::DecRead() {
  if (holds_lock_) {
    reader_in_writer_ = false;  // the read ended inside this process's write
    return;
  }
  if (!counted_reader_) {
    ReleaseReaderPresence();
    return;
  }
  const char* action = "DECREAD";
  TakeSemaphoreLock(action);
  RewriteRecordHoldingLock(action, [](SemaphoreRecord& record) {
    if (record.access_count > 0) --record.access_count;
  });
  counted_reader_ = false;
  ReleaseReaderPresence();
  ReleaseSemaphoreLock(action);
}

void SemaphoreSession::TakeReaderPresence() {
  if (holds_presence_) return;
  // Without it (a system that refuses shared locks) the reader still works;
  // a writer then takes its count for a dead one's only after the grace.
  holds_presence_ =
      file_.TryLockRangeShared(kReaderPresenceOffset, kReaderPresenceLength) == 0;
}

void SemaphoreSession::ReleaseReaderPresence() {
  if (!holds_presence_) return;
  holds_presence_ = false;
  if (file_.IsOpen()) file_.UnlockRange(kReaderPresenceOffset, kReaderPresenceLength);
}

bool SemaphoreSession::NoLiveReaders() {
  bool locked = true;
  if (file_.RangeLockedElsewhere(kReaderPresenceOffset, kReaderPresenceLength,
                                 &locked) != 0) {
    return false;  // cannot tell: assume they live
  }
  return !locked;
}

// ---- Writing.

void SemaphoreSession::AcquireWriter() {
  const char* action = "LOCKSEMAPHORE";
  const uint64_t start = platform::TickCount();
  // Since when the access count has been found higher than the live readers
  // account for (0: not so at the last look).
  uint64_t unexplained_since = 0;
  for (;;) {
    platform::SleepMs(timing_.writer_pause_ms);
    // On the original system reading bytes that another handle has locked
    // fails, so a writer that finds the semaphore held by another writer
    // keeps looking here (up to the writer time-out) instead of waiting for
    // the lock. Advisory locks do not fail the read; one lock attempt stands
    // in for it.
    if (file_.TryLockRange(kSemaphoreLockOffset, kSemaphoreLockLength) == 0) {
      ReadRecordHoldingLock(action);
      // This process's own reader registration does not keep it out.
      const uint8_t own = counted_reader_ ? 1 : 0;
      // Holding the semaphore lock, no other writer is inside its write, and
      // readers change the count only under this lock: what no live reader
      // accounts for was left by a process that died.
      bool take_over = false;
      if (record_.access_count > own && NoLiveReaders()) {
        const uint64_t now = platform::TickCount();
        if (unexplained_since == 0) unexplained_since = now == 0 ? 1 : now;
        take_over = now - unexplained_since >= timing_.stale_grace_ms;
      } else {
        unexplained_since = 0;
      }
      if (record_.access_count <= own || take_over) {
        record_.access_count = 1;
        WriteRecordHoldingLock(action);
        reader_in_writer_ = counted_reader_;
        counted_reader_ = false;
        holds_lock_ = true;
        recovery_pending_ = take_over;
        return;
      }
      ReleaseSemaphoreLock(action);
    }
    if (platform::TickCount() - start > timing_.writer_timeout_ms) {
      FailWriterTimeout(start);
    }
  }
}

void SemaphoreSession::UnlockSemaphore() {
  if (!holds_lock_) return;
  if (abandon_at_unlock_) {
    AbandonWrite();
    return;
  }
  const char* action = "UNLOCKSEMAPHORE";
  // Leaving the semaphore held would stop every other process, so the lock
  // goes even when the file cannot be read or written.
  holds_lock_ = false;
  ReadRecordHoldingLock(action);
  record_.change_count = NextChangeCount(record_.change_count);
  const bool still_reading = reader_in_writer_ && read_depth_ > 0;
  record_.access_count = still_reading ? 1 : 0;
  reader_in_writer_ = false;
  WriteRecordHoldingLock(action);
  counted_reader_ = still_reading;
  if (!still_reading) ReleaseReaderPresence();
  last_change_seen_ = record_.change_count;
  ReleaseSemaphoreLock(action);
}

void SemaphoreSession::AbandonWrite() {
  abandon_at_unlock_ = false;
  recovery_pending_ = false;
  write_depth_ = 0;
  reader_in_writer_ = false;
  counted_reader_ = false;  // its count went into the writer's, which stays
  ReleaseReaderPresence();
  holds_lock_ = false;
  ReleaseSemaphoreLockQuietly();
}

// ---- Locks.

void SemaphoreSession::PauseBetweenAttempts() const {
  platform::ProcessPendingMessages();
  platform::SleepMs(timing_.lock_pause_ms);
}

void SemaphoreSession::TakeDatabaseLock(const char* action) {
  platform::File& table = area_.dbf().file();
  const uint64_t start = platform::TickCount();
  for (int attempt = 1;; ++attempt) {
    const int rc = table.TryLockRange(kDatabaseLockOffset, kDatabaseLockLength);
    if (rc == 0) return;
    // Only another user's lock goes away by waiting.
    if (rc != platform::kErrorLockViolation) break;
    if (attempt >= timing_.lock_attempts) break;
    PauseBetweenAttempts();
  }
  ThrowEngineError(ErrorNumber::SemaphoreFile, "Cannot lock database for: " + path_ +
                                                   " Action=" + action + " [Database Semaphore]" +
                                                   " (waited " + SecondsWaited(start) +
                                                   " seconds)");
}

void SemaphoreSession::ReleaseDatabaseLock() {
  int rc = area_.dbf().file().UnlockRange(kDatabaseLockOffset, kDatabaseLockLength);
  if (rc != 0) {
    ThrowEngineError(rc, "Error attempting to UNLOCK file " + area_.path() +
                             " in Workarea " + std::to_string(area_.number()));
  }
}

void SemaphoreSession::ReleaseDatabaseLockQuietly() {
  area_.dbf().file().UnlockRange(kDatabaseLockOffset, kDatabaseLockLength);
}

void SemaphoreSession::TakeSemaphoreLock(const char* action) {
  int rc = 0;
  const uint64_t start = platform::TickCount();
  for (int attempt = 1;; ++attempt) {
    rc = file_.TryLockRange(kSemaphoreLockOffset, kSemaphoreLockLength);
    if (rc == 0) return;
    if (rc != platform::kErrorLockViolation) break;
    if (attempt >= timing_.lock_attempts) break;
    PauseBetweenAttempts();
  }
  ThrowEngineError(ErrorNumber::SemaphoreFile,
                   SecondsWaited(start) + " second timeout: Cannot lock index semaphore file: " +
                       path_ + " " + action +
                       kCrLf + "Possible cause: Network lock limit exceeded" + kCrLf +
                       " Lock result code: " + std::to_string(rc));
}

void SemaphoreSession::ReleaseSemaphoreLock(const char* action) {
  int rc = file_.UnlockRange(kSemaphoreLockOffset, kSemaphoreLockLength);
  if (rc != 0) {
    ThrowEngineError(rc, "Cannot unlock index semaphore file: " + path_ + " " +
                             action);
  }
}

void SemaphoreSession::ReleaseSemaphoreLockQuietly() {
  if (file_.IsOpen()) {
    file_.UnlockRange(kSemaphoreLockOffset, kSemaphoreLockLength);
  }
}

// ---- The file.

// A file cut short (a creator that died before writing) reads as zeros where
// bytes are missing.
int SemaphoreSession::ReadRecord(SemaphoreRecord* record) const {
  uint8_t bytes[kSemaphoreRecordSize] = {};
  size_t done = 0;
  int rc = file_.ReadAt(0, bytes, sizeof bytes, &done);
  if (rc != 0) return rc;
  *record = SemaphoreRecord::Decode(bytes);
  return 0;
}

int SemaphoreSession::WriteRecord() {
  const auto bytes = record_.Encode();
  return file_.WriteAt(0, bytes.data(), bytes.size());
}

void SemaphoreSession::ReadRecordHoldingLock(const char* action) {
  if (int rc = ReadRecord(&record_)) {
    ReleaseSemaphoreLockQuietly();
    Fail(rc, "Cannot read: ", action);
  }
}

void SemaphoreSession::WriteRecordHoldingLock(const char* action) {
  if (int rc = WriteRecord()) {
    ReleaseSemaphoreLockQuietly();
    Fail(rc, "Cannot write to: ", action);
  }
}

void SemaphoreSession::Fail(int number, const char* text,
                            const char* action) const {
  ThrowEngineError(number, text + path_ + " " + action);
}

void SemaphoreSession::FailWriterTimeout(uint64_t start) const {
  ThrowEngineError(ErrorNumber::SemaphoreFile,
                   SecondsWaited(start) +
                       " second timeout, cannot read: " + path_ + kCrLf +
                       "Possible cause: Other user's program has terminated "
                       "abnormally." +
                       kCrLf + "Cure: Log all users of this application off the network," + kCrLf +
                       "then delete " + path_);
}

}  // namespace engine
