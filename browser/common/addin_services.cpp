/*
 * Rereads the in-memory settings: system01.ini and its writing style only when there are settings
 * files, then the personal overrides on top.
 */
#include "browser/common/addin_services.h"

#include "settings/personal_settings.h"

namespace browser {

void ReloadAddinSettings(const std::optional<SettingsFiles>& files,
                         SharedSettings& settings, int& writingStyle) {
  if (files) {
    int style = 0;
    settings = LoadSharedSettings(*files, &style);
    writingStyle = style;
  }
  LoadPersonalSettings(settings);
}

}  // namespace browser
