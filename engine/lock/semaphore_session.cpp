#include "engine/lock/semaphore_session.h"

#include <string>

#include "engine/engine.h"
#include "engine/errors/engine_error.h"
#include "engine/lock/lock_ranges.h"
#include "engine/lock/semaphore_path.h"
#include "engine/workarea/work_area.h"
#include "platform/clock.h"
#include "platform/win_error.h"

namespace engine {
namespace {

constexpr int kSemaphoreError = 1202;
constexpr int kUnbalanced = 254;
constexpr const char* kCrLf = "\r\n";

// Errors of an exclusive open that mean "somebody else has the file open".
bool MeansOpenElsewhere(int error) {
  switch (error) {
    case 3: case 5: case 32: case 150: case 162: case 163:
      return true;
    default:
      return false;
  }
}

}  // namespace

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
    case SemaphoreAction::Login: Login(); break;
    case SemaphoreAction::Logout: Logout(); break;
    case SemaphoreAction::IncRead: IncRead(); break;
    case SemaphoreAction::DecRead: DecRead(); break;
    case SemaphoreAction::LockSemaphore: LockSemaphore(); break;
    case SemaphoreAction::UnlockSemaphore: UnlockSemaphore(); break;
  }
}

// ---- Brackets.

void SemaphoreSession::SetReadSemaphoreProc(bool on) {
  if (on) {
    if (++read_brackets_ != 1) return;
    if (login_deferred_) {
      // Outside the protocol nothing says when the index changed: read its
      // tag headers afresh for every read.
      try {
        if (change_handler_) change_handler_();
      } catch (...) {
        --read_brackets_;
        throw;
      }
      return;
    }
    try {
      Handle(SemaphoreAction::IncRead);
    } catch (...) {
      --read_brackets_;
      throw;
    }
    try {
      TakeInChanges();
    } catch (...) {
      try {
        SetReadSemaphoreProc(false);
      } catch (...) {
        // The first failure is the one reported.
      }
      throw;
    }
    return;
  }
  if (read_brackets_ == 0) {
    ThrowEngineError(kUnbalanced,
                     "Non-symmetrical Lock-Unlock [SetReadSemaphoreProc]");
  }
  if (--read_brackets_ == 0) Handle(SemaphoreAction::DecRead);
}

void SemaphoreSession::SetLockSemaphoreProc(bool on) {
  if (on) {
    if (++write_brackets_ != 1) return;
    try {
      Handle(SemaphoreAction::LockSemaphore);
    } catch (...) {
      --write_brackets_;
      throw;
    }
    // A writer works on the tree as it is now: another process may have
    // split a node since this one last looked. After a dead process, the
    // index is checked against the table before anything else is written.
    try {
      TakeInChanges();
      if (recovery_pending_) {
        if (recovery_handler_) recovery_handler_();
        recovery_pending_ = false;
      }
    } catch (...) {
      try {
        if (recovery_pending_) {
          AbandonWrite();
        } else {
          SetLockSemaphoreProc(false);
        }
      } catch (...) {
        // The first failure is the one reported.
      }
      throw;
    }
    return;
  }
  if (write_brackets_ == 0) {
    ThrowEngineError(kUnbalanced,
                     "Non-symmetrical Lock-Unlock [SetLockSemaphoreProc]");
  }
  if (--write_brackets_ == 0) Handle(SemaphoreAction::UnlockSemaphore);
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
        SemaphorePath(area_.path(), area_.engine().settings().semaphore_folder));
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
      if (error.number() == kSemaphoreError || !area_.read_only()) throw;
      number = error.number();
      text = error.detail();
    }
  } else {
    path_ = SemaphorePath(area_.path(), area_.engine().settings().semaphore_folder);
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
  path_ = SemaphorePath(area_.path(), area_.engine().settings().semaphore_folder);
  TakeDatabaseLock("LOGIN");
  try {
    LoginHoldingDatabaseLock();
  } catch (...) {
    ReleaseDatabaseLockQuietly();
    throw;
  }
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

  try {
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
      rc = file_.Open(path_, platform::FileAccess::ReadWrite,
                      platform::FileShare::DenyNone);
      if (rc != 0) ThrowEngineError(rc, "Cannot open: " + where);
      TakeSemaphoreLock(action);
    } else {
      int rc = file_.Open(path_, platform::FileAccess::ReadWrite,
                          platform::FileShare::DenyNone);
      if (rc != 0) Fail(rc, "Cannot open: ", action);
      TakeSemaphoreLock(action);
      platform::SleepMs(timing_.login_read_delay_ms);
      rc = ReadRecord(&record_);
      if (rc != 0) {
        ReleaseSemaphoreLockQuietly();
        Fail(rc, "Cannot read: ", action);
      }
    }
    if (record_.login_count < 0xFF) ++record_.login_count;
    rc = WriteRecord();
    if (rc != 0) {
      ReleaseSemaphoreLockQuietly();
      Fail(rc, "Cannot write to: ", action);
    }
  } catch (...) {
    file_.Close();
    throw;
  }
  // Counted in the file from here on: a failed release below leaves the
  // session logged in, so that closing the table still counts it out.
  logged_in_ = true;
  area_.AddWriteObserver(this);
  last_change_seen_ = record_.change_count;
  ReleaseSemaphoreLock(action);
}

