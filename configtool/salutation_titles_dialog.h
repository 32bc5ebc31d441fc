// The titles dialog of the Countries page: the salutation titles of one
// country, one text box per gender, one title per line.
//
// Save rewrites the three title sections of the country in system03.ini and
// ends the dialog with Accepted; Close leaves the file alone.

#ifndef VELORIN_CONFIGTOOL_SALUTATION_TITLES_DIALOG_H_
#define VELORIN_CONFIGTOOL_SALUTATION_TITLES_DIALOG_H_

#include <QDialog>
#include <array>

#include "settings/settings_files.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class DialogService;
}

class TfrmAanspreektitels : public QDialog {
  Q_OBJECT

 public:
  // Edits the titles of `code` in the installation's system03.ini.
  TfrmAanspreektitels(const QString& code, int language, SettingsFiles files,
                      platform::DialogService& dialogs,
                      QWidget* parent = nullptr);

  QLabel* lblHeading;
  QLabel* lblMale;
  QPlainTextEdit* mmMale;
  QLabel* lblFemale;
  QPlainTextEdit* mmFemale;
  QLabel* lblUnknown;
  QPlainTextEdit* mmUnknown;
  QPushButton* btnSave;
  QPushButton* btnClose;

 private slots:
  void btnSaveClick();

 private:
  // The boxes in gender order: male, female, unknown.
  std::array<QPlainTextEdit*, 3> Boxes() const;

  QString code_;
  SettingsFiles files_;
  platform::DialogService& dialogs_;
};

#endif  // VELORIN_CONFIGTOOL_SALUTATION_TITLES_DIALOG_H_
