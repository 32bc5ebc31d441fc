// The records a command visits: all of them in record-number order, or -
// with --order TAG, --seek TEXT and --while EXPR - the ones a list of the
// windows would show: in the tag's order, from the FindNear position of the
// text, up to the first record outside the condition.

#ifndef VELORIN_TOOLS_VELORIN_DB_RECORD_WALK_H_
#define VELORIN_TOOLS_VELORIN_DB_RECORD_WALK_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/workarea/work_area.h"

namespace velorin_db {

struct WalkOptions {
  std::optional<std::string> order;       // --order TAG
  std::optional<std::string> seek;        // --seek TEXT (upper-case it yourself)
  std::optional<std::string> while_expr;  // --while EXPR
};

// The usage words of the options, for the commands' usage lines.
inline constexpr const char* kWalkUsage = "[--order TAG] [--seek TEXT] [--while EXPR]";

// Takes the options out of `args`; throws UsageFailure when one of them
// lacks its value.
WalkOptions TakeWalkOptions(std::vector<std::string>* args);

// Calls `visit` with each record current in turn. Without options every
// record in record-number order, deleted ones included. With --order or
// --seek the table's production index is opened (--seek alone uses its
// first tag); --while ends the walk at the first record for which the
// condition is false. Texts are UTF-8.
void WalkRecords(engine::WorkArea& area, const WalkOptions& options,
                 const std::function<void()>& visit);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_RECORD_WALK_H_
