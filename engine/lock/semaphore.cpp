#include "engine/lock/semaphore.h"

#include <memory>

#include "engine/engine.h"
#include "engine/lock/semaphore_path.h"
#include "engine/workarea/work_area.h"

namespace engine {

SemaphoreSession* FindSemaphore(WorkArea& area) {
  return dynamic_cast<SemaphoreSession*>(area.semaphore_attachment().get());
}

SemaphoreSession& SemaphoreOf(WorkArea& area) {
  if (SemaphoreSession* session = FindSemaphore(area)) return *session;
  auto session = std::make_unique<SemaphoreSession>(
      area, area.engine().settings().semaphore_timing);
  SemaphoreSession& result = *session;
  area.semaphore_attachment() = std::move(session);
  return result;
}

void HandleSemafore(WorkArea& area, SemaphoreAction action) {
  if (!area.IsOpen()) return;
  area.engine().Run([&] { SemaphoreOf(area).Handle(action); });
}

void LoginTable(WorkArea& area) {
  if (!area.IsOpen() || area.exclusive()) return;
  const int override_mode = area.engine().settings().open_mode_override;
  if (override_mode != kNoOpenModeOverride &&
      override_mode != kAccessSharedReadWrite) {
    return;
  }
  const bool can_lock = area.dbf().file().writable();
  area.engine().Run([&] { SemaphoreOf(area).LoginForOpen(can_lock); });
}

void SetReadSemaphoreProc(WorkArea& area, bool on) {
  if (!area.IsOpen()) return;  // closed inside the bracket: nothing is held
  area.engine().Run([&] { SemaphoreOf(area).SetReadSemaphoreProc(on); });
}

void SetLockSemaphoreProc(WorkArea& area, bool on) {
  if (!area.IsOpen()) return;
  area.engine().Run([&] { SemaphoreOf(area).SetLockSemaphoreProc(on); });
}

void HandleSemafore(Engine& engine, SemaphoreAction action) {
  HandleSemafore(engine.Run([&]() -> WorkArea& { return engine.Used("HandleSemafore"); }),
                 action);
}

void SetReadSemaphoreProc(Engine& engine, bool on) {
  SetReadSemaphoreProc(
      engine.Run([&]() -> WorkArea& { return engine.Used("SetReadSemaphoreProc"); }), on);
}

void SetLockSemaphoreProc(Engine& engine, bool on) {
  SetLockSemaphoreProc(
      engine.Run([&]() -> WorkArea& { return engine.Used("SetLockSemaphoreProc"); }), on);
}

bool IndexChangedElsewhere(WorkArea& area) {
  SemaphoreSession* session = FindSemaphore(area);
  return session != nullptr && session->ChangedSinceLastRead();
}

void MarkIndexChangesSeen(WorkArea& area) {
  if (SemaphoreSession* session = FindSemaphore(area)) session->MarkChangesSeen();
}

bool IsTableOpenElsewhere(WorkArea& area) {
  // Nobody else can have a table open that this area holds exclusively,
  // whatever a leftover semaphore file says.
  if (!area.IsOpen() || area.exclusive()) return false;
  if (SemaphoreSession* session = FindSemaphore(area)) return session->OpenElsewhere();
  return SemaphoreFileInUse(
      SemaphorePath(area.path(), area.engine().settings().semaphore_folder));
}

// ---- Scoped brackets.

namespace {

void CloseQuietly(WorkArea& area, void (SemaphoreSession::*off)(bool)) noexcept {
  if (!area.IsOpen()) return;
  try {
    (SemaphoreOf(area).*off)(false);
  } catch (const EngineError& error) {
    area.engine().errors().Record(error);
  } catch (...) {
    // Only an engine error has a place to be recorded; the error leaving the
    // scope is reported.
  }
}

}  // namespace

namespace {

// A read bracket does something only for a table that takes part in the
// protocol (logged in, or read outside it with its tag headers re-read at
// every bracket). Every other table - exclusive, or shared without an index -
// has nothing to count or check, so a move through it skips the bracket.
bool ReadBracketMatters(WorkArea& area) {
  if (!area.IsOpen() || area.exclusive()) return false;
  const SemaphoreSession* session = FindSemaphore(area);
  return session != nullptr && (session->logged_in() || session->login_deferred());
}

}  // namespace

ReadBracket::ReadBracket(WorkArea& area)
    : area_(ReadBracketMatters(area) ? &area : nullptr) {
  if (area_) SetReadSemaphoreProc(area, true);
}

ReadBracket::~ReadBracket() {
  if (area_) CloseQuietly(*area_, &SemaphoreSession::SetReadSemaphoreProc);
}

void ReadBracket::Release() {
  if (!area_) return;
  WorkArea& area = *area_;
  area_ = nullptr;
  SetReadSemaphoreProc(area, false);
}

WriteBracket::WriteBracket(WorkArea& area) : area_(&area) { SetLockSemaphoreProc(area, true); }

WriteBracket::~WriteBracket() {
  if (area_) CloseQuietly(*area_, &SemaphoreSession::SetLockSemaphoreProc);
}

void WriteBracket::Release() {
  if (!area_) return;
  WorkArea& area = *area_;
  area_ = nullptr;
  SetLockSemaphoreProc(area, false);
}

}  // namespace engine
