// TfrmOrganization: a new organization of the current address book, or the
// current organization changed; its two name lines, country, three
// addresses, numbers, e-mail, website and remarks. Saving also derives the
// three list columns of the main window's organization list from the first
// address that has a street.

#ifndef VELORIN_BROWSER_EDITORS_ORGANIZATION_EDITOR_H_
#define VELORIN_BROWSER_EDITORS_ORGANIZATION_EDITOR_H_

#include <string>

#include "browser/editors/address_row.h"
#include "browser/editors/record_editor.h"

class QGroupBox;
class QLabel;
class QTabWidget;

namespace browser {

class TfrmOrganization : public TRecordEditor {
  Q_OBJECT

 public:
  // `startPage` 0 to 2 shows that address page when changing a record.
  TfrmOrganization(const WindowContext& context, EditorMode mode, int startPage,
                   QWidget* parent = nullptr);

  QGroupBox* RzGroupBox1;
  QLabel* RzLabel3;
  QLineEdit* RzEdit14;  // country code
  QLineEdit* RzEdit8;   // country name
  QPushButton* RzButton4;
  QLabel* RzLabel1;
  QLineEdit* RzEdit1;
  QLineEdit* RzEdit2;
  QTabWidget* RzPageControl1;
  AddressRow Addresses[3];  // physical, mailing, billing
  QPushButton* RzButton3;
  QLineEdit* RzEdit21;
  QLineEdit* RzEdit22;
  QLineEdit* RzEdit23;
  QLineEdit* RzEdit24;
  QLineEdit* RzEdit25;
  QLineEdit* RzEdit26;

  // The positions of the chosen country (re-read on a country choice; the
  // fields keep the arrangement they opened with).
  const AddressPositions& Positions() const { return positions_; }

 public slots:
  void RzButton3Click();  // copy the physical address
  void RzButton4Click();  // choose a country

 protected:
  bool CheckMandatory() override;
  void PrepareNewRecord() override;
  void PutOtherFields() override;
  std::vector<QString> OtherTexts() const override;
  std::string MakeResultText() const override;

 private:
  void FormCreate(int startPage);
  QWidget* CreateAddressPage(int page, const char* prefix);

  AddressPositions positions_;
};

// Creates the editor, shows it modally and returns the upper-cased first
// name line when it ended with OK, else an empty text.
std::string ExecuteOrganizationEditor(const WindowContext& context,
                                      EditorMode mode, int startPage);

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_ORGANIZATION_EDITOR_H_
