/*
 * Sorts an error by its dynamic type: engine errors clear the engine's error state before the
 * message box opens, all others show under kProductCaption.
 */
#include "browser/common/window_context.h"

#include "engine/engine.h"
#include "engine/errors/engine_error.h"
#include "engine/errors/error_state.h"
#include "platform/dialog_service.h"

namespace browser {

void WindowContext::ReportError(const std::exception& error) const {
  // Any class derived from engine::EngineError takes this path as well.
  if (dynamic_cast<const engine::EngineError*>(&error) != nullptr) {
    addin.Engine().errors().Clear();
    Dialogs().Error(engine::kErrorReportCaption, error.what());
    return;
  }
  Dialogs().Error(kProductCaption, error.what());
}

}  // namespace browser
