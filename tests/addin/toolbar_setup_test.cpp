// wdAutoOpen's calls to the dispatcher: the command every time, the toolbar
// and its button only when no toolbar of exactly that name exists.

#include "addin/startup/toolbar_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/memory/recording_dispatcher.h"
#include "platform/scripted_dialog_service.h"

namespace addin {
namespace {

using memory_host::RecordingDispatcher;

// Installs a recording dispatcher before each test and removes it after, so
// RegisterCommandAndToolbar's calls land in dispatcher_ and change its recorded toolbars.
class ToolbarSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { memory_host::InstallDispatcher(&dispatcher_); }
  void TearDown() override { memory_host::InstallDispatcher(nullptr); }

  // The 42 comes back as the first operand of the register call.
  void Load() { RegisterCommandAndToolbar(42, "Velorin", "Velorin", dialogs_); }

  // The command code of every recorded call, in the order the calls were made.
  std::vector<short> Commands() const {
    std::vector<short> commands;
    for (const auto& call : dispatcher_.Calls()) commands.push_back(call.command);
    return commands;
  }

  // Counts exact, case-sensitive matches only, so look-alike names are not counted.
  size_t ToolbarsNamedVelorin() {
    size_t count = 0;
    for (const auto& toolbar : dispatcher_.Toolbars()) count += toolbar.name == "Velorin";
    return count;
  }

  RecordingDispatcher dispatcher_;
  platform::ScriptedDialogService dialogs_;
};

TEST_F(ToolbarSetupTest, FirstLoadRegistersTheCommandAndMakesOneToolbarWithOneButton) {
  Load();
  EXPECT_EQ(Commands(), (std::vector<short>{memory_host::kRegisterCommand,
                                            memory_host::kToolbarCount, memory_host::kNewToolbar,
                                            memory_host::kAddButton,
                                            memory_host::kPlaceToolbar}));
  const auto& calls = dispatcher_.Calls();
  EXPECT_EQ(calls[0].operands.at(0).number, 42);
  EXPECT_EQ(calls[0].operands.at(1).text, "Velorin");
  EXPECT_EQ(calls[0].operands.at(2).text, "Velorin");
  EXPECT_EQ(dispatcher_.Commands().at("Velorin"), "Velorin");
  EXPECT_EQ(calls[2].dialogOptions, 2);

  ASSERT_EQ(dispatcher_.Toolbars().size(), 1u);
  const memory_host::Toolbar& toolbar = dispatcher_.Toolbars()[0];
  EXPECT_EQ(toolbar.name, "Velorin");
  ASSERT_EQ(toolbar.buttons.size(), 1u);
  EXPECT_EQ(toolbar.buttons[0].command, "Velorin");
  EXPECT_EQ(toolbar.buttons[0].text, "Velorin");
  EXPECT_EQ(toolbar.buttons[0].numbers, (std::vector<std::int32_t>{1, 2, 1}));
  EXPECT_EQ(toolbar.placement, (std::vector<std::int32_t>{1, 0, 400}));
  // A working dispatcher leads to no debug messages.
  EXPECT_TRUE(dialogs_.calls().empty());
}

TEST_F(ToolbarSetupTest, SecondLoadRegistersAgainButAddsNoToolbar) {
  Load();
  // Only the call log is cleared; the toolbar made by the first load stays, so the second load
  // finds it.
  dispatcher_.ClearCalls();
  Load();
  EXPECT_EQ(Commands(), (std::vector<short>{memory_host::kRegisterCommand,
                                            memory_host::kToolbarCount,
                                            memory_host::kToolbarName}));
  EXPECT_EQ(ToolbarsNamedVelorin(), 1u);
  EXPECT_EQ(dispatcher_.Toolbars()[0].buttons.size(), 1u);
}

TEST_F(ToolbarSetupTest, ScanRunsFromTheLastToolbarAndStopsAtTheMatch) {
  // Four toolbars, with "Velorin" second from the front.
  for (const char* name : {"Standard", "Velorin", "Formatting", "Drawing"}) {
    dispatcher_.Toolbars().push_back({name, {}, {}});
  }
  Load();
  std::vector<int> indexes;
  for (const auto& call : dispatcher_.Calls()) {
    if (call.command == memory_host::kToolbarName) indexes.push_back(call.operands.at(0).number);
  }
  // Toolbar indexes start at 1. With four toolbars the scan asks for names 4, 3 and 2, finds
  // "Velorin" at 2, and never asks for 1, so nothing new is added.
  EXPECT_EQ(indexes, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(dispatcher_.Toolbars().size(), 4u);
}

TEST_F(ToolbarSetupTest, NamesThatOnlyResembleTheToolbarDoNotCount) {
  const std::string longName = "Velorin" + std::string(53, 'x');  // 60 characters
  // Each case replaces the whole list, so each load starts with only the look-alike and must add a
  // real "Velorin" beside it.
  for (const std::string& name : {std::string("VELORIN"), std::string("velorin"), longName}) {
    SCOPED_TRACE(name);
    dispatcher_.Toolbars() = {{name, {}, {}}};
    Load();
    EXPECT_EQ(ToolbarsNamedVelorin(), 1u);
  }
  dispatcher_.Toolbars() = {{longName, {}, {}}};
  // ToolbarName gives back at most the first 51 characters of a longer name.
  EXPECT_EQ(ToolbarName(1, dialogs_), longName.substr(0, 51));
}

TEST_F(ToolbarSetupTest, FailingQueriesCountAsNoToolbarOrNoMatch) {
  dispatcher_.Toolbars() = {{"Velorin", {}, {}}};
  // Every name query fails with 5008, so the existing "Velorin" reads as no match and a second one
  // is made. The single failed query shows one debug message.
  dispatcher_.FailCommand(memory_host::kToolbarName, 5008);
  Load();
  EXPECT_EQ(ToolbarsNamedVelorin(), 2u);  // the name was unreadable: created
  ASSERT_EQ(dialogs_.calls().size(), 1u);
  EXPECT_EQ(dialogs_.calls()[0].caption, "debug");

  dispatcher_.Toolbars() = {{"Velorin", {}, {}}};
  dispatcher_.FailCommand(memory_host::kToolbarName, 0);
  // A failing count is treated as zero toolbars, so one is created without any name being asked
  // for. The checked count shows two messages, and the second has the caption checked below.
  dispatcher_.FailCommand(memory_host::kToolbarCount, 5031);
  dialogs_.ClearCalls();
  Load();
  EXPECT_EQ(ToolbarsNamedVelorin(), 2u);  // counted as none: created
  ASSERT_EQ(dialogs_.calls().size(), 2u);
  EXPECT_EQ(dialogs_.calls()[1].caption, "-32363");
}

}  // namespace
}  // namespace addin
