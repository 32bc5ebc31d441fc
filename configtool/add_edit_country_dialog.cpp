#include "configtool/add_edit_country_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "configtool/country_code_validator.h"
#include "configtool/tool_text.h"
#include "platform/dialog_service.h"
#include "settings/country_layout.h"

namespace {

// Codes are the country field of the address tables, which holds five
// characters.
constexpr int kMaxCodeLength = 5;

}  // namespace

TfrmAddEditCountry::TfrmAddEditCountry(Mode mode, int language,
                                       SettingsFiles files,
                                       platform::DialogService& dialogs,
                                       const QString& code,
                                       const QString& name, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      language_(language),
      files_(std::move(files)),
      dialogs_(dialogs) {
  using configtool::ToolText;
  setObjectName("frmAddEditCountry");
  setWindowTitle(configtool::kProductName);
  setFixedSize(320, 120);

  lblCode = new QLabel(ToolText(1047, language), this);
  lblCode->setGeometry(12, 16, 110, 24);
  edtCode = new QLineEdit(this);
  edtCode->setObjectName("edtCode");
  edtCode->setGeometry(128, 16, 72, 24);
  edtCode->setMaxLength(kMaxCodeLength);
  edtCode->setValidator(new CountryCodeValidator(edtCode));
  lblCode->setBuddy(edtCode);

  lblName = new QLabel(ToolText(1048, language), this);
  lblName->setGeometry(12, 48, 110, 24);
  edtName = new QLineEdit(this);
  edtName->setObjectName("edtName");
  edtName->setGeometry(128, 48, 180, 24);
  lblName->setBuddy(edtName);

  btnSave = new QPushButton(ToolText(1073, language), this);
  btnSave->setObjectName("btnSave");
  btnSave->setGeometry(128, 84, 86, 26);
  btnSave->setDefault(true);  // Enter
  btnClose = new QPushButton(ToolText(1074, language), this);
  btnClose->setObjectName("btnClose");
  btnClose->setGeometry(222, 84, 86, 26);  // Escape closes the dialog too

  connect(btnSave, &QPushButton::clicked, this,
          &TfrmAddEditCountry::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  if (mode == Mode::Edit) {
    edtCode->setText(code);
    edtCode->setEnabled(false);
    edtName->setText(name);
    edtName->setFocus();
  } else {
    edtCode->setFocus();
  }
}

QString TfrmAddEditCountry::Code() const { return edtCode->text().trimmed(); }

QString TfrmAddEditCountry::CountryName() const {
  return edtName->text().trimmed();
}

void TfrmAddEditCountry::Refuse(int textNumber, QLineEdit* field) {
  dialogs_.Information(configtool::kProductName,
                       configtool::ToolText(textNumber, language_)
                           .toStdString());
  field->setFocus();
}

void TfrmAddEditCountry::btnSaveClick() {
  if (Code().isEmpty()) return Refuse(1075, edtCode);
  if (CountryName().isEmpty()) return Refuse(1075, edtName);
  if (mode_ == Mode::New &&
      CountryExists(files_, Code().toStdString())) {
    return Refuse(1076, edtCode);
  }
  accept();
}
