// The "Velorin" command: on the first press after loading, the start-up
// (splash, settings files, database folder, data module); then, on every
// press, the address-book window, modally.
//
// The start-up ends silently when no word processor is running, shows the
// data module's error text once and leaves the next press to try again, and
// keeps the splash up for at least 2000 ms, "Ready..." for at least 500 ms,
// measured on the given clock.

#ifndef VELORIN_ADDIN_STARTUP_VELORIN_COMMAND_H_
#define VELORIN_ADDIN_STARTUP_VELORIN_COMMAND_H_

#include <filesystem>
#include <functional>
#include <memory>

#include "addin/addin_state.h"
#include "addin/address_book_window.h"
#include "addin/startup/splash_screen.h"
#include "platform/clock.h"

namespace addin {

inline constexpr unsigned kSplashMinimumMs = 2000;
inline constexpr unsigned kReadyMinimumMs = 500;

struct CommandServices {
  // The library's own file: its folder holds the settings files, its name
  // decides the language.
  std::filesystem::path libraryFile;
  platform::Clock* clock = nullptr;
  // Creates, paints and shows the splash window.
  std::function<std::unique_ptr<SplashScreen>()> createSplash;
  AddressBookWindowFactory createWindow;
  // Makes the add-in's windows owned by the window active now (may be empty).
  std::function<void()> attachToActiveWindow;
};

// Runs the command over `state`; errors of the start-up are shown and end
// it. Errors of the window or of the host while the window is brought up
// pass to the caller.
void RunVelorinCommand(AddinState& state, const CommandServices& services);

}  // namespace addin

#endif  // VELORIN_ADDIN_STARTUP_VELORIN_COMMAND_H_
