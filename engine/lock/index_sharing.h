// Puts a table's production index under the semaphore protocol.

#ifndef VELORIN_ENGINE_LOCK_INDEX_SHARING_H_
#define VELORIN_ENGINE_LOCK_INDEX_SHARING_H_

namespace engine {

class WorkArea;

// Called when an index file is about to be opened: logs the table in
// (LoginTable: not for exclusive tables nor the read-only fallback) and lets
// the session re-read the index's tag headers whenever a bracket finds that
// another process has changed the index since this one last looked. From
// then on every record write holds the write bracket.
void ShareIndex(WorkArea& area);

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_INDEX_SHARING_H_
