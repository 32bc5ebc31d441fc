// The locking layer's side of TableSharing (engine/workarea/table_sharing.h):
// the rules for shared writes go on every opened table, opening an index
// logs the table in to its semaphore file (ShareIndex), and the work area's
// read brackets are the semaphore's read brackets. The engine owns one and
// hands it to its areas.

#ifndef VELORIN_ENGINE_LOCK_SHARING_PROTOCOL_H_
#define VELORIN_ENGINE_LOCK_SHARING_PROTOCOL_H_

#include "engine/workarea/table_sharing.h"

namespace engine {

class SharingProtocol final : public TableSharing {
 public:
  void TableOpened(WorkArea& area) override;
  void ShareIndex(WorkArea& area) override;
  bool OpenReadBracket(WorkArea& area) override;
  void CloseReadBracket(WorkArea& area) override;
  void CloseReadBracketQuietly(WorkArea& area) noexcept override;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SHARING_PROTOCOL_H_
