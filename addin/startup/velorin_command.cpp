/*
 * Runs the add-in's toolbar command over the shared AddinState. The first press does the start-up:
 * it finds the running word processor, shows the splash, opens the settings files, writes the
 * defaults, resolves the database path and creates the data module. state.Started records that the
 * start-up completed; until it does, each press retries the whole start-up. After that, the window
 * is created once, kept in state.Window and shown modally on each press. Start-up errors are shown
 * only after the splash has closed, and window-creation errors that name a damaged table become a
 * repair message.
 */
#include "addin/startup/velorin_command.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "addin/startup/running_word.h"
#include "data/table_damage.h"
#include "engine/component/tz_errors.h"
#include "platform/clock.h"
#include "platform/module_path.h"
#include "settings/database_path.h"
#include "settings/default_settings.h"
#include "settings/language.h"

namespace addin {

namespace {

constexpr const char* kCaption = "Velorin";
// The splash speaks English whatever the language.
constexpr const char* kOpeningSettings = "Opening inifiles...";
constexpr const char* kOpeningDatabase = "Opening database...";
constexpr const char* kReady = "Ready...";

void Attach(const CommandServices& services) {
  if (services.attachToActiveWindow) services.attachToActiveWindow();
}

void ShowStatus(SplashScreen& splash, const char* status) {
  splash.SetStatus(status);
  // The status is set before the next step runs, and pending messages are processed after it.
  platform::ProcessPendingMessages();
}

// Steps under the splash; true when the database opened. Errors pass up.
bool OpenSettingsAndDatabase(AddinState& state, SplashScreen& splash,
                             const CommandServices& services) {
  ShowStatus(splash, kOpeningSettings);
  const std::filesystem::path programFolder = state.ProgramFolder;
  state.Files = SettingsFiles{programFolder};
  WriteDefaultSettings(*state.Files, state.Language, programFolder);
  state.DatabasePath = ResolveDatabasePath(*state.Files, programFolder).string();

  ShowStatus(splash, kOpeningDatabase);
  // A data module from an earlier try is kept; a failed creation is reset, so the next press tries
  // again.
  if (!state.DataModule) {
    const std::string error = data::CreateDataModule(state.DataModule, state.Engine,
                                                     *state.Dialogs, state.DatabasePath,
                                                     state.Language);
    if (!error.empty()) {
      state.Dialogs->Message(kCaption, error);
      state.DataModule.reset();
      return false;
    }
  }

  ShowStatus(splash, kReady);
  // The "Ready" text stays visible for at least kReadyMinimumMs.
  services.clock->SleepMs(kReadyMinimumMs);
  state.Started = true;
  return true;
}

// The start-up; true when it completed.
bool StartUp(AddinState& state, const CommandServices& services) {
  state.ProgramFolder = platform::FolderWithSeparator(services.libraryFile);
  state.Language = LanguageFromProgramFile(services.libraryFile);
  state.Settings.UseKixCode = false;  // until the window loads the settings

  // A host error while asking is treated like having no word processor.
  state.WordApplication.reset();
  try {
    state.WordApplication = ObtainRunningWord();
  } catch (const word::HostError&) {
    state.WordApplication.reset();
  }
  // Started stays false, so the next press repeats the whole start-up.
  if (!state.WordApplication) return false;  // no word processor: silently

  const std::uint64_t splashStart = services.clock->TickCount();
  // The active window is taken as the splash's owner before the splash is created.
  Attach(services);
  std::unique_ptr<SplashScreen> splash = services.createSplash();

  std::exception_ptr failure;
  try {
    // The return value is not needed here: state.Started, returned below, is set only on success.
    OpenSettingsAndDatabase(state, *splash, services);
  } catch (...) {
    failure = std::current_exception();
  }

  const std::uint64_t elapsed = services.clock->TickCount() - splashStart;
  // A start-up that took 300 ms sleeps kSplashMinimumMs - 300 more; a slower one does not sleep.
  if (elapsed < kSplashMinimumMs) {
    services.clock->SleepMs(static_cast<unsigned>(kSplashMinimumMs - elapsed));
  }
  Attach(services);
  // The splash is closed before any error box, so no box is shown while the splash is still up.
  splash->Close();
  splash.reset();

  if (failure) {
    // A settings file that cannot be written names itself in the text.
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      state.Dialogs->Error(kCaption, error.what());
    }
    return false;
  }
  return state.Started;
}

// The window's first steps through the tables fail on a damaged table or
// index: the message names the file and how to repair it.
std::unique_ptr<AddressBookWindow> CreateWindow(AddinState& state,
                                                const CommandServices& services) {
  int number = 0;
  std::string text;
  std::exception_ptr failure;
  try {
    return services.createWindow(state);
  } catch (const ETzDatasetError& error) {
    number = error.number();
    text = error.what();
    failure = std::current_exception();
  } catch (const engine::EngineError& error) {
    number = error.number();
    text = error.what();
    failure = std::current_exception();
  }
  const std::string file =
      state.DataModule ? data::DamagedTableFile(*state.DataModule, number) : std::string();
  // When there is no data module, or no table matches the error number, the original exception
  // passes up unchanged.
  if (file.empty()) std::rethrow_exception(failure);
  state.Engine.errors().Clear();
  // Otherwise the engine's error list is cleared and the error is replaced by the message about
  // the damaged file.
  throw std::runtime_error(data::OpenFailureText(file, number, text, state.Language));
}

void ShowAddressBookWindow(AddinState& state, const CommandServices& services) {
  Attach(services);
  if (!state.Window) state.Window = CreateWindow(state, services);
  // The Select button is re-evaluated on every press against the current document count, since a
  // kept window may be showing an older state.
  state.Window->UpdateSelectButton(state.WordApplication->DocumentCount());
  state.Window->ShowModal();
}

}  // namespace

void RunVelorinCommand(AddinState& state, const CommandServices& services) {
  if (!state.Started && !StartUp(state, services)) return;
  // A press while the modal window is already open does nothing.
  if (state.Window && state.Window->IsShowing()) return;
  ShowAddressBookWindow(state, services);
}

}  // namespace addin
