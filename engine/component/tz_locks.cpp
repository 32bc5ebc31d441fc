// TTzFileDataSet: the record interface's locks and the automatic locking of
// edits made through TDataSet.

#include "engine/component/tz_errors.h"
#include "engine/component/tz_file_dataset.h"
#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "engine/workarea/work_area.h"
#include "platform/dialog_service.h"

// --- Record interface ----------------------------------------------------------------

bool TTzFileDataSet::ALock() {
  // Each record-interface call runs through Engine().Run; Enter names the operation and gives the
  // work area to act on.
  return Engine().Run([&] { return engine::ALock(Enter("ALock")); });
}

bool TTzFileDataSet::RLock() {
  return Engine().Run([&] {
    engine::WorkArea& area = Enter("RLock");
    // With no record shown there is nothing to lock, so the answer is false without asking the
    // engine.
    if (ShowsNoRecord()) return false;
    // The engine locks its current record, so it is first moved to the record the data set shows.
    SyncCursor();
    SelectArea();
    return engine::RLock(area);
  });
}

void TTzFileDataSet::UnLock() {
  Engine().Run([&] { engine::UnLock(Enter("UnLock")); });
}

bool TTzFileDataSet::IsLocked(std::uint32_t recno) {
  return Engine().Run(
      [&] { return engine::IsLocked(Enter("IsLocked"), recno); });
}

// --- Automatic locking ------------------------------------------------------------------

bool TTzFileDataSet::LockFor(const char* operation, bool append,
                             const TTzLockFailedEvent& event) {
  // Loops until the lock is granted or given up; with no event the message is shown and retry
  // stays false, so the loop ends after one refusal.
  for (;;) {
    engine::WorkArea& area = SelectArea();
    if (append ? engine::ALock(area) : engine::RLock(area)) return true;
    bool retry = false;
    if (event) {
      event(*this, retry);
    } else {
      Dialogs().Information(kTzMessageCaption,
                            std::string("Lock failed [") + operation + "]");
    }
    if (!retry) return false;
  }
}

int TTzFileDataSet::s_AppendWithLock(std::byte* buffer) {
  // A given-up lock raises before the write, so nothing is stored and the data set stays as it
  // was.
  if (!LockFor("Insert", true, OnALockFailedOnInsert)) {
    throw ETzLockFailed("Insert");
  }
  const int error = TTzDataSet::CursorPost(buffer, true);
  // The lock is released after the write, and only then is the write's error number returned,
  // whether it is 0 or not.
  engine::UnLock(SelectArea());
  return error;
}

int TTzFileDataSet::s_ReplaceWithLock(std::byte* buffer) {
  if (!LockFor("Post", false, OnRLockFailedOnPost)) {
    throw ETzLockFailed("Post");
  }
  const int error = TTzDataSet::CursorPost(buffer, false);
  engine::UnLock(SelectArea());
  return error;
}

int TTzFileDataSet::s_DeleteWithLock() {
  if (!LockFor("Delete", false, OnRLockFailedOnDelete)) {
    throw ETzLockFailed("Delete");
  }
  const int error = TTzDataSet::CursorDelete();
  engine::UnLock(SelectArea());
  return error;
}

int TTzFileDataSet::s_RestoreWithLock() {
  if (!LockFor("Restore", false, OnRLockFailedOnRestore)) {
    throw ETzLockFailed("Restore");
  }
  // The recall releases the locks itself.
  return TTzDataSet::CursorRestore();
}

// InternalPost passes append as true in insert state, so new records take the append lock and
// edits the record lock.
int TTzFileDataSet::CursorPost(std::byte* buffer, bool append) {
  return append ? s_AppendWithLock(buffer) : s_ReplaceWithLock(buffer);
}

int TTzFileDataSet::CursorDelete() { return s_DeleteWithLock(); }

// Delete and restore also go through their locking wrappers, so every edit from TDataSet is
// locked.
int TTzFileDataSet::CursorRestore() { return s_RestoreWithLock(); }
