// The while-condition of a work area as the record interface sets and
// counts it. The movement inside the scope (SKIP, GoTop, GoBottom) is the
// work area's own; this adds what happens when a condition is set and the
// count of the scope.

#ifndef VELORIN_ENGINE_WORKAREA_WHILE_SCOPE_H_
#define VELORIN_ENGINE_WORKAREA_WHILE_SCOPE_H_

#include <cstdint>
#include <string_view>

namespace engine {

class WorkArea;

// Removes the area's while-condition; an empty or all-blank text leaves it
// without one. Any other text is compiled (EngineError 351 when it does not
// compile or is not logical) and becomes the condition. When the current
// record is not in the new scope, the area moves to the last record of the
// scope: forward until end of file, then one record back; when neither the
// current record nor the next one satisfies the condition, the scope is
// empty and beginning and end of file are both reported.
void SetWhileTo(WorkArea& area, std::string_view text);

// The number of visible records in the current scope, counted from its
// first record to its end; the area is back on the record that was current
// afterwards. 0 for an empty scope.
std::uint32_t GetFilteredCount(WorkArea& area);

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_WHILE_SCOPE_H_
