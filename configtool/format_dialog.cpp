/*
 * Builds and runs the modal editor for one label sheet or envelope. A public constructor delegates
 * to the private one for the shared state. CreateSheetFields or CreateEnvelopeFields then puts a
 * bold heading over a grid of spin boxes, and Finish adds the name row and the buttons, and locks
 * the fields when read-only. Only the pointers of the chosen kind are set; the others stay null,
 * which Sheet, Envelope and Finish respect. OK runs btnOKClick, which accepts only after the
 * format passes its check and its name repeats none of takenNames_.
 */
#include "configtool/format_dialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "configtool/format_problem_text.h"
#include "configtool/tool_text.h"
#include "platform/dialog_service.h"

namespace {

// Large enough for any sheet of paper or envelope a printer takes.
constexpr double kLargestSize = 1000;
// Upper bound of the columns and rows spin boxes; AddCount pairs it with a lower bound of 1.
constexpr int kMostCount = 99;

}  // namespace

// Shared by both public constructors; dialogs_ is held by reference, so the service must outlive
// the dialog.
TfrmFormat::TfrmFormat(FormatKind kind, int language, platform::DialogService& dialogs,
                       QStringList takenNames, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      language_(language),
      dialogs_(dialogs),
      takenNames_(std::move(takenNames)) {
  setWindowTitle(configtool::kProductName);
}

TfrmFormat::TfrmFormat(const SheetFormat& sheet, int language, platform::DialogService& dialogs,
                       QStringList takenNames, bool readOnly, QWidget* parent)
    : TfrmFormat(FormatKind::Sheet, language, dialogs, std::move(takenNames), parent) {
  setObjectName("frmFormatSheet");
  // Finish must come after the fields, because it reads the QVBoxLayout that CreateLayout
  // installed and its read-only pass locks only spin boxes that already exist.
  Finish(CreateSheetFields(sheet), sheet.name, readOnly);
}

TfrmFormat::TfrmFormat(const EnvelopeFormat& envelope, int language,
                       platform::DialogService& dialogs, QStringList takenNames, bool readOnly,
                       QWidget* parent)
    : TfrmFormat(FormatKind::Envelope, language, dialogs, std::move(takenNames), parent) {
  setObjectName("frmFormatEnvelope");
  Finish(CreateEnvelopeFields(envelope), envelope.name, readOnly);
}

// `column` counts label-and-field pairs, so pair 0 lands in grid columns 0 and 1 and pair 1 in
// columns 2 and 3.
QDoubleSpinBox* TfrmFormat::AddSize(QGridLayout* grid, int row, int column, int labelNumber,
                                    double value) {
  auto* label = new QLabel(configtool::ToolText(labelNumber, language_), this);
  auto* spin = new QDoubleSpinBox(this);
  spin->setRange(0, kLargestSize);
  spin->setDecimals(2);
  spin->setSingleStep(0.5);
  spin->setSuffix(" mm");
  // Set after the range and decimals: a QDoubleSpinBox starts with a maximum of 99.99, so a page
  // height of 297 set earlier would be clamped to 99.99.
  spin->setValue(value);
  label->setBuddy(spin);
  grid->addWidget(label, row, column * 2);
  grid->addWidget(spin, row, column * 2 + 1);
  return spin;
}

QSpinBox* TfrmFormat::AddCount(QGridLayout* grid, int row, int column, int labelNumber,
                               int value) {
  auto* label = new QLabel(configtool::ToolText(labelNumber, language_), this);
  auto* spin = new QSpinBox(this);
  // The range comes first, so a stored 0 is raised to 1 rather than shown as 0.
  spin->setRange(1, kMostCount);
  spin->setValue(value);
  label->setBuddy(spin);
  grid->addWidget(label, row, column * 2);
  grid->addWidget(spin, row, column * 2 + 1);
  return spin;
}

QGridLayout* TfrmFormat::CreateLayout(int headingNumber) {
  // Passing `this` installs the vertical layout as the dialog's own, which Finish later fetches
  // through layout().
  auto* root = new QVBoxLayout(this);
  auto* heading = new QLabel(configtool::ToolText(headingNumber, language_), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  root->addWidget(heading);
  auto* grid = new QGridLayout;
  root->addLayout(grid);
  return grid;
}

QGridLayout* TfrmFormat::CreateSheetFields(const SheetFormat& sheet) {
  QGridLayout* grid = CreateLayout(1609);
  // Row 0 holds the name (Finish); the sizes pair up across the page.
  sePageWidth = AddSize(grid, 1, 0, 1650, sheet.pageWidth);
  sePageHeight = AddSize(grid, 1, 1, 1651, sheet.pageHeight);
  seTopMargin = AddSize(grid, 2, 0, 1652, sheet.topMargin);
  seLeftMargin = AddSize(grid, 2, 1, 1653, sheet.leftMargin);
  seLabelWidth = AddSize(grid, 3, 0, 1654, sheet.labelWidth);
  seLabelHeight = AddSize(grid, 3, 1, 1655, sheet.labelHeight);
  seHorizontalPitch = AddSize(grid, 4, 0, 1656, sheet.horizontalPitch);
  seVerticalPitch = AddSize(grid, 4, 1, 1657, sheet.verticalPitch);
  seColumns = AddCount(grid, 5, 0, 1658, sheet.columns);
  seRows = AddCount(grid, 5, 1, 1659, sheet.rows);
  sePageWidth->setObjectName("sePageWidth");
  sePageHeight->setObjectName("sePageHeight");
  seTopMargin->setObjectName("seTopMargin");
  seLeftMargin->setObjectName("seLeftMargin");
  seLabelWidth->setObjectName("seLabelWidth");
  seLabelHeight->setObjectName("seLabelHeight");
  seHorizontalPitch->setObjectName("seHorizontalPitch");
  seVerticalPitch->setObjectName("seVerticalPitch");
  seColumns->setObjectName("seColumns");
  seRows->setObjectName("seRows");
  return grid;
}

QGridLayout* TfrmFormat::CreateEnvelopeFields(const EnvelopeFormat& envelope) {
  QGridLayout* grid = CreateLayout(1610);
  seWidth = AddSize(grid, 1, 0, 1660, envelope.width);
  seHeight = AddSize(grid, 1, 1, 1661, envelope.height);
  seAddressLeft = AddSize(grid, 2, 0, 1662, envelope.addressLeft);
  seAddressTop = AddSize(grid, 2, 1, 1663, envelope.addressTop);
  seAddressWidth = AddSize(grid, 3, 0, 1664, envelope.addressWidth);
  seAddressHeight = AddSize(grid, 3, 1, 1665, envelope.addressHeight);
  // Only envelope dialogs create the check box, so cbWindow stays null for sheets and Finish tests
  // it.
  cbWindow = new QCheckBox(configtool::ToolText(1666, language_), this);
  cbWindow->setObjectName("cbWindow");
  cbWindow->setChecked(envelope.window);
  grid->addWidget(cbWindow, 4, 1);
  seWidth->setObjectName("seWidth");
  seHeight->setObjectName("seHeight");
  seAddressLeft->setObjectName("seAddressLeft");
  seAddressTop->setObjectName("seAddressTop");
  seAddressWidth->setObjectName("seAddressWidth");
  seAddressHeight->setObjectName("seAddressHeight");
  return grid;
}

void TfrmFormat::Finish(QGridLayout* grid, const std::string& name, bool readOnly) {
  auto* lblName = new QLabel(configtool::ToolText(1603, language_), this);
  edtName = new QLineEdit(QString::fromStdString(name), this);
  edtName->setObjectName("edtName");
  lblName->setBuddy(edtName);
  grid->addWidget(lblName, 0, 0);
  // The name field spans grid columns 1 to 3, across both pairs.
  grid->addWidget(edtName, 0, 1, 1, 3);
  grid->setColumnMinimumWidth(2, 16);

  // The cast holds because CreateLayout installed a QVBoxLayout; without it layout() would be
  // null.
  auto* root = static_cast<QVBoxLayout*>(layout());
  if (readOnly) {
    auto* note = new QLabel(configtool::ToolText(1621, language_), this);
    note->setWordWrap(true);
    root->addWidget(note);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = new QPushButton(configtool::ToolText(1617, language_), this);
  btnOK->setObjectName("btnOK");
  // In read-only mode Cancel is the only visible button, so it takes another caption.
  btnCancel = new QPushButton(configtool::ToolText(readOnly ? 1074 : 1618, language_), this);
  btnCancel->setObjectName("btnCancel");
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);
  // OK does not accept directly: btnOKClick validates first and may keep the dialog open.
  connect(btnOK, &QPushButton::clicked, this, &TfrmFormat::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  btnOK->setDefault(true);

  if (readOnly) {
    // With OK hidden the dialog can only end Rejected, so a built-in format is never read back.
    btnOK->hide();
    edtName->setReadOnly(true);
    // findChildren covers both QSpinBox and QDoubleSpinBox, so every size and count field is
    // locked.
    for (QAbstractSpinBox* spin : findChildren<QAbstractSpinBox*>()) spin->setReadOnly(true);
    // QCheckBox has no read-only mode, so it is disabled instead.
    if (cbWindow != nullptr) cbWindow->setEnabled(false);
  }
  setFixedSize(sizeHint());
}

SheetFormat TfrmFormat::Sheet() const {
  SheetFormat sheet;
  sheet.name = edtName->text().trimmed().toStdString();
  // In an envelope dialog the sheet spin boxes are null, so only the name is filled and the rest
  // keep SheetFormat's defaults.
  if (kind_ != FormatKind::Sheet) return sheet;
  sheet.pageWidth = sePageWidth->value();
  sheet.pageHeight = sePageHeight->value();
  sheet.topMargin = seTopMargin->value();
  sheet.leftMargin = seLeftMargin->value();
  sheet.labelWidth = seLabelWidth->value();
  sheet.labelHeight = seLabelHeight->value();
  sheet.horizontalPitch = seHorizontalPitch->value();
  sheet.verticalPitch = seVerticalPitch->value();
  sheet.columns = seColumns->value();
  sheet.rows = seRows->value();
  return sheet;
}

EnvelopeFormat TfrmFormat::Envelope() const {
  EnvelopeFormat envelope;
  envelope.name = edtName->text().trimmed().toStdString();
  if (kind_ != FormatKind::Envelope) return envelope;
  envelope.width = seWidth->value();
  envelope.height = seHeight->value();
  envelope.addressLeft = seAddressLeft->value();
  envelope.addressTop = seAddressTop->value();
  envelope.addressWidth = seAddressWidth->value();
  envelope.addressHeight = seAddressHeight->value();
  envelope.window = cbWindow->isChecked();
  return envelope;
}

// The model's check runs before the name check, so a misfit is reported first; either failure
// shows a message and leaves the dialog open.
void TfrmFormat::btnOKClick() {
  const std::optional<FormatProblem> problem =
      kind_ == FormatKind::Sheet ? CheckSheet(Sheet()) : CheckEnvelope(Envelope());
  if (problem) {
    dialogs_.Information(configtool::kProductName,
                         configtool::FormatProblemText(*problem, language_).toStdString());
    return;
  }
  // Both sides go through AsciiUpper, so "A4-3x9" matches a taken "a4-3X9". EditFormat leaves the
  // edited format's own name out of takenNames_, so an unchanged name passes.
  const QString name = configtool::AsciiUpper(edtName->text().trimmed());
  for (const QString& taken : takenNames_) {
    if (configtool::AsciiUpper(taken) == name) {
      dialogs_.Information(configtool::kProductName,
                           configtool::ToolText(1619, language_).toStdString());
      edtName->setFocus();
      return;
    }
  }
  // exec then returns Accepted and the caller reads the result through Sheet or Envelope.
  accept();
}
