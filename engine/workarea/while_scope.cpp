#include "engine/workarea/while_scope.h"

#include <memory>

#include "engine/expr/expr_condition.h"
#include "engine/workarea/work_area.h"

namespace engine {
namespace {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

void SetWhileTo(WorkArea& area, std::string_view text) {
  area.SetWhileCondition(nullptr);
  if (IsBlank(text)) return;
  area.SetWhileCondition(std::make_unique<ExprCondition>(area, text));
  if (area.Bof() && area.Eof()) return;  // an empty table has no scope to find
  if (!area.Eof() && area.InScope()) return;
  while (!area.Eof()) area.Skip(1);
  area.Skip(-1);
}

std::uint32_t GetFilteredCount(WorkArea& area) {
  if (area.Bof() && area.Eof()) return 0;
  const std::uint32_t current = area.RecNo();
  area.GoTop();
  std::uint32_t count = 0;
  while (!area.Eof()) {
    ++count;
    area.Skip(1);
  }
  area.Go(current);
  return count;
}

}  // namespace engine
