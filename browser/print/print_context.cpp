#include "browser/print/print_context.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "texts/text_tables.h"

namespace browser {

QString PrintContext::Text(int number) const {
  return QString::fromStdString(AddinTextByNumber(number, language));
}

QString ChoosePdfFile(const PrintContext& context, QWidget* parent, const QString& suggested) {
  if (context.choosePdfFile) return context.choosePdfFile(parent, suggested);
  QString chosen = QFileDialog::getSaveFileName(parent, context.Text(3247).remove("..."),
                                                suggested, context.Text(3248));
  if (!chosen.isEmpty() && !chosen.endsWith(".pdf", Qt::CaseInsensitive)) chosen += ".pdf";
  return chosen;
}

bool SetUpPrinter(const PrintContext& context, QWidget* parent, QPrinter& printer) {
  if (context.setUpPrinter) return context.setUpPrinter(parent, printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace browser
