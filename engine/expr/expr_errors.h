// Texts of the errors the expression module reports (numbers
// ErrorNumber::ExpressionCompile and ErrorNumber::ExpressionDivideByZero).

#ifndef VELORIN_ENGINE_EXPR_EXPR_ERRORS_H_
#define VELORIN_ENGINE_EXPR_EXPR_ERRORS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/errors/error_number.h"

namespace engine {

inline constexpr std::string_view kExprDivideByZeroDetail =
    "Error during evaluation: Divide by 0 [Evaluate/Engine]";
// The value a division by zero gives.
inline constexpr double kExprDivideByZeroValue = 1e250;

inline constexpr std::string_view kExprSyntaxError = "Syntax error";
inline constexpr std::string_view kExprStackOverflow = "Parser_stack_overflow";
// A condition (while-condition, FOR) whose result is not logical.
inline constexpr std::string_view kExprNotLogical = "Condition is not a logical expression";

std::string ExprOperatorMismatch(std::string_view op);
std::string ExprFunctionMismatch(std::string_view function);

// The detail text of error 351: the reason, the text around the position
// (about 50 characters to each side) in brackets, and the operation name.
std::string ExprCompileErrorDetail(std::string_view reason, std::string_view text,
                                   std::size_t position);

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_ERRORS_H_
