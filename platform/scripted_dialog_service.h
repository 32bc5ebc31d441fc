// A DialogService for tests: records every call and answers questions and
// folder choices from a queue that the test fills beforehand.
//
//   platform::ScriptedDialogService dialogs;
//   dialogs.AnswerYes();                   // the next question gets Yes
//   window.Save(dialogs);
//   EXPECT_EQ(dialogs.calls().at(0).text, "Weet u het zeker?");
//
// A question that finds a folder answer first, or a folder choice that finds
// a Yes/No/Cancel answer, throws std::logic_error: the test script does not
// match what the code asked. With the queue empty, questions get the default
// answer (Cancel, which a Yes/No question takes as No) and folder choices are
// cancelled.

#ifndef VELORIN_PLATFORM_SCRIPTED_DIALOG_SERVICE_H_
#define VELORIN_PLATFORM_SCRIPTED_DIALOG_SERVICE_H_

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialog_service.h"

namespace platform {

enum class DialogKind {
  Information,
  Warning,
  Error,
  QuestionYesNo,
  QuestionYesNoCancel,
  ChooseFolder,
  Message,  // the plain box
};

struct DialogCall {
  DialogKind kind;
  std::string caption;  // for ChooseFolder: the title
  std::string text;     // for ChooseFolder: the start folder
};

class ScriptedDialogService : public DialogService {
 public:
  void Message(const std::string& caption, const std::string& text) override;
  void Information(const std::string& caption, const std::string& text) override;
  void Warning(const std::string& caption, const std::string& text) override;
  void Error(const std::string& caption, const std::string& text) override;
  bool QuestionYesNo(const std::string& caption, const std::string& text) override;
  DialogResult QuestionYesNoCancel(const std::string& caption,
                                   const std::string& text) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& startFolder) override;

  // Queues the answer to the next question.
  void Answer(DialogResult result) { answers_.emplace_back(result); }
  void AnswerYes() { Answer(DialogResult::Yes); }
  void AnswerNo() { Answer(DialogResult::No); }
  void AnswerCancel() { Answer(DialogResult::Cancel); }
  // Queues the answer to the next folder choice (nullopt: cancelled).
  void AnswerFolder(std::optional<std::string> folder) {
    answers_.emplace_back(FolderAnswer{std::move(folder)});
  }

  // The answer given to questions when the queue is empty.
  void SetDefaultAnswer(DialogResult result) { defaultAnswer_ = result; }

  const std::vector<DialogCall>& calls() const { return calls_; }
  size_t pendingAnswers() const { return answers_.size(); }
  void ClearCalls() { calls_.clear(); }

 private:
  struct FolderAnswer {
    std::optional<std::string> folder;
  };
  DialogResult NextQuestionAnswer();

  std::vector<DialogCall> calls_;
  std::deque<std::variant<DialogResult, FolderAnswer>> answers_;
  DialogResult defaultAnswer_ = DialogResult::Cancel;
};

}  // namespace platform

#endif  // VELORIN_PLATFORM_SCRIPTED_DIALOG_SERVICE_H_
