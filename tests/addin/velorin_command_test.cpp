// The "Velorin" command: start-up on the first press, the window on every
// press, over real settings files and tables in a scratch folder, with the
// in-memory word processor registered as running.

#include "addin/startup/velorin_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/memory/memory_application.h"
#include "platform/profile_file.h"
#include "platform/scripted_dialog_service.h"
#include "settings/language.h"
#include "startup_fakes.h"
#include "tests/data/data_test_support.h"

namespace addin {
namespace {

namespace fs = std::filesystem;
using addin_test::Events;

// Sets up real settings files and tables under the scratch folder. The in-memory word processor is
// registered through running_ after word_ exists.
class VelorinCommandTest : public ::testing::Test {
 protected:
  // Opens one document so that the select button sees a count of 1 on every press.
  VelorinCommandTest() {
    state_.Dialogs = &dialogs_;
    services_.libraryFile = folder_.path() / "addinVelorin.so";
    services_.clock = &clock_;
    // Each splash takes its own copy of costs_ when it is made, so a change to costs_ affects only
    // the presses after it.
    services_.createSplash = [this] {
      return std::make_unique<addin_test::FakeSplash>(events_, clock_, costs_);
    };
    services_.createWindow = [this](AddinState&) {
      auto window = std::make_unique<addin_test::FakeWindow>(events_);
      // Kept so tests can set whileShown; the window itself is owned through state_.Window.
      window_ = window.get();
      return window;
    };
    word_->Open("Brief.doc", "Geachte heer,");
  }

  // Clears the events so that each press's events are compared on their own.
  void Press() {
    events_.clear();
    RunVelorinCommand(state_, services_);
  }

