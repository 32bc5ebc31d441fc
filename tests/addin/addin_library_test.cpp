// The library object behind the three entries: the toolkit application it
// uses (the host's, or one of its own kept until unload), the tear-down of
// wdAutoRemove, and errors that never leave an entry.

#include "addin/qt/addin_library.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "hosts/memory/memory_application.h"
#include "platform/scripted_dialog_service.h"
#include "startup_fakes.h"
#include "tests/data/data_test_support.h"

namespace addin {
namespace {

using addin_test::Events;

// Fixture members are built in declaration order. events_ comes before clock_, and both come
// before the fake splash and window that write into them. word_ comes before running_, so the
// in-memory word processor exists before it is registered as running for the whole test.
class AddinLibraryTest : public ::testing::Test {
 protected:
  // Builds a library whose settings files sit in the scratch folder and whose splash and window
  // are fakes. The splash gets an empty cost map, so every status costs 0 ms and the clock moves
  // only when slept on.
  std::unique_ptr<AddinLibrary> MakeLibrary() {
    AddinOptions options;
    options.libraryFile = folder_.path() / "addinVelorin.so";
    options.clock = &clock_;
    options.dialogs = &dialogs_;
    options.createSplash = [this](QWidget*) {
      return std::make_unique<addin_test::FakeSplash>(events_, clock_,
                                                      std::map<std::string, unsigned>{});
    };
    options.createWindow = [this](AddinState&) {
      auto window = std::make_unique<addin_test::FakeWindow>(events_);
      // Notes which toolkit application exists while the window is modal, so it can be compared
      // with the instance before and after a press.
      window->whileShown = [this] { applicationWhileShown_ = QCoreApplication::instance(); };
      return window;
    };
    return std::make_unique<AddinLibrary>(std::move(options));
  }

  data_test::ScratchFolder folder_;
  Events events_;
  addin_test::FakeClock clock_{events_};
  platform::ScriptedDialogService dialogs_;
  // Stays null until a window is shown, so a non-null value proves a press reached the window.
  QCoreApplication* applicationWhileShown_ = nullptr;
  std::shared_ptr<memory_host::MemoryApplication> word_ =
      std::make_shared<memory_host::MemoryApplication>();
  memory_host::RunningRegistration running_{word_};
};

TEST_F(AddinLibraryTest, HostWithoutToolkitGetsTheAddinsOwnApplicationUntilUnload) {
  // No toolkit application may exist beforehand, or this could not tell whether the library made
  // its own.
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  auto library = MakeLibrary();
  EXPECT_EQ(QCoreApplication::instance(), nullptr);  // nothing at load
  EXPECT_EQ(library->Command(), 1);
  EXPECT_TRUE(library->OwnsApplication());
  ASSERT_NE(applicationWhileShown_, nullptr);
  EXPECT_EQ(QCoreApplication::instance(), applicationWhileShown_);

  EXPECT_EQ(library->Command(), 1);  // the same one again
  EXPECT_EQ(QCoreApplication::instance(), applicationWhileShown_);
  // Destroying the library must take the application it made along with it.
  library.reset();
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(AddinLibraryTest, HostWithToolkitKeepsItsOwnApplication) {
  int argc = 1;
  char name[] = "host";
  char* argv[] = {name, nullptr};
  // Made before the library, so the library finds this application and uses it instead of making
  // one.
  QApplication host(argc, argv);
  auto library = MakeLibrary();
  EXPECT_EQ(library->Command(), 1);
  EXPECT_FALSE(library->OwnsApplication());
  EXPECT_EQ(applicationWhileShown_, &host);
  library.reset();
  EXPECT_EQ(QCoreApplication::instance(), &host);
}

TEST_F(AddinLibraryTest, AutoRemoveSchedulesTheWindowAndReleasesTheSettingsFiles) {
  auto library = MakeLibrary();
  EXPECT_EQ(library->AutoRemove(), 1);  // never shown: nothing to schedule
  EXPECT_TRUE(events_.empty());

  // This press runs start-up, which opens the settings files and makes the window, giving
  // AutoRemove something to tear down.
  library->Command();
  ASSERT_TRUE(library->State().Files);
  // Cleared so that only AutoRemove's events are compared.
  events_.clear();
  EXPECT_EQ(library->AutoRemove(), 1);
  EXPECT_EQ(events_, (Events{"window destruction scheduled"}));
  EXPECT_FALSE(library->State().Files);
  EXPECT_TRUE(library->State().Started);  // not reset
  EXPECT_EQ(library->State().ToolbarName, "");  // wdAutoOpen was never called
}

TEST_F(AddinLibraryTest, HostErrorWhileBringingUpTheWindowIsShownNotThrown) {
  auto library = MakeLibrary();
  library->Command();
  // The first press already finished start-up, so this one goes straight to bringing up the
  // window, where the document count query now fails. The host's message must end up in one dialog
  // captioned "Velorin", and Command still returns 1.
  word_->Calls().FailOn("Application.DocumentCount", "The application is busy.");
  // Dropped so that only the failure's dialog is counted.
  dialogs_.ClearCalls();
  EXPECT_EQ(library->Command(), 1);
  ASSERT_EQ(dialogs_.calls().size(), 1u);
  EXPECT_EQ(dialogs_.calls()[0].caption, "Velorin");
  EXPECT_EQ(dialogs_.calls()[0].text, "The application is busy.");
}

TEST_F(AddinLibraryTest, AutoOpenNamesToolbarAndButtonAndReturnsOneWithoutADispatcher) {
  auto library = MakeLibrary();
  EXPECT_EQ(library->AutoOpen(3), 1);
  EXPECT_EQ(library->State().ToolbarName, "Velorin");
  EXPECT_EQ(library->State().ButtonText, "Velorin");
  EXPECT_EQ(dialogs_.calls().size(), 7u);  // 5000 from every call (no dispatcher here)
}

}  // namespace
}  // namespace addin
