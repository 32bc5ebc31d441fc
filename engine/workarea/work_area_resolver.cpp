/*
 * Answers the expression module's questions about fields, dates and errors from one work area, and
 * from any other open area of the same engine through its alias. ResolveField turns an alias and
 * field name into a handle holding area number, field number, type, width and decimals. FieldText
 * and MemoText later take that handle back through AreaOf, which checks that the area still holds
 * a fitting field inside its record buffer before any bytes are read. Record number, deleted mark,
 * date picture, today's date and error reports all go to the resolver's own area and its engine.
 */
#include "engine/workarea/work_area_resolver.h"

#include <string>

#include "engine/dbf/date_picture.h"
#include "engine/expr/expr_calendar.h"
#include "engine/workarea/work_area.h"

namespace engine {
namespace {

// N and F are numeric; any other type letter, known or not, reads as character.
ExprType TypeOfField(char type) {
  switch (type) {
    case 'N':
    case 'F': return ExprType::kNumeric;
    case 'D': return ExprType::kDate;
    case 'L': return ExprType::kLogical;
    case 'M': return ExprType::kMemo;
    default: return ExprType::kCharacter;
  }
}

}  // namespace

std::optional<ExprFieldRef> WorkAreaResolver::ResolveField(std::string_view alias,
                                                           std::string_view name) {
  // An empty alias means the resolver's own area; an alias that finds no area, or finds a closed
  // one, gives no handle.
  WorkArea* area = alias.empty() ? &area_ : area_.engine().FindArea(alias);
  if (area == nullptr || !area->IsOpen()) return std::nullopt;
  const int n = area->FieldNo(name);
  // FieldNo gives 0 for a name the table does not have.
  if (n <= 0) return std::nullopt;
  const FieldDef& def = area->fields()[static_cast<std::size_t>(n - 1)];
  ExprFieldRef ref;
  ref.table = area->number();
  ref.field = n;
  ref.type = TypeOfField(def.type);
  ref.width = def.width;
  ref.decimals = def.decimals;
  return ref;
}

WorkArea* WorkAreaResolver::AreaOf(const ExprFieldRef& field) {
  if (field.table < 1 || field.table > AreaContext::kAreaCount) return nullptr;
  // The own area is taken directly; any other number in 1 to kAreaCount goes through the engine.
  WorkArea& area = field.table == area_.number() ? area_ : area_.engine().Area(field.table);
  if (!area.IsOpen() || field.field < 1 || field.field > area.FieldCount()) return nullptr;
  const FieldDef& def = area.fields()[static_cast<std::size_t>(field.field - 1)];
  // Only width and type must still match; the next check keeps offset plus width within the record
  // buffer, so the substring below never runs past it.
  if (def.width != field.width || TypeOfField(def.type) != field.type) return nullptr;
  if (static_cast<std::size_t>(def.offset) + static_cast<std::size_t>(def.width) >
      area.record().size()) {
    return nullptr;
  }
  return &area;
}

std::string_view WorkAreaResolver::FieldText(const ExprFieldRef& field) {
  WorkArea* area = AreaOf(field);
  // A handle that no longer fits reads as an empty view.
  if (area == nullptr) return {};
  const FieldDef& def = area->fields()[static_cast<std::size_t>(field.field - 1)];
  // The view points into the area's record buffer and is good only until that buffer changes.
  return std::string_view(area->record())
      .substr(static_cast<std::size_t>(def.offset), static_cast<std::size_t>(def.width));
}

std::string WorkAreaResolver::MemoText(const ExprFieldRef& field) {
  WorkArea* area = AreaOf(field);
  return area == nullptr ? std::string() : area->MemoText(field.field);
}

std::uint32_t WorkAreaResolver::RecNo() { return area_.RecNo(); }

bool WorkAreaResolver::Deleted() { return area_.Deleted(); }

std::string WorkAreaResolver::FormatDate(const ExprCalendarDate& date) {
  return area_.date_picture().FromStored(FormatDtos(date));
}

std::optional<ExprCalendarDate> WorkAreaResolver::ParseDate(std::string_view text) {
  std::string stored;
  // Text the picture cannot read as a date gives no date.
  if (!area_.date_picture().ToStored(text, &stored)) return std::nullopt;
  return ParseDtos(stored);  // a blank text gives the blank date
}

ExprCalendarDate WorkAreaResolver::Today() {
  const platform::LocalDate today = area_.engine().Today();
  return ExprCalendarDate{today.year, today.month, today.day};
}

void WorkAreaResolver::ReportEvaluationError(int number, std::string_view detail) {
  // The detail is copied into a string for the engine's error record.
  area_.engine().errors().Record(number, std::string(detail));
}

}  // namespace engine
