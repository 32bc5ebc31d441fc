// The choices and settings a composition runs with.

#ifndef VELORIN_OUTPUT_COMPOSER_CONTEXT_H_
#define VELORIN_OUTPUT_COMPOSER_CONTEXT_H_

#include "settings/settings_files.h"
#include "settings/shared_settings.h"

namespace output {

// The writing-style radio group: " Schrijfwijze ", 0 "Formeel", 1 "Informeel".
enum class WritingStyle { Formal = 0, Informal = 1 };

// The contact-placement radio group: " Contactpersoon ", 0 "Plaatsen",
// 1 "Niet plaatsen".
enum class ContactPlacement { Place = 0, DoNotPlace = 1 };

// The effective settings (shared ones with the personal overrides applied),
// where the settings files lie (country layouts are read from system02.ini
// at each composition) and the program's language (1 Dutch, 2 English),
// which picks the defaults of a country without a layout.
struct ComposerContext {
  const SharedSettings& settings;
  const SettingsFiles& files;
  int language;
};

}  // namespace output

#endif  // VELORIN_OUTPUT_COMPOSER_CONTEXT_H_
