// One process's part in a table's semaphore file.
//
// Every process that has a shared table with an index open logs in to the
// table's semaphore file (semaphore_record.h). Through it index readers and
// index writers of all processes exclude each other, and readers notice that
// a writer has changed the index since they last looked:
//   - a reader registers itself in the access count for the time of its
//     index reads (INCREAD ... DECREAD);
//   - a writer waits until the access count is 0, sets it to 1 and keeps the
//     semaphore lock over its record write and key updates (LOCKSEMAPHORE);
//     at the end it raises the change count (UNLOCKSEMAPHORE);
//   - a reader whose copy of the change count differs from the last one it
//     has seen re-reads the index's tag headers (ChangedSinceLastRead).
// LOGIN and LOGOUT count the openers; the last one out deletes the file. In
// a file that nobody holds open, whatever its date, the next LOGIN starts
// the login count again from zero.
//
// A process can die at any instant, and the counts it set stay in the file.
// Its operating-system locks do not: a writer holds the semaphore lock over
// its whole write, and each of our readers holds a shared lock on the
// reader-presence byte while it is counted. So a writer that holds the
// semaphore lock and finds an access count that no reader-presence lock
// accounts for (for longer than the grace of SemaphoreTiming) knows the count
// was left by a dead process: it takes the semaphore anyway and, before its
// own write, runs the recovery handler, which checks the index against the
// table and repairs it (the dead one may have been a writer stopped between
// a record and its keys).
//
// The session is the work area's semaphore attachment: closing the table
// logs out. While logged in it also watches the area's record writes and
// holds the write bracket over each one (the record and its key updates).
// Every action on an exclusive table, and every action but LOGIN
// on a table that is not logged in, does nothing.
//
// Opening a table logs in through LoginForOpen. A table opened only to read
// whose semaphore file cannot be created or written (a read-only folder or
// file, a full disk), or whose table file this user may not lock, is read
// at once without the protocol, re-reading the tag headers at every
// outermost read bracket. Errors are EngineErrors:
// 1202 for the time-outs, 254 for unbalanced brackets, the system's number
// for file errors.

#ifndef VELORIN_ENGINE_LOCK_SEMAPHORE_SESSION_H_
#define VELORIN_ENGINE_LOCK_SEMAPHORE_SESSION_H_

#include <cstdint>
#include <functional>
#include <string>

#include "engine/lock/semaphore_record.h"
#include "engine/workarea/engine_settings.h"
#include "engine/workarea/area_attachment.h"
#include "engine/workarea/record_write_observer.h"
#include "platform/file.h"

namespace engine {

class WorkArea;

enum class SemaphoreAction {
  Login,
  Logout,
  IncRead,
  DecRead,
  LockSemaphore,
  UnlockSemaphore
};

// "LOGIN", "LOGOUT", "INCREAD", "DECREAD", "LOCKSEMAPHORE", "UNLOCKSEMAPHORE"
// (the names the messages use).
const char* SemaphoreActionName(SemaphoreAction action);

class SemaphoreSession : public AreaAttachment, public RecordWriteObserver {
 public:
  explicit SemaphoreSession(WorkArea& area, SemaphoreTiming timing = {});
  ~SemaphoreSession() override;
  SemaphoreSession(const SemaphoreSession&) = delete;
  SemaphoreSession& operator=(const SemaphoreSession&) = delete;

  // HandleSemafore: performs one action.
  void Handle(SemaphoreAction action);

  // LOGIN when a table is opened (above). `can_lock` false (a table file
  // that this user may only read) skips LOGIN at once.
  void LoginForOpen(bool can_lock);
  // Read without the protocol after LoginForOpen could not log in; a write
  // would be refused with the reason.
  bool login_deferred() const { return login_deferred_; }

  // The brackets: one nesting count each, shared with the INCREAD/DECREAD
  // and LOCKSEMAPHORE/UNLOCKSEMAPHORE actions of Handle; the outermost "on"
  // registers the reader (read) or takes the semaphore (write), the matching
  // outermost "off" undoes it. An "off" without its "on" is error 254. When
  // the outermost "on" fails, the bracket stays closed.
  void SetReadSemaphoreProc(bool on);
  void SetLockSemaphoreProc(bool on);

  // The change check: true when the table is logged in and the change count
  // last read from the file differs from the last one this process has
  // taken in. The caller re-reads what it keeps of the index and then calls
  // MarkChangesSeen.
  bool ChangedSinceLastRead() const;
  void MarkChangesSeen() { last_change_seen_ = record_.change_count; }

