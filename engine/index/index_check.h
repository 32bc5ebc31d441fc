// The full check of a table's production index: every tag's tree (shape,
// order, capacity, pointers) and contents (each record exactly once, with
// its current key and record number). Used by `velorin-db check` and the
// tests.

#ifndef VELORIN_ENGINE_INDEX_INDEX_CHECK_H_
#define VELORIN_ENGINE_INDEX_INDEX_CHECK_H_

#include <string>
#include <vector>

namespace engine {

class WorkArea;

// One line per problem, each beginning with "Tag NAME: "; empty when every
// tag holds. The table's position is kept.
std::vector<std::string> CheckProductionIndex(WorkArea& area);

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_CHECK_H_
