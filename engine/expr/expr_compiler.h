// Compiles an expression text into a CompiledExpr: an operator-precedence
// parser over an explicit stack, which checks the type of every operator and
// function application as it reduces it and emits the postfix program.
//
// Precedence, tightest first, every two-operand operator grouping from the
// left: prefix + - .NOT. (applied to the operand right after them); ^; * /;
// + -; < > <= >=; == $; = <> #; .AND.; .OR.

#ifndef VELORIN_ENGINE_EXPR_EXPR_COMPILER_H_
#define VELORIN_ENGINE_EXPR_EXPR_COMPILER_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/expr/compiled_expr.h"
#include "engine/expr/expr_field_resolver.h"

namespace engine {

// Most entries the parser stack may hold.
inline constexpr std::size_t kExprParserStackLimit = 150;

struct ExprCompileError {
  std::string reason;     // "Syntax error", "Parser_stack_overflow", ...
  std::size_t position;   // offset in the text
  std::string detail;     // the engine's detail text of error 351
};

struct ExprCompileOutcome {
  std::unique_ptr<CompiledExpr> expr;   // set on success
  std::optional<ExprCompileError> error;  // set on failure
};

// Never throws for any text; texts longer than kExprMaxText are refused.
ExprCompileOutcome CompileExpr(std::string_view text, ExprFieldResolver& resolver);

// The engine's compile operation: the compiled expression, or EngineError
// 351 with the detail text of the failure.
std::unique_ptr<CompiledExpr> AssignExpr(std::string_view text, ExprFieldResolver& resolver);

// As AssignExpr, for conditions: an expression that is not logical is
// refused with error 351 as well.
std::unique_ptr<CompiledExpr> AssignCondition(std::string_view text,
                                              ExprFieldResolver& resolver);

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_COMPILER_H_