  data_test::ScratchFolder folder_;
  Events events_;
  addin_test::FakeClock clock_{events_};
  std::map<std::string, unsigned> costs_;
  platform::ScriptedDialogService dialogs_;
  AddinState state_;
  CommandServices services_;
  addin_test::FakeWindow* window_ = nullptr;
  std::shared_ptr<memory_host::MemoryApplication> word_ =
      std::make_shared<memory_host::MemoryApplication>();
  memory_host::RunningRegistration running_{word_};
};

TEST_F(VelorinCommandTest, FirstPressRunsTheStartUpThenShowsTheWindow) {
  Press();
  // The clock moves only by sleeping: 500 after "Ready...", then 1500 to fill the 2000 ms minimum
  // that the splash stays up, counted from when it opened.
  EXPECT_EQ(events_, (Events{"splash", "Opening inifiles...", "Opening database...",
                             "Ready...", "sleep 500", "sleep 1500", "splash closed",
                             "window created", "select for 1 documents", "window shown"}));
  EXPECT_TRUE(state_.Started);
  EXPECT_EQ(state_.Language, kEnglish);
  // The program folder keeps its trailing separator.
  EXPECT_EQ(state_.ProgramFolder, folder_.path().string() + "/");
  EXPECT_EQ(state_.DatabasePath, (folder_.path() / "vrDatabase").string());
  EXPECT_TRUE(fs::exists(folder_ / "system01.ini"));
  EXPECT_TRUE(fs::exists(folder_ / "system03.ini"));
  EXPECT_TRUE(fs::exists(folder_.path() / "vrDatabase" / "vrTable4.dbf"));
  ASSERT_TRUE(state_.DataModule);
  EXPECT_TRUE(dialogs_.calls().empty());
}

TEST_F(VelorinCommandTest, LaterPressesOnlyShowTheSameWindowAgain) {
  Press();
  AddressBookWindow* first = state_.Window.get();
  Press();
  EXPECT_EQ(events_, (Events{"select for 1 documents", "window shown"}));
  EXPECT_EQ(state_.Window.get(), first);

  word_->CloseAll();  // no document open: Select disabled
  Press();
  EXPECT_EQ(events_, (Events{"select for 0 documents", "window shown"}));
}

TEST_F(VelorinCommandTest, PressWhileTheWindowShowsDoesNothing) {
  Press();
  // A press made while the window is modal must add no events of its own.
  window_->whileShown = [this] {
    const size_t before = events_.size();
    RunVelorinCommand(state_, services_);
    EXPECT_EQ(events_.size(), before);
  };
  Press();
  EXPECT_EQ(events_, (Events{"select for 1 documents", "window shown"}));
}

TEST_F(VelorinCommandTest, WithoutARunningWordProcessorTheCommandEndsSilently) {
  // The empty string means no registration at all. The other value is a registration that fails
  // with that message. In both cases the press must end before start-up.
  for (const char* failure : {"", "The server is not available."}) {
    SCOPED_TRACE(failure);
    // Removes any earlier registration, including the fixture's running_, so each pass starts with
    // none.
    platform::RevokeActiveObject("Word.Application");
    std::unique_ptr<memory_host::RunningRegistration> registration;
    if (*failure != '\0') registration = std::make_unique<memory_host::RunningRegistration>(word_, failure);
    Press();
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(dialogs_.calls().empty());
    EXPECT_FALSE(state_.WordApplication);
    EXPECT_FALSE(fs::exists(folder_ / "system01.ini"));
  }
}

TEST_F(VelorinCommandTest, DatabaseFolderThatCannotBeMadeIsReportedOnceAndRetriedNextPress) {
  // A plain file at the database path makes creating that folder fail.
  std::ofstream(folder_ / "vrDatabase") << "a file where the folder should be";
  Press();
  // The fake clock never moved, so the whole 2000 ms minimum is slept before the splash closes.
  EXPECT_EQ(events_, (Events{"splash", "Opening inifiles...", "Opening database...",
                             "sleep 2000", "splash closed"}));
  ASSERT_EQ(dialogs_.calls().size(), 1u);
  EXPECT_EQ(dialogs_.calls()[0].caption, "Velorin");
  EXPECT_EQ(dialogs_.calls()[0].text.rfind("Error: ForceDirectories", 0), 0u);
  EXPECT_FALSE(state_.Started);
  EXPECT_FALSE(state_.DataModule);
  EXPECT_FALSE(state_.Window);

  Press();  // the whole start-up again, and the same error
  EXPECT_EQ(events_.front(), "splash");
  EXPECT_EQ(dialogs_.calls().size(), 2u);

  // With the file gone, the next press gets through start-up.
  fs::remove(folder_ / "vrDatabase");
  Press();
  EXPECT_TRUE(state_.Started);
  EXPECT_EQ(events_.back(), "window shown");
}

// A table cut short opens, and the window's first step through its index
// fails: the press ends with a message that names the table file and how to
// repair it (the library shows it), and the next press tries again.
TEST_F(VelorinCommandTest, WindowOverADamagedTableNamesTheFile) {
  // The first press creates the tables. Records are then added to table 2, and the state is reset
  // so the next press starts up again and reopens the damaged file.
  Press();
  ASSERT_TRUE(state_.DataModule);
  for (const char* id : {"{1}", "{2}", "{3}"}) {
    data_test::AppendRecord(state_.DataModule->TzDbf2, {{"o_id", id}, {"o_name_1", id}});
  }
  state_.Window.reset();
  state_.DataModule.reset();
  state_.Started = false;
  const fs::path table = folder_.path() / "vrDatabase" / "vrTable2.dbf";
  fs::resize_file(table, fs::file_size(table) - 832 - 400);  // a record and a half
  // Walks table 2 through its index as the window's lists do, so the damage comes to light while
  // the window is being made.
  services_.createWindow = [](AddinState& state) -> std::unique_ptr<AddressBookWindow> {
    state.DataModule->TzDbf2.GetFilteredCount();  // as the window's lists do
    return nullptr;
  };
  // Two presses: a failed press must leave no window and no pending engine error, so the next
  // press tries again.
  for (int press = 0; press < 2; ++press) {
    try {
      Press();
      ADD_FAILURE() << "the window opened over a damaged table";
    } catch (const std::runtime_error& error) {
      const std::string text = error.what();
      EXPECT_EQ(text.rfind("The table file " + table.string() + " is damaged", 0), 0u) << text;
      EXPECT_NE(text.find("velorin-db check " + table.string()), std::string::npos) << text;
    }
    EXPECT_FALSE(state_.Window);
    EXPECT_FALSE(state_.Engine.errors().HasError());
  }
}

TEST_F(VelorinCommandTest, SettingsFileThatCannotBeWrittenIsNamedAfterTheSplashCloses) {
  // A directory with the settings file's name cannot be written as a file, so start-up stops after
  // its first step.
  fs::create_directory(folder_ / "system01.ini");
  Press();
  EXPECT_EQ(events_, (Events{"splash", "Opening inifiles...", "sleep 2000", "splash closed"}));
  ASSERT_EQ(dialogs_.calls().size(), 1u);
  EXPECT_NE(dialogs_.calls()[0].text.find("system01.ini"), std::string::npos);
  EXPECT_FALSE(state_.Started);
}

TEST_F(VelorinCommandTest, SplashMinimumCountsTheTimeAlreadySpent) {
  // 1200 ms spent opening the database, plus 500 after "Ready...", leaves 300 to reach the 2000 ms
  // minimum.
  costs_["Opening database..."] = 1200;
  Press();
  EXPECT_EQ(events_, (Events{"splash", "Opening inifiles...", "Opening database...",
                             "Ready...", "sleep 500", "sleep 300", "splash closed",
                             "window created", "select for 1 documents", "window shown"}));
  costs_["Opening database..."] = 2600;
  // Started is reset so that this press runs start-up again. With 2600 already spent, nothing is
  // slept beyond the 500 after "Ready...".
  state_.Started = false;
  Press();
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "sleep 500"), 1);
  // Index 5 follows splash, the two opening steps, "Ready..." and its sleep.
  EXPECT_EQ(events_[5], "splash closed");  // no wait beyond "Ready..."'s own
}

TEST_F(VelorinCommandTest, LanguageAndFoldersComeFromTheWholeLibraryPath) {
  // Deeper than 260 characters: a cut path would name another folder.
  fs::path deep = folder_.path();
  // Eight 40-character folders add more than 320 characters below the scratch folder.
  for (int i = 0; i < 8; ++i) deep /= std::string(40, static_cast<char>('a' + i));
  fs::create_directories(deep);
  // The _NL suffix on the library's file name selects Dutch, which is then written to
  // system01.ini.
  services_.libraryFile = deep / "addinVelorin_NL.so";
  Press();
  EXPECT_EQ(state_.Language, kDutch);
  EXPECT_EQ(state_.ProgramFolder, deep.string() + "/");
  EXPECT_TRUE(fs::exists(deep / "system01.ini"));
  EXPECT_EQ(platform::ReadString(deep / "system01.ini", "2", "1", ""), "NL");
  EXPECT_TRUE(fs::is_directory(deep / "vrDatabase"));
}

}  // namespace
}  // namespace addin
