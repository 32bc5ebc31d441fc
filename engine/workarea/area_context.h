// What a work area, and the layers that work on one, need of the engine that
// holds it: the settings, the error state, the date picture, today's date,
// the other areas (for alias->field references) and the multi-user protocol.
// The engine implements it; nothing below the engine sees more of it.
//
// settings(), errors(), date_picture() and sharing() return the same object
// for the whole life of the context (its contents may change), so that an
// area can keep what it reads on every record instead of asking each time.

#ifndef VELORIN_ENGINE_WORKAREA_AREA_CONTEXT_H_
#define VELORIN_ENGINE_WORKAREA_AREA_CONTEXT_H_

#include <string_view>

#include "engine/errors/engine_error.h"
#include "engine/errors/error_state.h"
#include "engine/workarea/engine_settings.h"
#include "platform/local_date.h"

namespace engine {

class DatePicture;
class TableSharing;
class WorkArea;

class AreaContext {
 public:
  // Areas are numbered 1 to kAreaCount.
  static constexpr int kAreaCount = 33;

  virtual const EngineSettings& settings() const = 0;
  virtual ErrorState& errors() = 0;
  virtual const DatePicture& date_picture() const = 0;
  // Today's date for header updates and the expression functions.
  virtual platform::LocalDate Today() const = 0;
  // Area n (1 to kAreaCount, unchecked).
  virtual WorkArea& Area(int n) = 0;
  // The open area with this alias (case ignored), or nullptr.
  virtual WorkArea* FindArea(std::string_view alias) = 0;
  virtual TableSharing& sharing() = 0;

  // Runs `body`, recording an EngineError before it travels on. Layers built
  // on the engine use it for their own operations.
  template <class Body>
  decltype(auto) Run(Body&& body) {
    try {
      return body();
    } catch (const EngineError& error) {
      errors().Record(error);
      throw;
    }
  }

 protected:
  ~AreaContext() = default;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_AREA_CONTEXT_H_
