// The country dialog of the Countries page: code and name of a country, for a
// new country or for renaming an existing one.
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

 private slots:
  void btnSaveClick();

 private:
  // Shows a validation message and puts the focus on `field`.
  void Refuse(int textNumber, QLineEdit* field);

  Mode mode_;
  int language_;
  SettingsFiles files_;
  platform::DialogService& dialogs_;
};

#endif  // VELORIN_CONFIGTOOL_ADD_EDIT_COUNTRY_DIALOG_H_
