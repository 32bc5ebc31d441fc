// A program that exports no "wdCommandDispatch" (the library loaded by
// something other than a word processor): every call gives 5000.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/startup/toolbar_setup.h"
#include "platform/scripted_dialog_service.h"
#include "word/word_command.h"

namespace addin {
namespace {

TEST(NoDispatcherTest, EveryCallGives5000AndTheCheckedOnesSayItTwice) {
  platform::ScriptedDialogService dialogs;
  word::WordCommand command(0x8176);
  command.AddNumber(1);
  EXPECT_EQ(word::Dispatch(command, dialogs), word::kNoDispatcher);

  dialogs.ClearCalls();
  RegisterCommandAndToolbar(1, "Velorin", "Velorin", dialogs);
  std::vector<std::string> captions;
  for (const auto& call : dialogs.calls()) {
    EXPECT_EQ(call.text, "Unable to access word link");
    EXPECT_EQ(call.kind, platform::DialogKind::Message);
    captions.push_back(call.caption);
  }
  // Register, count (checked), new toolbar (checked), button, placement.
  EXPECT_EQ(captions, (std::vector<std::string>{"debug", "debug", "-32363", "debug", "586",
                                                "debug", "debug"}));
}

}  // namespace
}  // namespace addin
