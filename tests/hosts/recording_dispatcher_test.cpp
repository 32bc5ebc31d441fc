// The recording dispatcher keeps toolbars and answers the add-in's queries
// as the word processor does.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hosts/memory/recording_dispatcher.h"

namespace memory_host {
namespace {

// Zeroed first, so fields a number does not use are left at zero.
word::CommandOperand Number(int value) {
  word::CommandOperand operand{};
  operand.type = word::kOperandNumber;
  operand.SetNumber(value);
  return operand;
}

// The operand points at the caller's buffer, into which the dispatcher writes its answer; the
// caller sets bufferSize.
word::CommandOperand Text(char* text) {
  word::CommandOperand operand{};
  operand.type = word::kOperandText;
  operand.SetText(text);
  return operand;
}

TEST(RecordingDispatcherTest, CountsAndNamesToolbarsIntoTheCallersBuffers) {
  RecordingDispatcher dispatcher;
  dispatcher.Toolbars().push_back({"Standard", {}, {}});
  // A name of 90 characters, longer than the 80-byte buffer below.
  dispatcher.Toolbars().push_back({std::string(90, 'x'), {}, {}});

  word::CommandOperand one[] = {Number(1)};
  word::CommandOperand count = Number(0);
  ASSERT_EQ(dispatcher.Dispatch(kToolbarCount, 0, 1, one, &count), 0);
  EXPECT_EQ(count.Number(), 2);

  char buffer[80];
  // Filled with '#' so that reading the buffer as a C string shows the terminator was written: 79
  // characters and a null.
  std::memset(buffer, '#', sizeof buffer);
  word::CommandOperand name = Text(buffer);
  name.bufferSize = sizeof buffer;
  word::CommandOperand second[] = {Number(2), Number(1)};
  ASSERT_EQ(dispatcher.Dispatch(kToolbarName, 0, 2, second, &name), 0);
  EXPECT_EQ(std::string(buffer), std::string(79, 'x'));  // cut to the buffer

  word::CommandOperand third[] = {Number(3), Number(1)};
  // There are only two toolbars, so the third gives a nonzero code.
  EXPECT_NE(dispatcher.Dispatch(kToolbarName, 0, 2, third, &name), 0);
  EXPECT_EQ(dispatcher.Dispatch(1234, 0, 0, nullptr, nullptr), 5003);
  // All four dispatches are logged, the failing ones included.
  EXPECT_EQ(dispatcher.Calls().size(), 4u);
}

TEST(RecordingDispatcherTest, PlannedFailureCodeIsReturnedAndRecorded) {
  RecordingDispatcher dispatcher;
  // Planned code 5031 is returned instead of an answer, and logged as what the call returned.
  dispatcher.FailCommand(kToolbarCount, 5031);
  word::CommandOperand one[] = {Number(1)};
  word::CommandOperand count = Number(0);
  EXPECT_EQ(dispatcher.Dispatch(kToolbarCount, 0, 1, one, &count), 5031);
  EXPECT_EQ(dispatcher.Calls().at(0).returned, 5031);
}

}  // namespace
}  // namespace memory_host
