// The label dialog of the address-book window: a sheet of labels for every
// address of the list the window shows (the book, or the letter chosen in
// the strip) or for its current record, any number of copies of each,
// starting at any label of a sheet already partly used. The preview shows
// each page to scale; Print... sends the run to a printer, Save as PDF...
// to a file, page by page with a progress window that can stop it. Labels
// whose address had to be set smaller, or did not fit at all, are reported
// afterwards.

#ifndef VELORIN_BROWSER_PRINT_LABELS_DIALOG_H_
#define VELORIN_BROWSER_PRINT_LABELS_DIALOG_H_

#include <QDialog>
#include <optional>
#include <vector>

#include "browser/print/label_addresses.h"
#include "browser/print/print_context.h"
#include "print/label_sheet.h"
#include "settings/print_formats.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace browser {

class PagePreview;

class TfrmLabels : public QDialog {
  Q_OBJECT

 public:
  TfrmLabels(PrintContext context, LabelAddresses addresses, QWidget* parent = nullptr);

  const SheetFormat* ChosenSheet() const;
  // The run the fields describe (first label, copies).
  print::LabelRun Run() const;
  // Pages the run takes, and the page the preview shows (0-based).
  int PageCount();
  int PreviewPage() const { return page_; }
  // What the last print or PDF reported.
  const print::LabelReport& LastReport() const { return report_; }

  QGroupBox* gbAddresses;
  QRadioButton* rbList;
  QRadioButton* rbCurrent;
  QComboBox* cbxSheet;
  QSpinBox* seRow;
  QSpinBox* seColumn;
  QSpinBox* seCopies;
  PagePreview* preview;
  QPushButton* btnPrevious;
  QLabel* lblPage;
  QPushButton* btnNext;
  QLabel* lblStatus;
  QPushButton* btnPrint;
  QPushButton* btnSavePdf;
  QPushButton* btnClose;

 public slots:
  void btnPrintClick();
  void btnSavePdfClick();
  void ShowPage(int page);

 private:
  void SheetChanged();
  void ChoiceChanged();
  // The addresses chosen; the list is read the first time it is needed.
  // nullptr when the read was stopped.
  const std::vector<print::PrintBlock>* Addresses();
  // The blocks of page `page`, copies counted, and the label of the first.
  std::vector<print::PrintBlock> PageBlocks(int page, int& firstPosition);
  // The whole run onto `device`, with progress; false when stopped.
  bool PrintRun(QPagedPaintDevice& device);
  void ReportRun(const QString& done);

  PrintContext context_;
  LabelAddresses addresses_;
  PrintFormats formats_;
  std::optional<std::vector<print::PrintBlock>> list_;
  std::vector<print::PrintBlock> current_;
  int page_ = 0;
  print::LabelReport report_;
};

// Shows the dialog modally (through `run` when given).
void ShowLabelsDialog(const PrintContext& context, const LabelAddresses& addresses,
                      QWidget* parent, const std::function<int(QDialog&)>& run = {});

}  // namespace browser

#endif  // VELORIN_BROWSER_PRINT_LABELS_DIALOG_H_
