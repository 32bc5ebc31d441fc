/*
 * Takes the walk options out of the argument list and visits a work area's records by them: either
 * a plain loop over record numbers, or a positioned walk through the table's index with a
 * condition that can end it. Every option text is converted for the engine first, and text it
 * cannot hold raises the engine's invalid-parameter error.
 */
#include "tools/velorin_db/record_walk.h"

#include <memory>

#include "engine/errors/engine_error.h"
#include "engine/workarea/expr_condition.h"
#include "engine/index/index_open.h"
#include "engine/index/index_seek.h"
#include "platform/charset.h"
#include "tools/velorin_db/command.h"

namespace velorin_db {
namespace {

std::optional<std::string> TakeValue(std::vector<std::string>* args, const std::string& flag) {
  for (std::size_t i = 0; i < args->size(); ++i) {
    if ((*args)[i] != flag) continue;
    // A flag given as the last argument has no value and is a usage failure; otherwise the first
    // occurrence is removed with its value.
    if (i + 1 >= args->size()) throw UsageFailure(flag + " needs a value");
    std::string value = (*args)[i + 1];
    args->erase(args->begin() + static_cast<std::ptrdiff_t>(i),
                args->begin() + static_cast<std::ptrdiff_t>(i + 2));
    return value;
  }
  return std::nullopt;
}

// The engine speaks Windows-1252; the command line UTF-8.
std::string EngineText(const std::string& utf8) {
  platform::Utf8ToCp1252Result converted = platform::Utf8ToCp1252(utf8);
  if (!converted.ok()) {
    engine::ThrowEngineError(engine::ErrorNumber::InvalidParameter,
                             "\"" + utf8 + "\" holds characters the tables cannot store");
  }
  return converted.text;
}

}  // namespace

WalkOptions TakeWalkOptions(std::vector<std::string>* args) {
  WalkOptions options;
  options.order = TakeValue(args, "--order");
  options.seek = TakeValue(args, "--seek");
  options.while_expr = TakeValue(args, "--while");
  return options;
}

void WalkRecords(engine::WorkArea& area, const WalkOptions& options,
                 const std::function<void()>& visit) {
  // With no option no index is opened and records are read by number, so a table with a count of 0
  // visits nothing.
  if (!options.order && !options.seek && !options.while_expr) {
    const std::uint32_t count = area.RecCount();
    for (std::uint32_t r = 1; r <= count; ++r) {
      area.GetDbfRecord(r);
      visit();
    }
    return;
  }
  if (options.order || options.seek) {
    // The index is opened only for --order or --seek; --while alone walks from the top in the
    // area's order without it.
    engine::SetIndexTo(area, engine::IndexPathOf(area));
    if (options.order) engine::SetOrderToTag(area, EngineText(*options.order));
  }
  std::unique_ptr<engine::ExprCondition> condition;
  // The condition is compiled before the area is positioned, so an expression that does not
  // compile throws before anything is visited.
  if (options.while_expr) {
    condition = std::make_unique<engine::ExprCondition>(area, EngineText(*options.while_expr));
  }
  // An empty --seek text is treated like no seek: the walk starts at the top of the order.
  if (options.seek && !options.seek->empty()) {
    engine::FindNear(area, EngineText(*options.seek));
  } else {
    area.GoTop();
  }
  while (!area.Eof()) {
    // The condition is tested before each visit, so if the starting record fails it nothing is
    // visited; the walk stops there instead of skipping.
    if (condition && !condition->Holds()) break;
    visit();
    area.Skip(1);
  }
}

}  // namespace velorin_db
