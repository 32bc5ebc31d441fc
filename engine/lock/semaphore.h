// The semaphore protocol as the rest of the engine uses it, per work area.
//
// The production index logs the table in when it opens its index file
// (ShareIndex), and movement and positioning through the index run inside a
// read bracket (engine/workarea/read_bracket.h), which the work-area layer
// opens through the area's TableSharing (sharing_protocol.h), that is through
// the functions below.
//
// The change check runs when the outermost bracket opens: ShareIndex
// (index_sharing.h) gives the session a handler that re-reads the tag
// headers when another process has changed the index since this one last
// looked. The write bracket is held by the session itself over every record
// write of a logged-in table (it watches the area's writes).
//
// Logging out happens when the table is closed (the session is the area's
// semaphore attachment). Errors are recorded in the engine's error state and
// thrown as EngineError.

#ifndef VELORIN_ENGINE_LOCK_SEMAPHORE_H_
#define VELORIN_ENGINE_LOCK_SEMAPHORE_H_

#include "engine/lock/semaphore_session.h"
#include "engine/workarea/read_bracket.h"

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
// (the read-only fallback, 64, never logs in). A table opened read-only
// whose file this user may not lock, or whose semaphore file cannot be made
// or written, is read without the protocol (SemaphoreSession::LoginForOpen).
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
// the login count is above 1. Never for a table open exclusively here.
bool IsTableOpenElsewhere(WorkArea& area);

// Whether a read bracket on the area does anything: only for a table that
// takes part in the protocol (logged in, or read outside it with its tag
// headers re-read at every bracket). Every other table - exclusive, or
// shared without an index - has nothing to count or check, so a move through
// it skips the bracket.
bool ReadBracketMatters(WorkArea& area);

// Closes a bracket (`off` is SetReadSemaphoreProc or SetLockSemaphoreProc)
// while an error leaves the scope: a failure is recorded in the engine's
// error state, not thrown.
void CloseBracketQuietly(WorkArea& area, void (SemaphoreSession::*off)(bool)) noexcept;

// The write bracket, for the stack only; it behaves as the read bracket of
// read_bracket.h does (Release() on the normal way out, the destructor
// closes quietly).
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
