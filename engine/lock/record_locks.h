// Record locks and the append lock of a table.
//
// A request never waits: it is granted or refused at once, and the caller
// decides what to do (ask the user, try again). A table holds either the
// append lock or record locks, never both; the record locks of a table are
// kept in its work area, newest first, and are not limited in number.
//
// On a shared table each lock is one exclusive byte-range lock of the table's
// file handle (lock_ranges.h); on an exclusive table nobody else can reach
// the file, so every request is granted without a system call and only the
// bookkeeping is done.

#ifndef VELORIN_ENGINE_LOCK_RECORD_LOCKS_H_
#define VELORIN_ENGINE_LOCK_RECORD_LOCKS_H_

#include <cstdint>

namespace engine {

class WorkArea;

// Takes the append lock. Already held: true. Record locks held: false (no
// system call). Refused by another handle: false.
bool ALock(WorkArea& area);

// Locks the current record of the area (false when there is none, at end of
// file or on an empty table).
bool RLock(WorkArea& area);

// Locks record `recno`. Already locked by this area: true, with no second
// entry. Append lock held: false. Refused by another handle: false.
bool RLockRecord(WorkArea& area, uint32_t recno);

// Releases all record locks (newest first) or the append lock. A release
// that fails is recorded as the engine's last error and not reported.
void UnLock(WorkArea& area);

// True when this area holds a record lock on `recno`.
bool IsLocked(WorkArea& area, uint32_t recno);

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_RECORD_LOCKS_H_
