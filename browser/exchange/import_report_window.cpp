/*
 * Builds a read-only dialog from an import report: a note on a dry run, a form of six counts,
 * notes on a cancelled run and on countries without a layout, then a table with one row per report
 * line and a Close button. Every visible label is fetched by text number in the chosen language
 * through Text. The only strings the dialog shows directly are the report's own data.
 */
#include "browser/exchange/import_report_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "texts/text_tables.h"

namespace browser {
namespace {

QString Text(int number, int language) {
  return QString::fromStdString(AddinTextByNumber(number, language));
}

}  // namespace

TfrmImportReport::TfrmImportReport(const exchange::ImportReport& report, int language,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmImportReport");
  setWindowTitle(Text(3109, language));
  auto* layout = new QVBoxLayout(this);

  // The note appears only for a dry run, above the counts.
  if (report.dryRun) layout->addWidget(new QLabel(Text(3136, language)));
  auto* counts = new QFormLayout;
  // Pairs of text number and count, in the order the form shows them; each row reads as its label,
  // a colon and the number.
  const std::pair<int, int> rows[] = {
      {3110, report.records},           {3111, report.organizationsAdded},
      {3112, report.contactsAdded},     {3113, report.privatePersonsAdded},
      {3114, report.duplicates},        {3115, report.rejected},
  };
  for (const auto& [text, count] : rows) {
    counts->addRow(Text(text, language) + ":", new QLabel(QString::number(count)));
  }
  layout->addLayout(counts);
  // A cancelled import names the record before which it stopped, appended to that text.
  if (report.cancelled) {
    auto* stopped = new QLabel(Text(3122, language) +
                               QString::fromStdString(report.stoppedBefore));
    stopped->setWordWrap(true);
    layout->addWidget(stopped);
  }
  if (!report.countriesWithoutLayout.empty()) {
    QString codes;
    // Only the codes are listed, comma-separated in the container's order; the counts beside them
    // are not shown.
    for (const auto& [code, count] : report.countriesWithoutLayout) {
      codes += (codes.isEmpty() ? "" : ", ") + QString::fromStdString(code);
    }
    auto* countries = new QLabel(Text(3134, language) + codes);
    countries->setWordWrap(true);
    layout->addWidget(countries);
  }

  // Three columns hold the place in the file, the kind and the line's text.
  Lines = new QTableWidget(static_cast<int>(report.lines.size()), 3, this);
  Lines->setObjectName("Lines");
  Lines->setHorizontalHeaderLabels({Text(3116, language), Text(3117, language),
                                    Text(3118, language)});
  Lines->verticalHeader()->hide();
  Lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Lines->setSelectionBehavior(QAbstractItemView::SelectRows);
  Lines->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < static_cast<int>(report.lines.size()); ++row) {
    const exchange::ReportLine& line = report.lines[row];
    // Rejected and Duplicate each have their own text; any other kind falls to the third one.
    const int kind = line.kind == exchange::ReportKind::Rejected    ? 3119
                     : line.kind == exchange::ReportKind::Duplicate ? 3120
                                                                    : 3121;
    Lines->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(line.place)));
    Lines->setItem(row, 1, new QTableWidgetItem(Text(kind, language)));
    Lines->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(line.text)));
  }
  Lines->resizeColumnsToContents();
  layout->addWidget(Lines, 1);

  auto* buttons = new QDialogButtonBox(this);
  // The single button has the accept role and is the default, so clicking it or pressing Enter
  // accepts the dialog.
  QPushButton* close = buttons->addButton(Text(3123, language), QDialogButtonBox::AcceptRole);
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(640, 420);
}

}  // namespace browser
