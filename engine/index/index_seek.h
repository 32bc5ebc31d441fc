// The current order and the seeks of a table with a production index:
// SetOrderToTag, Find, FindExact and FindNear.
//
// A seek descends to the first key at or after the search bytes, steps over
// records that are not visible (hidden deleted records, the filter), and
// reports found when the key begins with the search bytes (FindExact: the
// whole key equals the search text padded with spaces). Not found, Find and
// FindExact leave the table at end of file; FindNear stays on the first
// greater key. Moving to the last record of the scope at end of file is the
// table component's part.

#ifndef VELORIN_ENGINE_INDEX_INDEX_SEEK_H_
#define VELORIN_ENGINE_INDEX_INDEX_SEEK_H_

#include <string_view>

namespace engine {

class WorkArea;

// Trims the name, cuts it to 10 characters and upper-cases it; empty selects
// record-number order, else the tag of that name. No such tag: error 220.
// The table stays on its current record.
void SetOrderToTag(WorkArea& area, std::string_view name);
// The current order: 0 for record-number order, else the tag's number.
int CurrentOrder(WorkArea& area);

bool Find(WorkArea& area, std::string_view text);
bool FindExact(WorkArea& area, std::string_view text);
bool FindNear(WorkArea& area, std::string_view text);

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_SEEK_H_
