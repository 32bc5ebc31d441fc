// Bringing a production index back in line with its table after a write
// that did not finish: a process that died between a record and its keys,
// or a failed write whose keys could not be taken back.

#ifndef VELORIN_ENGINE_INDEX_INDEX_REPAIR_H_
#define VELORIN_ENGINE_INDEX_INDEX_REPAIR_H_

namespace engine {

class WorkArea;

// Checks every tag of the area's index against the table (the checks of
// `velorin-db check`) and rebuilds each tag that does not hold exactly the
// table's keys, in place, so that other processes keep their open index
// (they re-read the tag headers at their next change check). The caller
// holds the write bracket. The area's current record and position are kept.
// Returns the number of tags rebuilt; errors are engine errors.
int RepairProductionIndex(WorkArea& area);

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_REPAIR_H_
