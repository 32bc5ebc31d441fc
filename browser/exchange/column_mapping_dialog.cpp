/*
 * Builds the column mapping dialog: an introduction, a scrolling form with one row per unknown
 * column holding a choice of the mappable fields, a save check box, and OK and Cancel buttons.
 * Choices is filled in the order of columns_, so Mapping pairs them by index and keeps only the
 * columns whose chosen item carries a field as its data.
 */
#include "browser/exchange/column_mapping_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "exchange/csv_mapping.h"
#include "texts/text_tables.h"

namespace browser {
namespace {

// Looks up a numbered add-in text in the given language.
QString Text(int number, int language) {
  return QString::fromStdString(AddinTextByNumber(number, language));
}

}  // namespace

TfrmColumnMapping::TfrmColumnMapping(const std::vector<std::string>& columns, int language,
                                     QWidget* parent)
    : QDialog(parent), columns_(columns) {
  setObjectName("frmColumnMapping");
  setWindowTitle(Text(3124, language));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(Text(3133, language));
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* form = new QFormLayout;
  form->addRow(new QLabel("<b>" + Text(3125, language) + "</b>"),
               new QLabel("<b>" + Text(3126, language) + "</b>"));
  for (const std::string& column : columns_) {
    auto* choice = new QComboBox(this);
    // The first item carries empty data and is selected by default, so an untouched column maps to
    // nothing.
    choice->addItem(Text(3127, language), QString());
    for (const std::string& field : exchange::MappableFields()) {
      // Display text and data are both the field name; Mapping reads the data.
      choice->addItem(QString::fromStdString(field), QString::fromStdString(field));
    }
    Choices.push_back(choice);
    form->addRow(QString::fromStdString(column), choice);
  }
  auto* fields = new QWidget;
  fields->setLayout(form);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(fields);
  // The form scrolls when there are more columns than the dialog's height holds.
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll, 1);

  SaveMapping = new QCheckBox(Text(3128, language), this);
  layout->addWidget(SaveMapping);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(Text(3108, language), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(460, 360);
}

std::map<std::string, std::string> TfrmColumnMapping::Mapping() const {
  std::map<std::string, std::string> mapping;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const std::string field = Choices[i]->currentData().toString().toStdString();
    // A column name given twice keeps the later choice; two columns may map to the same field.
    if (!field.empty()) mapping[columns_[i]] = field;
  }
  return mapping;
}

bool TfrmColumnMapping::SaveRequested() const { return SaveMapping->isChecked(); }

}  // namespace browser
