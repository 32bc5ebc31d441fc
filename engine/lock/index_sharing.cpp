#include "engine/lock/index_sharing.h"

#include "engine/index/index_repair.h"
#include "engine/index/production_index.h"
#include "engine/lock/semaphore.h"
#include "engine/workarea/work_area.h"

namespace engine {

void ShareIndex(WorkArea& area) {
  LoginTable(area);
  SemaphoreSession* session = FindSemaphore(area);
  if (session == nullptr || (!session->logged_in() && !session->login_deferred())) {
    return;
  }
  // Looked up at each change: the index may be closed and opened again
  // while the table stays logged in.
  session->SetChangeHandler([&area] {
    if (ProductionIndex* index = ProductionIndex::Of(area)) index->Reload();
  });
  // A process died inside the protocol, perhaps between a record and its
  // keys: bring the index back in line with the table.
  session->SetRecoveryHandler([&area] {
    if (ProductionIndex::Of(area) != nullptr) RepairProductionIndex(area);
  });
}

}  // namespace engine