void SemaphoreSession::Logout() {
  if (!logged_in_) return;
  try {
    TakeDatabaseLock("LOGOUT");
  } catch (...) {
    Drop();
    throw;
  }
  try {
    LogoutHoldingDatabaseLock();
  } catch (...) {
    Drop();
    ReleaseDatabaseLockQuietly();
    throw;
  }
  Drop();
  ReleaseDatabaseLock();
}

void SemaphoreSession::LogoutHoldingDatabaseLock() {
  const char* action = "LOGOUT";
  if (!holds_lock_) TakeSemaphoreLock(action);
  int rc = ReadRecord(&record_);
  if (rc != 0) {
    ReleaseSemaphoreLockQuietly();
    Fail(rc, "Cannot read: ", action);
  }
  if (holds_lock_) {
    // Closed inside a write: end it as UNLOCKSEMAPHORE would, so that readers
    // take in whatever was changed and writers are not kept out.
    record_.change_count = NextChangeCount(record_.change_count);
    record_.access_count = 0;
  } else if (counted_reader_ && record_.access_count > 0) {
    --record_.access_count;
  }
  if (record_.login_count > 0) --record_.login_count;
  rc = WriteRecord();
  if (rc != 0) {
    ReleaseSemaphoreLockQuietly();
    Fail(rc, "Cannot write to: ", action);
  }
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

// ---- Read bracket.

void SemaphoreSession::IncRead() {
  const char* action = "INCREAD";
  if (++read_depth_ != 1) return;
  if (holds_lock_ || counted_reader_) return;
  try {
    TakeSemaphoreLock(action);
    // Present before counted, so that a writer never takes the count for a
    // dead reader's.
    TakeReaderPresence();
    int rc = ReadRecord(&record_);
    if (rc != 0) {
      ReleaseSemaphoreLockQuietly();
      Fail(rc, "Cannot read: ", action);
    }
    if (record_.access_count < kMaxReaderCount) ++record_.access_count;
    rc = WriteRecord();
    if (rc != 0) {
      ReleaseSemaphoreLockQuietly();
      Fail(rc, "Cannot write to: ", action);
    }
  } catch (...) {
    // Not registered: the read bracket did not open.
    --read_depth_;
    ReleaseReaderPresence();
    throw;
  }
  counted_reader_ = true;
  ReleaseSemaphoreLock(action);
}

void SemaphoreSession::DecRead() {
  const char* action = "DECREAD";
  if (--read_depth_ < 0) {
    read_depth_ = 0;
    ThrowEngineError(kUnbalanced, "Unbalanced IncRead/DecRead for semaphore file: " +
                                      path_ + " " + action);
  }
  if (read_depth_ != 0) return;
  if (holds_lock_) {
    reader_in_writer_ = false;  // the read ended inside this process's write
    return;
  }
  if (!counted_reader_) {
    ReleaseReaderPresence();
    return;
  }
  TakeSemaphoreLock(action);
  int rc = ReadRecord(&record_);
  if (rc != 0) {
    ReleaseSemaphoreLockQuietly();
    Fail(rc, "Cannot read: ", action);
  }
  if (record_.access_count > 0) --record_.access_count;
  rc = WriteRecord();
  if (rc != 0) {
    ReleaseSemaphoreLockQuietly();
    Fail(rc, "Cannot write to: ", action);
  }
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

// ---- Write bracket.

void SemaphoreSession::LockSemaphore() {
  if (++write_depth_ != 1) return;
  if (holds_lock_) return;
  try {
    AcquireWriter();
  } catch (...) {
    --write_depth_;  // the write bracket did not open
    throw;
  }
}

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
      int rc = ReadRecord(&record_);
      if (rc != 0) {
        ReleaseSemaphoreLockQuietly();
        Fail(rc, "Cannot read: ", action);
      }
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
        rc = WriteRecord();
        if (rc != 0) {
          ReleaseSemaphoreLockQuietly();
          Fail(rc, "Cannot write to: ", action);
        }
        reader_in_writer_ = counted_reader_;
        counted_reader_ = false;
        holds_lock_ = true;
        recovery_pending_ = take_over;
        return;
      }
      ReleaseSemaphoreLock(action);
    }
    if (platform::TickCount() - start > timing_.writer_timeout_ms) {
      FailWriterTimeout();
    }
  }
}

