/*
 * Forwards each TableSharing hook to the locking layer: opened tables get the shared-write rules,
 * and read brackets become the semaphore's read setting.
 */
#include "engine/lock/sharing_protocol.h"

#include "engine/lock/index_sharing.h"
#include "engine/lock/semaphore.h"
#include "engine/lock/shared_write_rules.h"

namespace engine {

void SharingProtocol::TableOpened(WorkArea& area) { InstallLockRules(area); }

void SharingProtocol::ShareIndex(WorkArea& area) { engine::ShareIndex(area); }

bool SharingProtocol::OpenReadBracket(WorkArea& area) {
  // A false return makes ReadBracket keep no area, so neither close call reaches this area
  // afterwards.
  if (!ReadBracketMatters(area)) return false;
  SetReadSemaphoreProc(area, true);
  return true;
}

void SharingProtocol::CloseReadBracket(WorkArea& area) { SetReadSemaphoreProc(area, false); }

void SharingProtocol::CloseReadBracketQuietly(WorkArea& area) noexcept {
  CloseBracketQuietly(area, &SemaphoreSession::SetReadSemaphoreProc);
}

}  // namespace engine
