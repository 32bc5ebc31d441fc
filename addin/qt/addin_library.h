// The loaded add-in library: the one object that holds its state from load
// to unload, and what each of the three entries does with it. The exported
// C entries (addin/library/) forward here; tests drive it directly with a
// window, a splash and a clock of their own.

#ifndef VELORIN_ADDIN_QT_ADDIN_LIBRARY_H_
#define VELORIN_ADDIN_QT_ADDIN_LIBRARY_H_

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "addin/addin_state.h"
#include "addin/startup/velorin_command.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialog_service.h"

class QApplication;

namespace addin {

struct AddinOptions {
  std::filesystem::path libraryFile;
  AddressBookWindowFactory createWindow;
  // Defaults: the system clock, Qt's message boxes, the Qt splash window.
  platform::Clock* clock = nullptr;
  platform::DialogService* dialogs = nullptr;
  std::function<std::unique_ptr<SplashScreen>(QWidget* owner)> createSplash;
};

class AddinLibrary {
 public:
  explicit AddinLibrary(AddinOptions options);
  // Releases the window first, then the state, then a QApplication of our
  // own.
  ~AddinLibrary();
  AddinLibrary(const AddinLibrary&) = delete;
  AddinLibrary& operator=(const AddinLibrary&) = delete;

  // The entries; each returns 1 and lets no error out.
  int AutoOpen(int documentId);
  int Command();
  int AutoRemove();

  AddinState& State() { return state_; }
  // True when the add-in made the QApplication (the host had none).
  bool OwnsApplication() const { return ownApplication_ != nullptr; }

 private:
  // Our own toolkit application ends before the toolkit's own data that
  // was made after this library loaded: at unload, or at the process's
  // exit when the host ends without unloading (where the toolkit's later
  // data would go first and take the application down with it). Armed
  // when the application is made and again after a window was shown.
  struct ToolkitTeardown {
    AddinLibrary* library;
  };
  static void TearDownToolkit(void* teardown);
  void ArmToolkitTeardown();
  void EnsureApplication();
  void AttachToActiveWindow();
  void ShowError(const char* text);

  AddinOptions options_;
  platform::SystemClock systemClock_;
  class ApplicationDialogs;
  std::unique_ptr<ApplicationDialogs> qtDialogs_;
  AddinState state_;
  // A host that is no Qt program has no QApplication: the first command
  // makes one, kept until unload. Qt keeps a reference to argc.
  int argc_ = 1;
  char applicationName_[8] = "Velorin";
  char* argv_[2] = {applicationName_, nullptr};
  std::unique_ptr<QApplication> ownApplication_;
  // The armed teardowns (they outlive the library object; it disarms them).
  std::vector<ToolkitTeardown*> teardowns_;
  QPointer<QWidget> owner_;
};

}  // namespace addin

#endif  // VELORIN_ADDIN_QT_ADDIN_LIBRARY_H_