  // What the outermost read or write bracket runs, once it is open, when the
  // change check finds the index changed elsewhere (re-read the tag headers,
  // forget cached nodes). The changes count as seen once it has returned;
  // when it throws, the bracket is closed again.
  void SetChangeHandler(std::function<void()> handler) {
    change_handler_ = std::move(handler);
  }

  // What the outermost write bracket runs, once it holds the semaphore, when
  // it took over a count left by a dead process: check and repair the index.
  // When it throws, the write fails and the count is left for the next writer
  // to find again.
  void SetRecoveryHandler(std::function<void()> handler) {
    recovery_handler_ = std::move(handler);
  }

  // Whether another opener has the table open: while logged in, another
  // handle has the semaphore file open; else the leftover-file rule of
  // SemaphoreFileInUse.
  bool OpenElsewhere();

  // Closing the table logs out.
  void BeforeClose(WorkArea& area) override;

  // The write bracket around every record write of a logged-in table.
  void BeginWrite(WorkArea& area) override;
  void EndWrite(WorkArea& area, bool failed) override;

  bool logged_in() const { return logged_in_; }
  bool holds_semaphore() const { return holds_lock_; }
  bool counted_as_reader() const { return counted_reader_; }
  int read_bracket_depth() const { return read_depth_; }
  int write_bracket_depth() const { return write_depth_; }
  const std::string& path() const { return path_; }
  // The 4 bytes as last read or written by this process.
  const SemaphoreRecord& record() const { return record_; }
  uint16_t last_change_seen() const { return last_change_seen_; }

  const SemaphoreTiming& timing() const { return timing_; }
  void set_timing(const SemaphoreTiming& timing) { timing_ = timing; }

 private:
  void Login();
  void LoginHoldingDatabaseLock();
  void Logout();
  void LogoutHoldingDatabaseLock();
  // One level of a bracket; the outermost level does the file's part below.
  bool InProtocol() const;
  void OpenRead();
  void CloseRead();
  void OpenWrite();
  void CloseWrite();
  void IncRead();
  void DecRead();
  void AcquireWriter();
  void UnlockSemaphore();
  // Ends the write as a process that died would: the semaphore lock goes,
  // the access count stays, so the next writer recovers the index.
  void AbandonWrite();
  // True when no live process accounts for the access count beyond `own`.
  bool NoLiveReaders();
  void TakeReaderPresence();
  void ReleaseReaderPresence();

  void TakeDatabaseLock(const char* action);
  void ReleaseDatabaseLock();
  void ReleaseDatabaseLockQuietly();
  void TakeSemaphoreLock(const char* action);
  void ReleaseSemaphoreLock(const char* action);
  void ReleaseSemaphoreLockQuietly();
  void PauseBetweenAttempts() const;
  // Runs the change handler when the index changed elsewhere.
  void TakeInChanges();

  int ReadRecord(SemaphoreRecord* record) const;
  int WriteRecord();
  // record_ from / to the file while holding the semaphore lock; a failure
  // releases the lock and throws.
  void ReadRecordHoldingLock(const char* action);
  void WriteRecordHoldingLock(const char* action);
  template <class Change>
  void RewriteRecordHoldingLock(const char* action, Change change);
  // Drops everything this process keeps of the file (after LOGOUT).
  void Drop();

  [[noreturn]] void Fail(int number, const char* text,
                         const char* action) const;
  [[noreturn]] void FailWriterTimeout(uint64_t start) const;

  WorkArea& area_;
  SemaphoreTiming timing_;
  std::function<void()> change_handler_;
  std::function<void()> recovery_handler_;
  std::string path_;
  platform::File file_;
  SemaphoreRecord record_;
  uint16_t last_change_seen_ = 0;
  bool logged_in_ = false;
  bool holds_lock_ = false;      // the semaphore lock, as writer
  bool counted_reader_ = false;  // counted in the access count
  bool holds_presence_ = false;  // the reader-presence lock
  bool login_deferred_ = false;  // opened without LOGIN (LoginForOpen)
  std::string login_error_;      // why, for a write
  int login_error_number_ = 0;
  // The semaphore was taken over from a dead process: the index is checked
  // before the write.
  bool recovery_pending_ = false;
  // The write could not be undone: leave the count for the next writer.
  bool abandon_at_unlock_ = false;
  // A reader that became the writer: its count went into the writer's 1, and
  // comes back at the end of the write when the read bracket is still open.
  bool reader_in_writer_ = false;
  int read_depth_ = 0;   // read bracket nesting
  int write_depth_ = 0;  // write bracket nesting
};

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SEMAPHORE_SESSION_H_
