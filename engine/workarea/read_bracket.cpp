/*
 * Keeps the area only while a bracket that the protocol opened is still open.
 */
#include "engine/workarea/read_bracket.h"

#include "engine/workarea/table_sharing.h"
#include "engine/workarea/work_area.h"

namespace engine {

ReadBracket::ReadBracket(WorkArea& area)
    : area_(area.sharing().OpenReadBracket(area) ? &area : nullptr) {}

ReadBracket::~ReadBracket() {
  if (area_) area_->sharing().CloseReadBracketQuietly(*area_);
}

void ReadBracket::Release() {
  if (!area_) return;
  WorkArea& area = *area_;
  // Cleared before closing, so a close that throws is not repeated by the destructor.
  area_ = nullptr;
  area.sharing().CloseReadBracket(area);
}

}  // namespace engine
