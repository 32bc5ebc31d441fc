// The state of the loaded add-in library: one object, created when the
// library is loaded and released when it is unloaded. Nothing else of the
// add-in is global. Only the add-in's own code sees it: the windows reach
// what they need of it (the language, the settings, the data module, the
// host) through browser::AddinServices (addin/window_services.h).

#ifndef VELORIN_ADDIN_ADDIN_STATE_H_
#define VELORIN_ADDIN_ADDIN_STATE_H_

#include <memory>
#include <optional>
#include <string>

#include "addin/address_book_window.h"
#include "data/data_module.h"
#include "engine/engine.h"
#include "platform/dialog_service.h"
#include "settings/language.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"
#include "word/word_host.h"

namespace addin {

struct AddinState {
  // True once a start-up completed; later presses only show the window.
  bool Started = false;
  int Language = kEnglish;
  // The folder of the library file, with its trailing separator.
  std::string ProgramFolder;
  std::string DatabasePath;
  // The running word processor, or empty.
  std::shared_ptr<word::Application> WordApplication;
  std::string ToolbarName;
  std::string ButtonText;

  // The three settings files (system01.ini to system03.ini beside the
  // library); empty before the start-up and after wdAutoRemove.
  std::optional<SettingsFiles> Files;
  // The in-memory settings: system01.ini with the personal overrides; the
  // window loads them at creation and on its own reload commands.
  SharedSettings Settings;
  int WritingStyle = 0;

  // Message boxes; the Qt service in the library, a scripted one in tests.
  platform::DialogService* Dialogs = nullptr;
  engine::Engine Engine;
  std::unique_ptr<data::TfrmDM> DataModule;
  std::unique_ptr<AddressBookWindow> Window;
};

}  // namespace addin

#endif  // VELORIN_ADDIN_ADDIN_STATE_H_
