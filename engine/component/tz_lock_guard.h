// Holds a component's record or append lock for one operation.
//
//   tz::LockGuard lock(table);
//   if (!lock.TakeRecord()) return;   // refused: nothing to release
//   ... write ...
//   lock.Release();                   // an unlock that fails is reported
//
// When the operation fails, the destructor releases the lock; a failure of
// that unlock is dropped (the engine has recorded it), since the operation's
// own failure is the one to report.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_LOCK_GUARD_H_
#define VELORIN_ENGINE_COMPONENT_TZ_LOCK_GUARD_H_

#include "engine/component/tz_file_dataset.h"

namespace tz {

class LockGuard {
 public:
  explicit LockGuard(TTzFileDataSet& table) : table_(table) {}
  ~LockGuard() {
    if (!held_) return;
    try {
      table_.UnLock();
    } catch (...) {
      // The failure that is leaving the scope is the one reported.
    }
  }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

  // RLock / ALock; true when the lock is held.
  bool TakeRecord() { return held_ = table_.RLock(); }
  bool TakeAppend() { return held_ = table_.ALock(); }

  // UnLock now; its errors reach the caller.
  void Release() {
    if (!held_) return;
    held_ = false;
    table_.UnLock();
  }

 private:
  TTzFileDataSet& table_;
  bool held_ = false;
};

}  // namespace tz

#endif  // VELORIN_ENGINE_COMPONENT_TZ_LOCK_GUARD_H_
