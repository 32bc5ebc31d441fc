/*
 * Compiles the condition once; resolver_ is declared before expr_, so it exists when the text is
 * compiled.
 */
#include "engine/workarea/expr_condition.h"

#include "engine/expr/expr_compiler.h"

namespace engine {

ExprCondition::ExprCondition(WorkArea& area, std::string_view text)
    : resolver_(area), expr_(AssignCondition(text, resolver_)) {}

}  // namespace engine
