// What the address-book window and the windows it opens need of the add-in
// that shows them: the language, the settings files and the in-memory
// settings, message boxes, the data module with its engine, and the word
// processor. The add-in implements it over its own state; the windows read
// through it and ask it to change the in-memory settings, which are the
// add-in's, instead of writing them themselves.

#ifndef VELORIN_BROWSER_COMMON_ADDIN_SERVICES_H_
#define VELORIN_BROWSER_COMMON_ADDIN_SERVICES_H_

#include <optional>
#include <string>

#include "settings/settings_files.h"
#include "settings/shared_settings.h"

namespace data {
class TfrmDM;
}
namespace engine {
class Engine;
}
namespace platform {
class DialogService;
}
namespace word {
class Application;
}

namespace browser {

class AddinServices {
 public:
  virtual ~AddinServices() = default;

  // kDutch or kEnglish, fixed for the life of the add-in.
  virtual int Language() const = 0;
  // The folder of the library file, with its trailing separator.
  virtual const std::string& ProgramFolder() const = 0;
  // The three settings files beside the library; none before the start-up
  // and after the library was told it goes.
  virtual const std::optional<SettingsFiles>& Files() const = 0;
  // The in-memory settings: system01.ini with the personal overrides.
  virtual const SharedSettings& Settings() const = 0;
  // The writing style system01.ini makes the default (0 formal, 1 informal),
  // as the last reload read it.
  virtual int DefaultWritingStyle() const = 0;
  // Reads the in-memory settings anew: system01.ini (and its writing style)
  // when there are files, then the personal overrides.
  virtual void ReloadSettings() = 0;
  // The personal settings were discarded: system01.ini's values alone.
  virtual void ReloadSharedSettings() = 0;
  // Takes `settings` as the in-memory settings (the personal settings saved).
  virtual void UseSettings(const SharedSettings& settings) = 0;

  virtual platform::DialogService& Dialogs() = 0;
  // The four tables; null until the start-up opened them.
  virtual data::TfrmDM* DataModule() = 0;
  // The engine under the tables: its error state, and the test-data run.
  virtual engine::Engine& Engine() = 0;
  // The running word processor, or null.
  virtual word::Application* WordApplication() = 0;
};

// ReloadSettings over the given state, for the implementations.
void ReloadAddinSettings(const std::optional<SettingsFiles>& files,
                         SharedSettings& settings, int& writingStyle);

}  // namespace browser

#endif  // VELORIN_BROWSER_COMMON_ADDIN_SERVICES_H_
