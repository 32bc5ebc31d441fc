// What a shared table requires before a record is written, and the release
// of a table's locks when it is closed.
//
//   AppendRec   the append lock, else error 5
//               "File must be locked to append: <path> [APPEND]";
//   ReplaceRec  a record lock on the current record, else error 1200
//               "Record #<n> in <path> [REPLACE]";
//   DeleteRec   the same, else 1200 "<path> Record not locked [DeleteRec]";
//   RecallRec   the same, else 1200 "Record not locked [RecallRec]".
//
// The work area asks these rules only for tables that are not open
// exclusive. InstallLockRules is called whenever a table is opened.

#ifndef VELORIN_ENGINE_LOCK_SHARED_WRITE_RULES_H_
#define VELORIN_ENGINE_LOCK_SHARED_WRITE_RULES_H_

#include <cstdint>

#include "engine/workarea/area_attachment.h"
#include "engine/workarea/lock_policy.h"

namespace engine {

class WorkArea;

class SharedWriteRules : public AreaAttachment, public LockPolicy {
 public:
  void CheckAppend(WorkArea& area) override;
  void CheckReplace(WorkArea& area, uint32_t recno) override;
  void CheckDelete(WorkArea& area, uint32_t recno) override;
  void CheckRecall(WorkArea& area, uint32_t recno) override;

  // Closing a table releases its locks and writes a pending header update
  // under the append lock.
  void BeforeClose(WorkArea& area) override;
};

// The close's header update of a shared table: under the append lock, the
// record count re-read from the file and never written below the records
// in it (DbfFile::UpdateHeader).
void WriteHeaderUnderAppendLock(WorkArea& area);

// Puts the rules on a freshly opened table (its lock attachment and lock
// policy).
void InstallLockRules(WorkArea& area);

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SHARED_WRITE_RULES_H_
