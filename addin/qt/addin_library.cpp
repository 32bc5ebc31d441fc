#include "addin/qt/addin_library.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "addin/qt/splash_window.h"
#include "addin/startup/toolbar_setup.h"
#include "platform/module_exit.h"
#include "platform/qt/pending_messages.h"

namespace addin {

namespace {

constexpr const char* kCaption = "Velorin";
constexpr const char* kProductName = "Velorin";

// Qt ends the whole process when it finds no display to connect to, and the
// process is the host's, with its user's unsaved documents: make sure there
// is one (or a platform chosen on purpose) before the toolkit starts.
bool ToolkitCanStart() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

// Qt's boxes, with the toolkit application made first when the host has
// none (a box in wdAutoOpen may come before the first command).
class AddinLibrary::ApplicationDialogs : public platform::DialogService {
 public:
  explicit ApplicationDialogs(AddinLibrary& library) : library_(library) {}

  platform::QtDialogService& Qt() { return qt_; }

  void Message(const std::string& caption, const std::string& text) override {
    library_.EnsureApplication();
    qt_.Message(caption, text);
  }
  void Information(const std::string& caption, const std::string& text) override {
    library_.EnsureApplication();
    qt_.Information(caption, text);
  }
  void Warning(const std::string& caption, const std::string& text) override {
    library_.EnsureApplication();
    qt_.Warning(caption, text);
  }
  void Error(const std::string& caption, const std::string& text) override {
    library_.EnsureApplication();
    qt_.Error(caption, text);
  }
  bool QuestionYesNo(const std::string& caption, const std::string& text) override {
    library_.EnsureApplication();
    return qt_.QuestionYesNo(caption, text);
  }
  platform::DialogResult QuestionYesNoCancel(const std::string& caption,
                                             const std::string& text) override {
    library_.EnsureApplication();
    return qt_.QuestionYesNoCancel(caption, text);
  }
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& startFolder) override {
    library_.EnsureApplication();
    return qt_.ChooseFolder(title, startFolder);
  }

 private:
  AddinLibrary& library_;
  platform::QtDialogService qt_;
};

AddinLibrary::AddinLibrary(AddinOptions options) : options_(std::move(options)) {
  if (options_.clock == nullptr) options_.clock = &systemClock_;
  if (options_.dialogs == nullptr) {
    qtDialogs_ = std::make_unique<ApplicationDialogs>(*this);
    options_.dialogs = qtDialogs_.get();
  }
  if (!options_.createSplash) options_.createSplash = &ShowSplash;
  state_.Dialogs = options_.dialogs;
}

AddinLibrary::~AddinLibrary() {
  for (ToolkitTeardown* teardown : teardowns_) teardown->library = nullptr;
  if (QCoreApplication::instance() == nullptr) {
    // The host's toolkit ended before the library was unloaded (the process
    // is ending): the window cannot be taken down without it.
    static_cast<void>(state_.Window.release());
  }
  state_.Window.reset();
  state_.DataModule.reset();
  state_.WordApplication.reset();
  ownApplication_.reset();
}

int AddinLibrary::AutoOpen(int documentId) {
  state_.ToolbarName = kProductName;
  state_.ButtonText = kProductName;
  try {
    RegisterCommandAndToolbar(documentId, state_.ToolbarName, state_.ButtonText,
                              *state_.Dialogs);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
  return 1;
}

void AddinLibrary::TearDownToolkit(void* argument) {
  std::unique_ptr<ToolkitTeardown> teardown(static_cast<ToolkitTeardown*>(argument));
  AddinLibrary* library = teardown->library;
  if (library == nullptr) return;  // the library object went first
  std::erase(library->teardowns_, teardown.get());
  if (!library->ownApplication_) return;
  library->state_.Window.reset();
  library->ownApplication_.reset();
}

void AddinLibrary::ArmToolkitTeardown() {
  // The runtime holds it until it runs (it deletes itself then).
  teardowns_.push_back(new ToolkitTeardown{this});
  platform::RunWhenThisModuleEnds(&TearDownToolkit, teardowns_.back());
}

int AddinLibrary::Command() {
  try {
    EnsureApplication();
    const bool firstWindow = !state_.Window;
    CommandServices services;
    services.libraryFile = options_.libraryFile;
    services.clock = options_.clock;
    services.createSplash = [this] { return options_.createSplash(owner_); };
    services.createWindow = options_.createWindow;
    services.attachToActiveWindow = [this] { AttachToActiveWindow(); };
    RunVelorinCommand(state_, services);
    if (ownApplication_ && firstWindow && state_.Window) ArmToolkitTeardown();
  } catch (const std::exception& error) {
    // The host's errors (word::HostError) and every other error end the
    // command with a box; the host's process goes on.
    ShowError(error.what());
  } catch (...) {
    ShowError("Unknown error");
  }
  return 1;
}

int AddinLibrary::AutoRemove() {
  try {
    if (state_.Window) {
      AttachToActiveWindow();
      state_.Window->ScheduleDestruction();
    }
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
  state_.Files.reset();
  return 1;
}

void AddinLibrary::EnsureApplication() {
  platform::InstallQtPendingMessagesHook();
  if (QCoreApplication::instance() != nullptr) return;
  if (!ToolkitCanStart()) {
    throw std::runtime_error(
        "No display to show the address book on: neither DISPLAY nor "
        "WAYLAND_DISPLAY is set.");
  }
  ownApplication_ = std::make_unique<QApplication>(argc_, argv_);
  // The add-in's own toolkit application has no title of its own.
  QGuiApplication::setApplicationDisplayName(QString());
  ArmToolkitTeardown();
}

void AddinLibrary::AttachToActiveWindow() {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active->windowType() == Qt::SplashScreen) return;
  owner_ = active;
  if (qtDialogs_) qtDialogs_->Qt().SetParent(owner_);
}

void AddinLibrary::ShowError(const char* text) {
  try {
    state_.Dialogs->Error(kCaption, text);
  } catch (...) {
    // No box can be shown (no display): the terminal is all that is left;
    // the entry still returns normally.
    std::fprintf(stderr, "Velorin: %s\n", text);
  }
}

}  // namespace addin