void SemaphoreSession::UnlockSemaphore() {
  const char* action = "UNLOCKSEMAPHORE";
  if (--write_depth_ < 0) {
    write_depth_ = 0;
    ReleaseSemaphoreLockQuietly();
    holds_lock_ = false;
    ThrowEngineError(kUnbalanced, "Unbalanced Lock/Unlock for semaphore file: " +
                                      path_ + " " + action);
  }
  if (write_depth_ != 0 || !holds_lock_) return;
  if (abandon_at_unlock_) {
    AbandonWrite();
    return;
  }
  // Leaving the semaphore held would stop every other process, so the lock
  // goes even when the file cannot be read or written.
  SemaphoreRecord now;
  int rc = ReadRecord(&now);
  if (rc != 0) {
    holds_lock_ = false;
    ReleaseSemaphoreLockQuietly();
    Fail(rc, "Cannot read: ", action);
  }
  record_ = now;
  record_.change_count = NextChangeCount(record_.change_count);
  const bool still_reading = reader_in_writer_ && read_depth_ > 0;
  record_.access_count = still_reading ? 1 : 0;
  rc = WriteRecord();
  holds_lock_ = false;
  reader_in_writer_ = false;
  if (rc != 0) {
    ReleaseSemaphoreLockQuietly();
    Fail(rc, "Cannot write to: ", action);
  }
  counted_reader_ = still_reading;
  if (!still_reading) ReleaseReaderPresence();
  last_change_seen_ = record_.change_count;
  ReleaseSemaphoreLock(action);
}

void SemaphoreSession::AbandonWrite() {
  abandon_at_unlock_ = false;
  recovery_pending_ = false;
  write_depth_ = 0;
  write_brackets_ = 0;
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
  for (int attempt = 1;; ++attempt) {
    const int rc = table.TryLockRange(kDatabaseLockOffset, kDatabaseLockLength);
    if (rc == 0) return;
    // Only another user's lock goes away by waiting.
    if (rc != platform::kErrorLockViolation) break;
    if (attempt >= timing_.lock_attempts) break;
    PauseBetweenAttempts();
  }
  ThrowEngineError(kSemaphoreError, "Cannot lock database for: " + path_ +
                                        " Action=" + action +
                                        " [Database Semaphore]");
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
  for (int attempt = 1;; ++attempt) {
    rc = file_.TryLockRange(kSemaphoreLockOffset, kSemaphoreLockLength);
    if (rc == 0) return;
    if (rc != platform::kErrorLockViolation) break;
    if (attempt >= timing_.lock_attempts) break;
    PauseBetweenAttempts();
  }
  ThrowEngineError(kSemaphoreError,
                   "10 second timeout: Cannot lock index semaphore file: " +
                       path_ + " " + action + kCrLf +
                       "Possible cause: Network lock limit exceeded" + kCrLf +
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

void SemaphoreSession::Fail(int number, const char* text,
                            const char* action) const {
  ThrowEngineError(number, text + path_ + " " + action);
}

void SemaphoreSession::FailWriterTimeout() const {
  ThrowEngineError(kSemaphoreError,
                   std::to_string(timing_.writer_timeout_ms / 1000) +
                       " second timeout, cannot read: " + path_ + kCrLf +
                       "Possible cause: Other user's program has terminated "
                       "abnormally." +
                       kCrLf + "Cure: Log all users of this application off the network," +
                       kCrLf + "then delete " + path_);
}

}  // namespace engine
