// The expression module's view of a work area: fields of the area's table
// and, through alias->name, of every other open area of the same engine.
//
// A compiled expression keeps field handles (area number, field number);
// when the table of an area has changed since compiling (closed, another
// table opened), a handle that no longer fits reads as blanks instead of
// reading out of the record.

#ifndef VELORIN_ENGINE_WORKAREA_WORK_AREA_RESOLVER_H_
#define VELORIN_ENGINE_WORKAREA_WORK_AREA_RESOLVER_H_

#include "engine/expr/expr_field_resolver.h"

namespace engine {

class WorkArea;

class WorkAreaResolver : public ExprFieldResolver {
 public:
  explicit WorkAreaResolver(WorkArea& area) : area_(area) {}

  WorkArea& area() { return area_; }

  std::optional<ExprFieldRef> ResolveField(std::string_view alias,
                                           std::string_view name) override;
  std::string_view FieldText(const ExprFieldRef& field) override;
  std::string MemoText(const ExprFieldRef& field) override;
  std::uint32_t RecNo() override;
  bool Deleted() override;
  std::string FormatDate(const ExprCalendarDate& date) override;
  std::optional<ExprCalendarDate> ParseDate(std::string_view text) override;
  ExprCalendarDate Today() override;
  void ReportEvaluationError(int number, std::string_view detail) override;

 private:
  // The area a handle refers to, when its field still exists there.
  WorkArea* AreaOf(const ExprFieldRef& field);

  WorkArea& area_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_WORK_AREA_RESOLVER_H_
