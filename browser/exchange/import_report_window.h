// The report of an import: the counts, and every rejected or skipped record
// with its place in the file and the reason, in a list.

#ifndef VELORIN_BROWSER_EXCHANGE_IMPORT_REPORT_WINDOW_H_
#define VELORIN_BROWSER_EXCHANGE_IMPORT_REPORT_WINDOW_H_

#include <QDialog>

#include "exchange/import_report.h"

class QTableWidget;

namespace browser {

class TfrmImportReport : public QDialog {
  Q_OBJECT

 public:
  TfrmImportReport(const exchange::ImportReport& report, int language,
                   QWidget* parent = nullptr);

  QTableWidget* Lines;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_EXCHANGE_IMPORT_REPORT_WINDOW_H_
