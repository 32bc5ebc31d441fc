// Command blocks as the dispatcher receives them, results, boxes and the
// texts of the result codes.

#include "word/word_command.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "hosts/memory/recording_dispatcher.h"
#include "platform/scripted_dialog_service.h"

namespace word {
namespace {

using memory_host::RecordingDispatcher;
using platform::DialogKind;

// Each test installs its own recording dispatcher and removes it again on teardown, so no later
// test reaches a dispatcher that went out of scope with this fixture.
class WordCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { memory_host::InstallDispatcher(&dispatcher_); }
  void TearDown() override { memory_host::InstallDispatcher(nullptr); }

  RecordingDispatcher dispatcher_;
  // The scripted dialogs record every box shown; a successful dispatch is expected to leave that
  // record empty.
  platform::ScriptedDialogService dialogs_;
};

TEST_F(WordCommandTest, DialogFieldsCarryTheFlagsTheirIdentifiersAndTextLengths) {
  WordCommand command = WordCommand::Dialog(586, 2, 2);
  // The text field carries a buffer size of 8 for the seven characters of "Velorin", one more than
  // the text, while the number field added next carries 0.
  command.AddField(1, "Velorin");
  command.AddField(3, 0);
  ASSERT_EQ(Dispatch(command, dialogs_), 0);

  const memory_host::DispatchCall& call = dispatcher_.Calls().at(0);
  EXPECT_EQ(call.command, 586);
  EXPECT_EQ(call.dialogOptions, 2);
  // A dialog command built this way asks for no result back.
  EXPECT_FALSE(call.hasResult);
  ASSERT_EQ(call.operands.size(), 2u);
  EXPECT_EQ(call.operands[0].type, 0x24);
  EXPECT_EQ(call.operands[0].fieldId, 1);
  EXPECT_EQ(call.operands[0].bufferSize, 8);
  EXPECT_EQ(call.operands[0].text, "Velorin");
  EXPECT_EQ(call.operands[1].type, 0x21);
  EXPECT_EQ(call.operands[1].fieldId, 3);
  EXPECT_EQ(call.operands[1].bufferSize, 0);
  EXPECT_TRUE(call.operands[0].reservedBytesZero && call.operands[1].reservedBytesZero);
  EXPECT_TRUE(dialogs_.calls().empty());
}

TEST_F(WordCommandTest, CommandNumbersTravelAsSigned16BitAndNumberResultsAreCopied) {
  // Three toolbars give the number the recording dispatcher is expected to hand back for this
  // command.
  dispatcher_.Toolbars().resize(3);
  // The count starts at -1 so that the result copied back can be told apart from the initial
  // value.
  std::int32_t count = -1;
  WordCommand command(0x8195, kOperandNumber, &count, sizeof count);
  command.AddNumber(1);
  // 0x8195 is 33173, above the signed 16-bit range; 33173 minus 65536 gives -32363, the value the
  // block carries.
  EXPECT_EQ(command.Block().command, -32363);
  ASSERT_TRUE(DispatchChecked(command, dialogs_));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(dispatcher_.Calls().at(0).resultType, kOperandNumber);
}

TEST_F(WordCommandTest, FailedCheckedCallShowsTwoBoxesCaptionedDebugAndWithTheNumber) {
  // The failure is keyed by the command number as the block holds it, so the value is cast to
  // short the same way.
  dispatcher_.FailCommand(static_cast<short>(0x8195), 5031);
  std::int32_t count = 0;
  WordCommand command(0x8195, kOperandNumber, &count, sizeof count);
  command.AddNumber(1);
  EXPECT_FALSE(DispatchChecked(command, dialogs_));
  ASSERT_EQ(dialogs_.calls().size(), 2u);
  EXPECT_EQ(dialogs_.calls()[0].kind, DialogKind::Message);
  EXPECT_EQ(dialogs_.calls()[0].caption, "debug");
  EXPECT_EQ(dialogs_.calls()[0].text, "WrdApi WrdApi command failed ");
  // The second box is captioned with the command number as the block carries it, -32363, not in
  // its hex form.
  EXPECT_EQ(dialogs_.calls()[1].caption, "-32363");
  EXPECT_EQ(dialogs_.calls()[1].text, "WrdApi WrdApi command failed ");
  // The count keeps its 0 because a failed call copies no result.
  EXPECT_EQ(count, 0);
}

TEST(ErrorTextTest, TextsArePaddedAsTheTableHasThem) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "WrdApi No Error"},
      {5, "IllegalFunctionCall   "},
      {76, "PathNotFound          "},
      {100, "SyntaxError          "},
      {555, "InvalidDrawingRangeBookmark "},
      {573, "IllegalSecondAccel   "},
      {5000, "Unable to access word link"},
      {5010, "WrdApi pointer for output is Nil     "},
      {5034, "WrdApi0 was passed as string pointer "},
      {999, "Undefined Error type 999"},
      {-7, "Undefined Error type -7"},
      {5035, "Undefined Error type 5035"},
  };
  // Codes missing from the table fall back to "Undefined Error type" followed by the code. This
  // includes negative codes and 5035, right after 5034. Padded texts must match with their
  // trailing blanks.
  for (const auto& c : cases) EXPECT_EQ(ErrorText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace word
