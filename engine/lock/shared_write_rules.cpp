#include "engine/lock/shared_write_rules.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/errors/engine_error.h"
#include "base/scope_guard.h"
#include "engine/lock/record_locks.h"
#include "engine/workarea/area_context.h"
#include "engine/workarea/engine_settings.h"
#include "platform/clock.h"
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

void SharedWriteRules::BeforeClose(WorkArea& area) {
  UnLock(area);
  WriteHeaderUnderAppendLock(area);
}

void WriteHeaderUnderAppendLock(WorkArea& area) {
  if (!area.HeaderUpdatePending()) return;
  // Appends of others wait meanwhile, so the count re-read from the file is
  // the final one. A lock that does not come (a writer holding it for long)
  // does not stop the close: the count is still never lowered.
  const SemaphoreTiming& timing = area.engine().settings().semaphore_timing;
  bool locked = ALock(area);
  for (int attempt = 1; !locked && attempt < std::min(timing.lock_attempts, 200); ++attempt) {
    platform::SleepMs(timing.lock_pause_ms);
    locked = ALock(area);
  }
  ScopeGuard unlock([&] {
    if (locked) UnLock(area);
  });
  area.WriteHeaderBeforeClose();
  unlock.Release();
}

void InstallLockRules(WorkArea& area) {
  auto rules = std::make_unique<SharedWriteRules>();
  area.SetLockPolicy(rules.get());
  area.lock_attachment() = std::move(rules);
}

}  // namespace engine
