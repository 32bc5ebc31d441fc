#include "engine/workarea/while_scope.h"

#include <memory>

#include "engine/workarea/expr_condition.h"
#include "engine/workarea/read_bracket.h"
#include "engine/workarea/work_area.h"

namespace engine {
namespace {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

void SetWhileTo(WorkArea& area, std::string_view text) {
  area.engine().Run([&] {
    InReadBracket(area, [&] {
      area.SetWhileCondition(nullptr);
      if (IsBlank(text)) return;
      area.SetWhileCondition(std::make_unique<ExprCondition>(area, text));
      if (area.Bof() && area.Eof()) return;  // an empty table has no scope to find
      if (!area.Eof() && area.InScope()) return;
      // Not in the scope: its last record is found forward to end of file and
      // one record back; when the record after this one fails as well, that
      // step back leaves the scope empty.
      while (!area.Eof()) area.Skip(1);
      area.Skip(-1);
    });
  });
}

std::uint32_t GetFilteredCount(WorkArea& area) {
  return area.engine().Run([&]() -> std::uint32_t {
    // One read bracket for the whole count.
    return InReadBracket(area, [&]() -> std::uint32_t {
      if (area.Bof() && area.Eof()) return 0;
      const bool at_eof = area.Eof();
      const std::uint32_t current = area.RecNo();
      area.GoTop();
      std::uint32_t count = 0;
      while (!area.Eof()) {
        ++count;
        area.Skip(1);
      }
      if (at_eof) {
        area.GoEof();
      } else {
        area.Go(current);
      }
      return count;
    });
  });
}

}  // namespace engine
