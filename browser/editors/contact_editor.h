// TfrmContact: a new contact person of the current organization, or the
// current contact person changed: name parts and titles, a salutation title
// from the organization country's lists, business data with remarks, and
// private data with a private address.

#ifndef VELORIN_BROWSER_EDITORS_CONTACT_EDITOR_H_
#define VELORIN_BROWSER_EDITORS_CONTACT_EDITOR_H_

#include "browser/editors/address_row.h"
#include "browser/editors/record_editor.h"
#include "browser/editors/salutation_lists.h"

class QComboBox;
class QTabWidget;

namespace browser {

class TfrmContact : public TRecordEditor {
  Q_OBJECT

 public:
  TfrmContact(const WindowContext& context, EditorMode mode,
              QWidget* parent = nullptr);

  QLineEdit* RzEdit1;  // last name
  QLineEdit* RzEdit2;  // middle name
  QLineEdit* RzEdit3;  // initials
  QLineEdit* RzEdit4;  // first name
  QLineEdit* RzEdit5;  // pre-title
  QLineEdit* RzEdit6;  // post-title
  QComboBox* RzComboBox2;  // titles for men
  QComboBox* RzComboBox3;  // titles for women
  QComboBox* RzComboBox4;  // titles for either gender
  QTabWidget* RzPageControl1;
  QLineEdit* RzEdit7;   // department
  QLineEdit* RzEdit8;   // occupation
  AddressRow PrivateAddress;

  // The country whose titles and layout the editor uses.
  const std::string& CountryContext() const { return country_; }

 protected:
  bool CheckMandatory() override;
  void PrepareNewRecord() override;
  void PutOtherFields() override;
  std::vector<QString> OtherTexts() const override;

 private:
  void FormCreate();
  QWidget* CreateBusinessPage();
  QWidget* CreatePrivatePage();

  SalutationLists* titles_;
  std::string country_;
};

// Creates the editor, shows it modally; true when it ended with OK.
bool ExecuteContactEditor(const WindowContext& context, EditorMode mode);

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_CONTACT_EDITOR_H_
