// The compiler and the evaluator see the table engine only through this
// interface: field lookup by name at compile time, the current record's field
// values at evaluation time, and the few engine-wide services the functions
// need (date picture, today, error recording). Tests use a fake; the work-area
// layer adapts its areas to it (engine/workarea/work_area_resolver.h).

#ifndef VELORIN_ENGINE_EXPR_EXPR_FIELD_RESOLVER_H_
#define VELORIN_ENGINE_EXPR_EXPR_FIELD_RESOLVER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/expr/expr_types.h"

namespace engine {

class ExprFieldResolver {
 public:
  virtual ~ExprFieldResolver() = default;

  // Compile time. `alias` is empty for the table the expression is compiled
  // against; names arrive in upper case. Fields of type F come back as N.
  virtual std::optional<ExprFieldRef> ResolveField(std::string_view alias,
                                                   std::string_view name) = 0;

  // Evaluation time: the field of the current record in its stored form
  // (C padded to the width, N right-aligned, D as YYYYMMDD or blanks, L one
  // byte), Windows-1252, exactly `width` bytes.
  virtual std::string_view FieldText(const ExprFieldRef& field) = 0;
  // The text of a memo field of the current record.
  virtual std::string MemoText(const ExprFieldRef& field) = 0;
  // Record number and deleted mark of the current record of the table the
  // expression was compiled against.
  virtual std::uint32_t RecNo() = 0;
  virtual bool Deleted() = 0;

  // The engine's date picture: text of a date (blank date -> blank picture)
  // and a date from text (nullopt when the text is no valid date).
  virtual std::string FormatDate(const ExprCalendarDate& date) = 0;
  virtual std::optional<ExprCalendarDate> ParseDate(std::string_view text) = 0;
  virtual ExprCalendarDate Today() = 0;

  // An error during evaluation (division by zero). It is recorded as the
  // engine's last error; evaluation goes on with the substitute value.
  virtual void ReportEvaluationError(int number, std::string_view detail) = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_FIELD_RESOLVER_H_
