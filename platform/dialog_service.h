// Message boxes and the folder choice, behind one small interface, so that
// windows ask their questions without knowing who answers: the Qt
// implementation shows real dialogs, the scripted one answers in tests.
// Every text is UTF-8.

#ifndef VELORIN_PLATFORM_DIALOG_SERVICE_H_
#define VELORIN_PLATFORM_DIALOG_SERVICE_H_

#include <optional>
#include <string>

namespace platform {

enum class DialogResult { Yes, No, Cancel };

class DialogService {
 public:
  virtual ~DialogService() = default;

  virtual void Information(const std::string& caption, const std::string& text) = 0;
  virtual void Warning(const std::string& caption, const std::string& text) = 0;
  virtual void Error(const std::string& caption, const std::string& text) = 0;
  // A plain box: the text, an OK button, no icon and no owner window.
  // Services that have no plain box show it as information.
  virtual void Message(const std::string& caption, const std::string& text) {
    Information(caption, text);
  }

  // Yes and No buttons; true for Yes. Closing the box counts as No.
  virtual bool QuestionYesNo(const std::string& caption, const std::string& text) = 0;
  // Yes, No and Cancel buttons; closing the box counts as Cancel.
  virtual DialogResult QuestionYesNoCancel(const std::string& caption,
                                           const std::string& text) = 0;

  // A folder selection starting at `startFolder` (empty: the toolkit's
  // choice); nullopt when the user cancels.
  virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                  const std::string& startFolder) = 0;
};

}  // namespace platform

#endif  // VELORIN_PLATFORM_DIALOG_SERVICE_H_
