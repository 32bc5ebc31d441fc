// --for EXPR of dump and count: only the records for which a condition of
// the expression language is true.

#ifndef VELORIN_TOOLS_VELORIN_DB_FOR_FILTER_H_
#define VELORIN_TOOLS_VELORIN_DB_FOR_FILTER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/workarea/expr_condition.h"

namespace engine {
class WorkArea;
}

namespace velorin_db {

inline constexpr const char* kForUsage = "[--for EXPR]";

// Takes "--for EXPR" out of the arguments and gives the expression, nothing
// without the option; throws UsageFailure when the expression is missing.
std::optional<std::string> TakeForOption(std::vector<std::string>* args);

class RecordFilter {
 public:
  // Compiles `expr` (UTF-8) against the fields of `area`; without one every
  // record passes. A text that does not compile, or is not a condition, is
  // the engine's error 351.
  RecordFilter(engine::WorkArea& area, const std::optional<std::string>& expr);

  bool active() const { return condition_ != nullptr; }
  // True when the area's current record passes.
  bool Passes() { return !condition_ || condition_->Holds(); }

 private:
  std::unique_ptr<engine::ExprCondition> condition_;
};

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_FOR_FILTER_H_
