// TfrmPrivateperson: a new private person of the current address book, or
// the current private person changed: name parts and titles, a salutation
// title, a country, one address, numbers, e-mail, website and remarks.

#ifndef VELORIN_BROWSER_EDITORS_PRIVATEPERSON_EDITOR_H_
#define VELORIN_BROWSER_EDITORS_PRIVATEPERSON_EDITOR_H_

#include <string>

#include "browser/editors/address_row.h"
#include "browser/editors/record_editor.h"
#include "browser/editors/salutation_lists.h"

class QComboBox;
class QGroupBox;

namespace browser {

class TfrmPrivateperson : public TRecordEditor {
  Q_OBJECT

 public:
  TfrmPrivateperson(const WindowContext& context, EditorMode mode,
                    QWidget* parent = nullptr);

  QGroupBox* RzGroupBox1;
  QLineEdit* RzEdit21;  // country code
  QLineEdit* RzEdit12;  // country name
  QPushButton* RzButton3;
  QLineEdit* RzEdit1;  // last name
  QLineEdit* RzEdit2;  // middle name
  QLineEdit* RzEdit3;  // initials
  QLineEdit* RzEdit4;  // first name
  QLineEdit* RzEdit5;  // pre-title
  QLineEdit* RzEdit6;  // post-title
  QComboBox* RzComboBox2;
  QComboBox* RzComboBox3;
  QComboBox* RzComboBox4;
  AddressRow Address;

  const std::string& CountryContext() const { return country_; }

 public slots:
  void RzButton3Click();  // choose a country

 protected:
  bool CheckMandatory() override;
  void PrepareNewRecord() override;
  void PutOtherFields() override;
  std::vector<QString> OtherTexts() const override;
  std::string MakeResultText() const override;

 private:
  void FormCreate();

  SalutationLists* titles_;
  std::string country_;
};

// Creates the editor, shows it modally and returns the upper-cased last
// name when it ended with OK, else an empty text.
std::string ExecutePrivatepersonEditor(const WindowContext& context,
                                       EditorMode mode);

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_PRIVATEPERSON_EDITOR_H_
