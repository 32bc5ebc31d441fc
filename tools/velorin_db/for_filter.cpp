/*
 * Takes the --for expression out of the arguments and compiles it once into a condition over a
 * work area; Passes then tests whichever record is current, so a caller moves through the records
 * and asks at each one.
 */
#include "tools/velorin_db/for_filter.h"

#include "engine/errors/engine_error.h"
#include "platform/charset.h"
#include "tools/velorin_db/command.h"

namespace velorin_db {

std::optional<std::string> TakeForOption(std::vector<std::string>* args) {
  for (std::size_t i = 0; i < args->size(); ++i) {
    if ((*args)[i] != "--for") continue;
    if (i + 1 >= args->size()) throw UsageFailure("--for needs an expression");
    std::string expr = (*args)[i + 1];
    // Option and value are erased together so later argument parsing never sees them; only the
    // first --for is taken.
    args->erase(args->begin() + static_cast<std::ptrdiff_t>(i),
                args->begin() + static_cast<std::ptrdiff_t>(i + 2));
    return expr;
  }
  return std::nullopt;
}

RecordFilter::RecordFilter(engine::WorkArea& area, const std::optional<std::string>& expr) {
  // Without an expression no condition is made, active() stays false and Passes is always true.
  if (!expr) return;
  // The command line is UTF-8; the engine compiles Windows-1252.
  platform::Utf8ToCp1252Result text = platform::Utf8ToCp1252(*expr);
  if (!text.ok()) {
    engine::ThrowEngineError(engine::ErrorNumber::InvalidParameter,
                             "\"" + *expr + "\" holds characters the tables cannot store");
  }
  condition_ = std::make_unique<engine::ExprCondition>(area, text.text);
}

}  // namespace velorin_db
