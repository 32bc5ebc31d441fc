/*
 * Records each dialog call in calls_ and answers questions and folder choices from the front of
 * the answers_ queue, so a test scripts the user's answers in order and checks afterwards which
 * dialogs were shown. Every call is recorded before its answer is taken, so a call that throws on
 * a mismatched answer still appears in calls().
 */
#include "platform/scripted_dialog_service.h"

#include <stdexcept>

namespace platform {

void ScriptedDialogService::Message(const std::string& caption,
                                    const std::string& text) {
  calls_.push_back({DialogKind::Message, caption, text});
}

void ScriptedDialogService::Information(const std::string& caption,
                                        const std::string& text) {
  calls_.push_back({DialogKind::Information, caption, text});
}

void ScriptedDialogService::Warning(const std::string& caption,
                                    const std::string& text) {
  calls_.push_back({DialogKind::Warning, caption, text});
}

void ScriptedDialogService::Error(const std::string& caption,
                                  const std::string& text) {
  calls_.push_back({DialogKind::Error, caption, text});
}

// The default answer is returned without touching the queue; a folder answer at the front throws
// and stays queued, so pendingAnswers() still counts it.
DialogResult ScriptedDialogService::NextQuestionAnswer() {
  if (answers_.empty()) return defaultAnswer_;
  const auto* result = std::get_if<DialogResult>(&answers_.front());
  if (result == nullptr) {
    throw std::logic_error("scripted dialogs: a question was asked, but the "
                           "next scripted answer is a folder");
  }
  const DialogResult answer = *result;
  answers_.pop_front();
  return answer;
}

bool ScriptedDialogService::QuestionYesNo(const std::string& caption,
                                          const std::string& text) {
  calls_.push_back({DialogKind::QuestionYesNo, caption, text});
  // A scripted No and a scripted Cancel both give false.
  return NextQuestionAnswer() == DialogResult::Yes;
}

DialogResult ScriptedDialogService::QuestionYesNoCancel(const std::string& caption,
                                                        const std::string& text) {
  calls_.push_back({DialogKind::QuestionYesNoCancel, caption, text});
  return NextQuestionAnswer();
}

std::optional<std::string> ScriptedDialogService::ChooseFolder(
    const std::string& title, const std::string& startFolder) {
  calls_.push_back({DialogKind::ChooseFolder, title, startFolder});
  // An empty queue cancels the choice; the default answer applies to questions only.
  if (answers_.empty()) return std::nullopt;
  const auto* answer = std::get_if<FolderAnswer>(&answers_.front());
  if (answer == nullptr) {
    throw std::logic_error("scripted dialogs: a folder was asked for, but the "
                           "next scripted answer is for a question");
  }
  std::optional<std::string> folder = answer->folder;
  answers_.pop_front();
  return folder;
}

}  // namespace platform
