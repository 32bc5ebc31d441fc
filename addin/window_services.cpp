/*
 * Passes the windows' settings calls through to the add-in's state, reloading them with the
 * settings loaders.
 */
#include "addin/window_services.h"

#include <stdexcept>

namespace addin {

void WindowServices::ReloadSettings() {
  browser::ReloadAddinSettings(state_.Files, state_.Settings, state_.WritingStyle);
}

void WindowServices::ReloadSharedSettings() {
  // Without settings files the shared settings are left as they are.
  if (state_.Files) state_.Settings = LoadSharedSettings(*state_.Files);
}

void WindowServices::UseSettings(const SharedSettings& settings) {
  state_.Settings = settings;
}

platform::DialogService& WindowServices::Dialogs() {
  if (state_.Dialogs == nullptr) throw std::logic_error("the add-in has no message boxes");
  return *state_.Dialogs;
}

}  // namespace addin
