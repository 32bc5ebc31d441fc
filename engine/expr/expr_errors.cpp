/*
 * Builds the error texts of the expression module: type-mismatch reasons that quote the operator
 * or function, and the compile-error detail that shows the text around the failing position.
 */
#include "engine/expr/expr_errors.h"

#include <algorithm>

namespace engine {
namespace {
constexpr std::size_t kContextSide = 50;
}

std::string ExprOperatorMismatch(std::string_view op) {
  return "PARSER:Type mismatch in expression \"" + std::string(op) + "\"";
}

std::string ExprFunctionMismatch(std::string_view function) {
  return "PARSER:Type mismatch in function \"" + std::string(function) + "\"";
}

std::string ExprCompileErrorDetail(std::string_view reason, std::string_view text,
                                   std::size_t position) {
  position = std::min(position, text.size());
  // Example: for position 120 in a 200-character text, offsets 70 to 170 are quoted as "[..." plus
  // the text plus "...]"; for position 10, the quote starts at 0 without the leading dots.
  const std::size_t from = position > kContextSide ? position - kContextSide : 0;
  const std::size_t to = std::min(text.size(), position + kContextSide);
  std::string detail = "Error in expression : ";
  detail += reason;
  detail += "\r\n";
  detail += from > 0 ? "[..." : "[";
  detail += text.substr(from, to - from);
  detail += to < text.size() ? "...]" : "]";
  detail += "\r\n [AssignExpr]";
  return detail;
}

}  // namespace engine
