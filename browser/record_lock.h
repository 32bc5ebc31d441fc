// Holds a table's record lock for one command: Take() locks the record the
// table shows; whatever way the command ends, the table's locks are
// released (UnLock), also when the lock was refused or an editor failed.

#ifndef VELORIN_BROWSER_RECORD_LOCK_H_
#define VELORIN_BROWSER_RECORD_LOCK_H_

#include "engine/component/tz_dbf.h"

namespace browser {

class RecordLock {
 public:
  explicit RecordLock(TTzDbf& table) : table_(table) {}
  ~RecordLock() {
    try {
      table_.UnLock();
    } catch (...) {
      // An unlock that fails leaves nothing to do; the engine records it.
    }
  }
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

  bool Take() { return table_.RLock(); }

 private:
  TTzDbf& table_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_RECORD_LOCK_H_
