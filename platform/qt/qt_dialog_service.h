// The dialog service with real Qt dialogs: message boxes with the caption
// and icon each call names, and the toolkit's folder dialog.

#ifndef VELORIN_PLATFORM_QT_QT_DIALOG_SERVICE_H_
#define VELORIN_PLATFORM_QT_QT_DIALOG_SERVICE_H_

#include <QPointer>
#include <QWidget>

#include "platform/dialog_service.h"

namespace platform {

class QtDialogService : public DialogService {
 public:
  // Boxes are modal to `parent` when given, otherwise to the active window.
  explicit QtDialogService(QWidget* parent = nullptr) : parent_(parent) {}

  void SetParent(QWidget* parent) { parent_ = parent; }

  void Message(const std::string& caption, const std::string& text) override;
  void Information(const std::string& caption, const std::string& text) override;
  void Warning(const std::string& caption, const std::string& text) override;
  void Error(const std::string& caption, const std::string& text) override;
  bool QuestionYesNo(const std::string& caption, const std::string& text) override;
  DialogResult QuestionYesNoCancel(const std::string& caption,
                                   const std::string& text) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& startFolder) override;

 private:
  QWidget* Parent() const;

  QPointer<QWidget> parent_;
};

// Message texts break lines with a single carriage return (and sometimes
// CR LF); Qt's plain-text boxes break on line feeds.
QString MessageBoxText(const std::string& text);

}  // namespace platform

#endif  // VELORIN_PLATFORM_QT_QT_DIALOG_SERVICE_H_
