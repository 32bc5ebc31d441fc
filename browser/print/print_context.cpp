/*
 * Keeps the dialogs' text lookup and test seams behind small functions. The file chooser and
 * printer setup each use the context's replacement when it is set, and the standard Qt dialog
 * otherwise. ChooseWritablePdfFile checks that the chosen file can be written before any PDF is
 * made.
 */
#include "browser/print/print_context.h"

#include <QFile>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/dialog_service.h"
#include "texts/text_tables.h"

namespace browser {

namespace {

// Dots per inch of the PDF files written.
constexpr int kPdfResolution = 600;

}  // namespace

QString PrintContext::Text(int number) const {
  return QString::fromStdString(AddinTextByNumber(number, language));
}

QString ChoosePdfFile(const PrintContext& context, QWidget* parent, const QString& suggested) {
  if (context.choosePdfFile) return context.choosePdfFile(parent, suggested);
  // The caption is text 3247 with its "..." removed.
  QString chosen = QFileDialog::getSaveFileName(parent, context.Text(3247).remove("..."),
                                                suggested, context.Text(3248));
  // ".pdf" is added unless the name already ends with it in any case: "labels" becomes
  // "labels.pdf", while "A.PDF" stays as it is.
  if (!chosen.isEmpty() && !chosen.endsWith(".pdf", Qt::CaseInsensitive)) chosen += ".pdf";
  return chosen;
}

bool SetUpPrinter(const PrintContext& context, QWidget* parent, QPrinter& printer) {
  if (context.setUpPrinter) return context.setUpPrinter(parent, printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace browser

namespace browser {

QString ChooseWritablePdfFile(const PrintContext& context, QWidget* parent,
                              const std::string& formatName) {
  const QString file = ChoosePdfFile(context, parent, QString::fromStdString(formatName) + ".pdf");
  if (file.isEmpty()) return file;
  // QPdfWriter says nothing when it cannot write; ask the file first.
  QFile target(file);
  // Opening for writing creates or empties the file. On failure, text 3131 is shown followed by
  // the path.
  if (!target.open(QIODevice::WriteOnly)) {
    context.dialogs->Error(kPrintCaption, (context.Text(3131) + file).toStdString());
    return {};
  }
  return file;
}

std::unique_ptr<QPdfWriter> NewPdfWriter(const QString& file) {
  auto writer = std::make_unique<QPdfWriter>(file);
  writer->setCreator("Velorin");
  writer->setResolution(kPdfResolution);
  return writer;
}

}  // namespace browser
