// The envelope dialog of the address-book window: the address that Select
// would insert, printed on an envelope of the chosen format, with the
// office's sender line when the installation has one. The preview shows the
// envelope to scale; Print... sends it to a printer, Save as PDF... to a
// file.

#ifndef VELORIN_BROWSER_PRINT_ENVELOPE_DIALOG_H_
#define VELORIN_BROWSER_PRINT_ENVELOPE_DIALOG_H_

#include <QDialog>

#include "browser/print/print_context.h"
#include "print/envelope_page.h"
#include "print/print_block.h"
#include "settings/print_formats.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace browser {

class PagePreview;

class TfrmEnvelope : public QDialog {
  Q_OBJECT

 public:
  TfrmEnvelope(PrintContext context, print::PrintBlock block, QWidget* parent = nullptr);

  // The format chosen in the list (nullptr when there is none).
  const EnvelopeFormat* ChosenFormat() const;

  QComboBox* cbxFormat;
  QCheckBox* cbSender;  // hidden when the installation has no sender line
  PagePreview* preview;
  QLabel* lblStatus;
  QPushButton* btnPrint;
  QPushButton* btnSavePdf;
  QPushButton* btnClose;

 public slots:
  void btnPrintClick();
  void btnSavePdfClick();

 private:
  void ShowPreview();
  std::string SenderLine() const;
  print::PrintStyle Style() const;
  // Says in the status line what became of the address.
  void Report(const print::EnvelopeResult& result, const QString& done);

  PrintContext context_;
  print::PrintBlock block_;
  PrintFormats formats_;
  print::EnvelopeResult previewResult_;
};

// Shows the dialog modally (through `run` when given).
void ShowEnvelopeDialog(const PrintContext& context, const print::PrintBlock& block,
                        QWidget* parent, const std::function<int(QDialog&)>& run = {});

}  // namespace browser

#endif  // VELORIN_BROWSER_PRINT_ENVELOPE_DIALOG_H_
