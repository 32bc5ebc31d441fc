// The semaphore protocol as the rest of the engine uses it, per work area.
//
// The production index logs the table in when it opens its index file
// (ShareIndex), and positioning through the index runs inside a read
// bracket:
//
//   ReadBracket read(area);
//   ... index reads and positioning ...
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

#include <type_traits>

#include "engine/lock/semaphore_session.h"

namespace engine {

class Engine;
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

// The same on the engine's current table (error 215 when it has none).
void HandleSemafore(Engine& engine, SemaphoreAction action);
void SetReadSemaphoreProc(Engine& engine, bool on);
void SetLockSemaphoreProc(Engine& engine, bool on);

// The change check (SemaphoreSession::ChangedSinceLastRead); false for a
// table that is not logged in.
bool IndexChangedElsewhere(WorkArea& area);
void MarkIndexChangesSeen(WorkArea& area);

// Whether another opener has the table open, for the index rebuild decision:
// before this area has logged in, a semaphore file exists (one left from an
// earlier day is deleted first unless somebody holds it); once logged in,
// the login count is above 1. Never for a table open exclusively here.
bool IsTableOpenElsewhere(WorkArea& area);

// Scoped brackets, for the stack only. The constructor opens the bracket
// (and throws when that fails, leaving it closed). Release() closes it and
// throws when the closing fails: the normal way out calls it. The destructor
// closes a bracket that is still open (the scope is left by an error) and
// never throws: an error of that closing is recorded in the engine's error
// state, since the error leaving the scope is the one reported.
// A read bracket on a table outside the protocol (exclusive, or shared
// without a logged-in index) does nothing at all.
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

// Runs `body` inside a read bracket and closes it; a failure to close after
// `body` has succeeded is thrown like any other.
template <class Body>
decltype(auto) InReadBracket(WorkArea& area, Body&& body) {
  ReadBracket bracket(area);
  if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
    body();
    bracket.Release();
  } else {
    auto result = body();
    bracket.Release();
    return result;
  }
}

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SEMAPHORE_H_
