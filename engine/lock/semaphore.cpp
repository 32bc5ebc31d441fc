/*
 * Gives each work area one SemaphoreSession, held as the area's semaphore attachment and created
 * on first use by SemaphoreOf. The entry points that change protocol state run their session call
 * inside area.engine().Run and do nothing on a closed area. WriteBracket opens the lock-semaphore
 * bracket when it is built. It closes the bracket either through Release or, if Release never ran,
 * quietly in its destructor.
 */
#include "engine/lock/semaphore.h"

#include <memory>

#include "engine/lock/semaphore_path.h"
#include "engine/workarea/work_area.h"

namespace engine {

SemaphoreSession* FindSemaphore(WorkArea& area) {
  // The cast yields null when there is no attachment or it is not a session.
  return dynamic_cast<SemaphoreSession*>(area.semaphore_attachment().get());
}

SemaphoreSession& SemaphoreOf(WorkArea& area) {
  if (SemaphoreSession* session = FindSemaphore(area)) return *session;
  auto session = std::make_unique<SemaphoreSession>(
      area, area.engine().settings().semaphore_timing);
  SemaphoreSession& result = *session;
  // The attachment owns the session; the returned reference stays valid while the attachment is
  // kept.
  area.semaphore_attachment() = std::move(session);
  return result;
}

void HandleSemafore(WorkArea& area, SemaphoreAction action) {
  if (!area.IsOpen()) return;
  area.engine().Run([&] { SemaphoreOf(area).Handle(action); });
}

void LoginTable(WorkArea& area) {
  if (!area.IsOpen() || area.exclusive() || !area.semaphore_protocol()) return;
  // Whether this user may write the table file tells LoginForOpen whether it can use locks.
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
  // A session answers from its own view of the protocol. Without one, the semaphore file on disk
  // is checked, and that check may delete a leftover file.
  if (SemaphoreSession* session = FindSemaphore(area)) return session->OpenElsewhere();
  return SemaphoreFileInUse(
      SemaphorePath(area.path(), area.semaphore_folder()));
}

// ---- Scoped brackets.

bool ReadBracketMatters(WorkArea& area) {
  if (!area.IsOpen() || area.exclusive()) return false;
  const SemaphoreSession* session = FindSemaphore(area);
  return session != nullptr && (session->logged_in() || session->login_deferred());
}

// This is noexcept because it runs while another error unwinds the stack; a throw escaping from
// there would end the program.
void CloseBracketQuietly(WorkArea& area, void (SemaphoreSession::*off)(bool)) noexcept {
  if (!area.IsOpen()) return;
  // Goes through SemaphoreOf, so a session is created if the area has none.
  try {
    (SemaphoreOf(area).*off)(false);
  } catch (const EngineError& error) {
    area.engine().errors().Record(error);
  } catch (...) {
    // Only an engine error has a place to be recorded; the error leaving the
    // scope is reported.
  }
}

WriteBracket::WriteBracket(WorkArea& area) : area_(&area) { SetLockSemaphoreProc(area, true); }

WriteBracket::~WriteBracket() {
  // area_ is null after Release, so this only acts when the scope was left without Release, as by
  // an exception.
  if (area_) CloseBracketQuietly(*area_, &SemaphoreSession::SetLockSemaphoreProc);
}

void WriteBracket::Release() {
  if (!area_) return;
  WorkArea& area = *area_;
  // area_ is cleared before the call, so if closing throws, the destructor does not try to close
  // the bracket a second time.
  area_ = nullptr;
  SetLockSemaphoreProc(area, false);
}

}  // namespace engine
