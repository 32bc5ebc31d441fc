// The country dialog of the Countries page: code and name of a country, for a
// new country or for renaming an existing one.
//
// In new mode the dialog also offers the built-in list of the world's
// countries: typing a code or a name (Dutch, English or the country's own)
// proposes the country and fills the other field, the name in the tool's
// language (a name typed in another form is replaced once, when the field is
// left); picking a row of the list fills both. The administrator may change
// both before Save, and a code that is not in the list works as well.
//
// The dialog only collects and validates; the caller writes the settings
// files after it ends with Accepted.

#ifndef VELORIN_CONFIGTOOL_ADD_EDIT_COUNTRY_DIALOG_H_
#define VELORIN_CONFIGTOOL_ADD_EDIT_COUNTRY_DIALOG_H_

#include <QDialog>

#include "settings/settings_files.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class DialogService;
}

class TfrmAddEditCountry : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { New, Edit };

  // A new code must not exist yet in the installation's system02.ini. In
  // edit mode the code field is disabled and both fields start with `code`
  // and `name`.
  TfrmAddEditCountry(Mode mode, int language, SettingsFiles files,
                     platform::DialogService& dialogs, const QString& code = {},
                     const QString& name = {}, QWidget* parent = nullptr);

  Mode mode() const { return mode_; }
  // The code and name as they will be stored (surrounding blanks removed).
  QString Code() const;
  QString CountryName() const;

  QLabel* lblCode;
  QLineEdit* edtCode;
  QLabel* lblName;
  QLineEdit* edtName;
  QPushButton* btnSave;
  QPushButton* btnClose;
  // New mode only (nullptr in edit mode): the built-in countries, one row
  // each with code, name in the tool's language and in the other one, and
  // the layout of the proposed country in words.
  QTreeWidget* lvCountries = nullptr;
  QLabel* lblLayout = nullptr;

  // The code of the country of the list that the fields propose, or an
  // empty text.
  QString ProposedCode() const;

 private slots:
  void btnSaveClick();

 private:
  // Shows a validation message and puts the focus on `field`.
  void Refuse(int textNumber, QLineEdit* field);

  void CreateCountryList();
  void CodeEdited(const QString& text);
  void NameEdited(const QString& text);
  void NameFinished();
  void RowPicked(QTreeWidgetItem* item);
  // Shows the rows whose names contain `filterKey` (all for an empty one)
  // and the row of `code`, selects that row and describes its layout.
  void ShowProposal(const QString& code, const std::string& filterKey);

  Mode mode_;
  int language_;
  SettingsFiles files_;
  platform::DialogService& dialogs_;
  // What the dialog itself last put into each field: a field that still
  // holds it may be replaced by the next proposal, one the user typed not.
  QString filledCode_;
  QString filledName_;
  // The country whose name in the tool's language the dialog last put into
  // the name field.
  QString nameGivenFor_;
};

#endif  // VELORIN_CONFIGTOOL_ADD_EDIT_COUNTRY_DIALOG_H_
