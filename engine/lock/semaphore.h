// The semaphore protocol as the rest of the engine uses it, per work area.
//
// The production index logs the table in when it opens its index file
// (LoginTable), wraps its reads in a ReadBracket and every record write with
// its key updates in a WriteBracket, and runs the change check inside the
// bracket before it positions through the index:
//
//   ReadBracket read(area);               // or WriteBracket
//   if (IndexChangedElsewhere(area)) {
//     ... re-read every tag header, drop cached nodes ...
//     MarkIndexChangesSeen(area);
//   }
//   ... index reads ...
//   read.Release();                        // errors of the release reach here
//
// A writer must run the change check too, right after its bracket opens:
// another process may have split a node since this one last looked, and the
// end of the write marks every earlier change as seen.
//
// Logging out happens when the table is closed (the session is the area's
// semaphore attachment). Errors are recorded in the engine's error state and
// thrown as EngineError.

#ifndef VELORIN_ENGINE_LOCK_SEMAPHORE_H_
#define VELORIN_ENGINE_LOCK_SEMAPHORE_H_

#include "engine/lock/semaphore_session.h"

namespace engine {

class WorkArea;

// The area's session; created (not logged in) when it has none yet.
SemaphoreSession& SemaphoreOf(WorkArea& area);
// The area's session, or nullptr.
SemaphoreSession* FindSemaphore(WorkArea& area);

// HandleSemafore on the area's table.
void HandleSemafore(WorkArea& area, SemaphoreAction action);

// LOGIN as opening an index does it: not for an exclusive table, nor while
// the open-mode override holds an access mode other than shared read/write
// (the read-only fallback, 64, never logs in).
void LoginTable(WorkArea& area);

void SetReadSemaphoreProc(WorkArea& area, bool on);
void SetLockSemaphoreProc(WorkArea& area, bool on);

// The change check (SemaphoreSession::ChangedSinceLastRead); false for a
// table that is not logged in.
bool IndexChangedElsewhere(WorkArea& area);
void MarkIndexChangesSeen(WorkArea& area);

// Whether another opener has the table open, for the index rebuild decision:
// before this area has logged in, a semaphore file exists (one left from an
// earlier day is deleted first unless somebody holds it); once logged in,
// the login count is above 1.
bool IsTableOpenElsewhere(WorkArea& area);

// Scoped brackets. The constructor opens the bracket (and throws when that
// fails, leaving it closed); Release closes it and throws what closing
// throws; the destructor closes a bracket still open and records, but does
// not throw, an error (it may run while another exception travels).
class ReadBracket {
 public:
  explicit ReadBracket(WorkArea& area);
  ~ReadBracket();
  ReadBracket(const ReadBracket&) = delete;
  ReadBracket& operator=(const ReadBracket&) = delete;
  void Release();

 private:
  WorkArea* area_;
};

class WriteBracket {
 public:
  explicit WriteBracket(WorkArea& area);
  ~WriteBracket();
  WriteBracket(const WriteBracket&) = delete;
  WriteBracket& operator=(const WriteBracket&) = delete;
  void Release();

 private:
  WorkArea* area_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SEMAPHORE_H_
