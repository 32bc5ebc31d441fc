// The dialog of one label sheet or envelope on the page of formats: its
// name and sizes in millimetres. A built-in format is shown read-only.
//
// The dialog only collects and validates: OK is refused, with the reason in
// the tool's language, while the format does not fit or its name is taken;
// the caller writes formats01.ini after it ends with Accepted.

#ifndef VELORIN_CONFIGTOOL_FORMAT_DIALOG_H_
#define VELORIN_CONFIGTOOL_FORMAT_DIALOG_H_

#include <QDialog>
#include <QStringList>

#include "settings/print_formats.h"

class QCheckBox;
class QGridLayout;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace platform {
class DialogService;
}

class TfrmFormat : public QDialog {
  Q_OBJECT

 public:
  // `takenNames`: names of the file's other formats of the same kind, which
  // the new name must not repeat (compared without regard to case).
  TfrmFormat(const SheetFormat& sheet, int language, platform::DialogService& dialogs,
             QStringList takenNames, bool readOnly, QWidget* parent = nullptr);
  TfrmFormat(const EnvelopeFormat& envelope, int language, platform::DialogService& dialogs,
             QStringList takenNames, bool readOnly, QWidget* parent = nullptr);

  FormatKind Kind() const { return kind_; }
  // The format as the fields hold it (the name without surrounding blanks).
  SheetFormat Sheet() const;
  EnvelopeFormat Envelope() const;

  QLineEdit* edtName;
  // Label sheets.
  QDoubleSpinBox* sePageWidth = nullptr;
  QDoubleSpinBox* sePageHeight = nullptr;
  QDoubleSpinBox* seTopMargin = nullptr;
  QDoubleSpinBox* seLeftMargin = nullptr;
  QDoubleSpinBox* seLabelWidth = nullptr;
  QDoubleSpinBox* seLabelHeight = nullptr;
  QDoubleSpinBox* seHorizontalPitch = nullptr;
  QDoubleSpinBox* seVerticalPitch = nullptr;
  QSpinBox* seColumns = nullptr;
  QSpinBox* seRows = nullptr;
  // Envelopes.
  QDoubleSpinBox* seWidth = nullptr;
  QDoubleSpinBox* seHeight = nullptr;
  QDoubleSpinBox* seAddressLeft = nullptr;
  QDoubleSpinBox* seAddressTop = nullptr;
  QDoubleSpinBox* seAddressWidth = nullptr;
  QDoubleSpinBox* seAddressHeight = nullptr;
  QCheckBox* cbWindow = nullptr;

  QPushButton* btnOK;
  QPushButton* btnCancel;

 private slots:
  void btnOKClick();

 private:
  TfrmFormat(FormatKind kind, int language, platform::DialogService& dialogs,
             QStringList takenNames, QWidget* parent);
  // The heading (the kind of format) over an empty grid of fields.
  QGridLayout* CreateLayout(int headingNumber);
  // The heading and the size fields; the grid's row 0 is left for the name.
  QGridLayout* CreateSheetFields(const SheetFormat& sheet);
  QGridLayout* CreateEnvelopeFields(const EnvelopeFormat& envelope);
  // The name field and the buttons, around the fields in `grid`.
  void Finish(QGridLayout* grid, const std::string& name, bool readOnly);
  QDoubleSpinBox* AddSize(QGridLayout* grid, int row, int column, int labelNumber, double value);
  QSpinBox* AddCount(QGridLayout* grid, int row, int column, int labelNumber, int value);

  FormatKind kind_;
  int language_;
  platform::DialogService& dialogs_;
  QStringList takenNames_;
};

#endif  // VELORIN_CONFIGTOOL_FORMAT_DIALOG_H_
