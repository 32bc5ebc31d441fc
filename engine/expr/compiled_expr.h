// A compiled expression: its program, its result type and width, and the
// value stack it evaluates on (kept between evaluations, so that a condition
// tested for every record allocates nothing after the first one).

#ifndef VELORIN_ENGINE_EXPR_COMPILED_EXPR_H_
#define VELORIN_ENGINE_EXPR_COMPILED_EXPR_H_

#include <string>
#include <string_view>
#include <vector>

#include "engine/expr/expr_field_resolver.h"
#include "engine/expr/expr_program.h"
#include "engine/expr/expr_types.h"

namespace engine {

class CompiledExpr {
 public:
  CompiledExpr(std::string source, ExprProgram program, ExprType type, int width,
               int decimals);

  const std::string& source() const { return source_; }
  ExprType type() const { return type_; }
  // Character results: the most bytes a value can have (the sum of the field
  // widths and literal lengths involved). Numbers: width and decimals.
  int width() const { return width_; }
  int decimals() const { return decimals_; }
  const ExprProgram& program() const { return program_; }

  // Evaluates against the current record. The value stays valid until the
  // next evaluation; read the member that type() names.
  const ExprValue& Evaluate(ExprFieldResolver& resolver);
  bool EvaluateLogical(ExprFieldResolver& resolver) { return Evaluate(resolver).logical; }

 private:
  std::string source_;
  ExprProgram program_;
  ExprType type_;
  int width_;
  int decimals_;
  std::vector<ExprValue> stack_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_COMPILED_EXPR_H_
