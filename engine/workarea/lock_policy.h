// The rules a shared table enforces before a write: the append lock before
// AppendRec, a record lock on the current record before ReplaceRec, DeleteRec
// and RecallRec.
//
// The locking layer installs a LockPolicy on the work area (and keeps its
// lock state and record-lock list in WorkArea::locks()). Each check throws
// the engine error the rule names when the write is not allowed. The work
// area consults the policy only for tables that are not open exclusive; with
// no policy installed, every write is allowed.

#ifndef VELORIN_ENGINE_WORKAREA_LOCK_POLICY_H_
#define VELORIN_ENGINE_WORKAREA_LOCK_POLICY_H_

#include <cstdint>
#include <vector>

namespace engine {

class WorkArea;

enum class LockState { None, AppendLock, RecordLocks };

// What a work area records about its locks (maintained by the lock layer).
struct AreaLocks {
  LockState state = LockState::None;
  std::vector<uint32_t> records;  // locked record numbers, newest first
  // Counts the grants of the append lock, so that the work area can tell
  // whether it has held the lock without a break since it last counted
  // the records: nobody else can append in that time.
  uint64_t append_grants = 0;
};

class LockPolicy {
 public:
  virtual ~LockPolicy() = default;
  virtual void CheckAppend(WorkArea& area) = 0;
  virtual void CheckReplace(WorkArea& area, uint32_t recno) = 0;
  virtual void CheckDelete(WorkArea& area, uint32_t recno) = 0;
  virtual void CheckRecall(WorkArea& area, uint32_t recno) = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_LOCK_POLICY_H_
