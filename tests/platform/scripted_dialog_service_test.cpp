/*
 * Checks ScriptedDialogService, a DialogService whose answers are queued in advance and handed out
 * in order, one per question call. Information takes no answer, yet every call of any kind is
 * recorded with its kind, caption and text. With the queue empty, a question gets the default
 * answer. An answer of the wrong type for the call throws std::logic_error.
 */
#include "platform/scripted_dialog_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

TEST(ScriptedDialogServiceTest, AnswersInOrderAndRecordsEveryCall) {
  ScriptedDialogService dialogs;
  dialogs.AnswerYes();
  dialogs.AnswerFolder("/data/velorin");
  dialogs.AnswerNo();
  dialogs.AnswerCancel();

  // The calls go through the DialogService base reference, so these are the overrides reached the
  // way production code reaches them.
  DialogService& service = dialogs;
  EXPECT_TRUE(service.QuestionYesNo("Velorin", "Weet u het zeker?"));
  // Taking no answer here is what lets four queued answers serve the four questions while five
  // calls are recorded.
  service.Information("Velorin", "Error");  // takes no answer
  EXPECT_EQ(service.ChooseFolder("Selecteer een pad", "/old"), "/data/velorin");
  EXPECT_FALSE(service.QuestionYesNo("Velorin", "Again?"));
  EXPECT_EQ(service.QuestionYesNoCancel("Velorin", "Save?"), DialogResult::Cancel);
  EXPECT_EQ(dialogs.pendingAnswers(), 0u);

  ASSERT_EQ(dialogs.calls().size(), 5u);
  EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::QuestionYesNo);
  EXPECT_EQ(dialogs.calls()[0].text, "Weet u het zeker?");
  EXPECT_EQ(dialogs.calls()[1].kind, DialogKind::Information);
  // For ChooseFolder the starting folder is recorded in the text field.
  EXPECT_EQ(dialogs.calls()[2].caption, "Selecteer een pad");
  EXPECT_EQ(dialogs.calls()[2].text, "/old");
  EXPECT_EQ(dialogs.calls()[4].kind, DialogKind::QuestionYesNoCancel);
}

TEST(ScriptedDialogServiceTest, EmptyQueueGivesTheDefaultAnswer) {
  ScriptedDialogService dialogs;
  // With no SetDefaultAnswer call, yes/no gives false, yes/no/cancel gives Cancel and a folder
  // choice gives nullopt.
  EXPECT_FALSE(dialogs.QuestionYesNo("Velorin", "q"));
  EXPECT_EQ(dialogs.QuestionYesNoCancel("Velorin", "q"), DialogResult::Cancel);
  EXPECT_EQ(dialogs.ChooseFolder("t", ""), std::nullopt);
  dialogs.SetDefaultAnswer(DialogResult::Yes);
  EXPECT_TRUE(dialogs.QuestionYesNo("Velorin", "q"));
  // A queued nullopt is a cancelled folder choice, which is not the same as an empty queue.
  dialogs.AnswerFolder(std::nullopt);
  EXPECT_EQ(dialogs.ChooseFolder("t", ""), std::nullopt);
}

TEST(ScriptedDialogServiceTest, ScriptThatDoesNotMatchTheCallsFails) {
  ScriptedDialogService dialogs;
  dialogs.AnswerFolder("/x");
  // A folder answer is at the head of the queue, so a yes/no question cannot take it.
  EXPECT_THROW(dialogs.QuestionYesNo("Velorin", "q"), std::logic_error);
  ScriptedDialogService other;
  other.AnswerYes();
  EXPECT_THROW(other.ChooseFolder("t", ""), std::logic_error);
}

}  // namespace
}  // namespace platform
