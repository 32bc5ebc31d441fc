// TfrmAddressbook: creates an address book or changes its description. It
// tracks no changes: Close ends it at once.

#ifndef VELORIN_BROWSER_EDITORS_ADDRESSBOOK_EDITOR_H_
#define VELORIN_BROWSER_EDITORS_ADDRESSBOOK_EDITOR_H_

#include <QDialog>
#include <string>

#include "browser/browser_hooks.h"
#include "browser/common/window_context.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace browser {

class TfrmAddressbook : public QDialog {
  Q_OBJECT

 public:
  TfrmAddressbook(const WindowContext& context, EditorMode mode,
                  QWidget* parent = nullptr);

  QLabel* RzLabel1;
  QLineEdit* RzEdit1;
  QPushButton* RzButton1;  // Save
  QPushButton* RzButton2;  // Close

 public slots:
  void RzButton1Click();

 protected:
  void done(int result) override;

 private:
  bool TrySave();

  const WindowContext& context_;
  EditorMode mode_;
  bool controlsOff_ = false;
};

// Shows the editor; on OK the a_id of the book table's current record (the
// new book after an addition), else an empty text.
std::string ExecuteAddressbookEditor(const WindowContext& context, EditorMode mode);

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_ADDRESSBOOK_EDITOR_H_
