// A compiled logical expression as a work area's condition (while-condition
// or filter), evaluated on the area's current record.

#ifndef VELORIN_ENGINE_WORKAREA_EXPR_CONDITION_H_
#define VELORIN_ENGINE_WORKAREA_EXPR_CONDITION_H_

#include <memory>
#include <string_view>

#include "engine/expr/compiled_expr.h"
#include "engine/workarea/scope_condition.h"
#include "engine/workarea/work_area_resolver.h"

namespace engine {

class WorkArea;

class ExprCondition : public ScopeCondition {
 public:
  // Compiles `text` against the fields of `area`; EngineError 351 when it
  // does not compile or is not logical.
  ExprCondition(WorkArea& area, std::string_view text);

  bool Holds() override { return expr_->EvaluateLogical(resolver_); }

  const CompiledExpr& expr() const { return *expr_; }

 private:
  WorkAreaResolver resolver_;
  std::unique_ptr<CompiledExpr> expr_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_EXPR_CONDITION_H_
