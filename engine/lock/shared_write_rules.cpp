#include "engine/lock/shared_write_rules.h"

#include <memory>
#include <string>

#include "engine/errors/engine_error.h"
#include "engine/lock/record_locks.h"
#include "engine/workarea/work_area.h"

namespace engine {
namespace {


}  // namespace

void SharedWriteRules::CheckAppend(WorkArea& area) {
  if (area.locks().state == LockState::AppendLock) return;
  ThrowEngineError(ErrorNumber::AccessDenied,
                   "File must be locked to append: " + area.path() + " [APPEND]");
}

void SharedWriteRules::CheckReplace(WorkArea& area, uint32_t recno) {
  if (IsLocked(area, recno)) return;
  ThrowEngineError(ErrorNumber::RecordNotLocked,
                   "Record #" + std::to_string(recno) + " in " + area.path() + " [REPLACE]");
}

void SharedWriteRules::CheckDelete(WorkArea& area, uint32_t recno) {
  if (IsLocked(area, recno)) return;
  ThrowEngineError(ErrorNumber::RecordNotLocked,
                   area.path() + " " + "Record not locked " + "[DeleteRec]");
}

void SharedWriteRules::CheckRecall(WorkArea& area, uint32_t recno) {
  if (IsLocked(area, recno)) return;
  ThrowEngineError(ErrorNumber::RecordNotLocked, "Record not locked [RecallRec]");
}

void SharedWriteRules::BeforeClose(WorkArea& area) { UnLock(area); }

void InstallLockRules(WorkArea& area) {
  auto rules = std::make_unique<SharedWriteRules>();
  area.SetLockPolicy(rules.get());
  area.lock_attachment() = std::move(rules);
}

}  // namespace engine
