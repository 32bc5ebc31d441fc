/*
 * Grants and releases an area's append lock and record locks. The bookkeeping is kept in the
 * area's AreaLocks: the lock state, the record list (newest first) and a count of append grants.
 * On a shared table each grant is a non-waiting TryLockRange at the offsets from lock_ranges.h.
 * UnLock releases whatever the state names and then resets it.
 */
#include "engine/lock/record_locks.h"

#include <algorithm>
#include <string>

#include "engine/lock/lock_ranges.h"
#include "engine/workarea/work_area.h"

namespace engine {
namespace {

// A record length of 0 would give an empty range, so at least one byte is locked.
uint64_t RecordLockLength(const WorkArea& area) {
  return std::max<uint64_t>(1, area.header().record_length);
}

// With a header of 97 bytes and records of 50 bytes, record 3 starts at kLockBase + 97 + 100.
uint64_t RecordOffset(const WorkArea& area, uint32_t recno) {
  return RecordLockOffset(area.header().header_length,
                          area.header().record_length, recno);
}

std::string UnlockFailureText(WorkArea& area) {
  return "Error attempting to UNLOCK file " + area.path() + " in Workarea " +
         std::to_string(area.number());
}

}  // namespace

bool ALock(WorkArea& area) {
  AreaLocks& locks = area.locks();
  // Asking again succeeds with no system call and without counting another grant.
  if (locks.state == LockState::AppendLock) return true;
  if (locks.state == LockState::RecordLocks) return false;
  if (area.shared() &&
      area.dbf().file().TryLockRange(kAppendLockOffset, kAppendLockLength) != 0) {
    return false;
  }
  locks.state = LockState::AppendLock;
  // Counts each new grant; UnLock leaves the count as it is.
  ++locks.append_grants;
  return true;
}

bool RLock(WorkArea& area) {
  // A current record of 0 means there is none, as on an empty table.
  if (!area.IsOpen() || area.Eof() || area.RecNo() == 0) return false;
  return RLockRecord(area, area.RecNo());
}

bool RLockRecord(WorkArea& area, uint32_t recno) {
  if (recno == 0) return false;
  AreaLocks& locks = area.locks();
  // This duplicate check comes first, so relocking the area's own record issues no second range
  // lock on the same bytes.
  if (locks.state == LockState::RecordLocks &&
      std::find(locks.records.begin(), locks.records.end(), recno) !=
          locks.records.end()) {
    return true;
  }
  if (locks.state == LockState::AppendLock) return false;
  if (area.shared() &&
      area.dbf().file().TryLockRange(RecordOffset(area, recno),
                                     RecordLockLength(area)) != 0) {
    return false;
  }
  // Inserting at the front keeps the list newest first, and UnLock releases in that order.
  locks.records.insert(locks.records.begin(), recno);
  locks.state = LockState::RecordLocks;
  return true;
}

void UnLock(WorkArea& area) {
  AreaLocks& locks = area.locks();
  int failure = 0;
  // On an exclusive or closed area there is nothing to release at the system level, but the
  // bookkeeping below is still reset.
  if (area.shared() && area.IsOpen()) {
    platform::File& file = area.dbf().file();
    if (locks.state == LockState::RecordLocks) {
      for (uint32_t recno : locks.records) {
        int rc = file.UnlockRange(RecordOffset(area, recno),
                                  RecordLockLength(area));
        // The last failing code is kept, and the remaining ranges are still released.
        if (rc != 0) failure = rc;
      }
    } else if (locks.state == LockState::AppendLock) {
      int rc = file.UnlockRange(kAppendLockOffset, kAppendLockLength);
      if (rc != 0) failure = rc;
    }
  }
  locks.state = LockState::None;
  locks.records.clear();  // the grant count runs on
  // The error is recorded after the reset, so the area counts as unlocked even when a release
  // failed.
  if (failure != 0) area.engine().errors().Record(failure, UnlockFailureText(area));
}

bool IsLocked(WorkArea& area, uint32_t recno) {
  const AreaLocks& locks = area.locks();
  return locks.state == LockState::RecordLocks &&
         std::find(locks.records.begin(), locks.records.end(), recno) !=
             locks.records.end();
}

}  // namespace engine
