/*
 * Builds the envelope dialog around its own copies of the print context and the address block. The
 * formats are read once at construction, and each change of format or of the sender box redraws
 * the preview through ShowPreview. The preview's paint callback runs print::DrawEnvelope and keeps
 * its result in previewResult_, which Report turns into the status line. Print and PDF export run
 * print::PrintEnvelope on their own device and report the same way. ChosenFormat is the one check
 * that a format exists, so printing and saving do nothing when the list is empty.
 */
#include "browser/print/envelope_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/print/format_text.h"
#include "browser/print/page_preview.h"
#include "platform/dialog_service.h"
#include "print/kix_font.h"

namespace browser {

TfrmEnvelope::TfrmEnvelope(PrintContext context, print::PrintBlock block, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), block_(std::move(block)) {
  setObjectName("frmEnvelope");
  setWindowTitle(context_.Text(3242));
  print::EnsureKixFont(print::KixFontFiles(context_.programFolder));
  formats_ = ReadPrintFormats(context_.files);

  auto* root = new QVBoxLayout(this);
  auto* choices = new QHBoxLayout;
  auto* lblFormat = new QLabel(context_.Text(3244), this);
  cbxFormat = new QComboBox(this);
  cbxFormat->setObjectName("cbxFormat");
  // The list is filled in formats_.envelopes order, so ChosenFormat can use the combo index
  // directly as the vector index.
  for (const EnvelopeFormat& envelope : formats_.envelopes) {
    cbxFormat->addItem(EnvelopeFormatText(envelope));
  }
  lblFormat->setBuddy(cbxFormat);
  choices->addWidget(lblFormat);
  choices->addWidget(cbxFormat, 1);
  cbSender = new QCheckBox(context_.Text(3267), this);
  cbSender->setObjectName("cbSender");
  cbSender->setToolTip(QString::fromStdString(context_.settings.SenderLine));
  // With no sender line the box is hidden and unchecked, so SenderLine always returns an empty
  // string.
  cbSender->setChecked(!context_.settings.SenderLine.empty());
  cbSender->setVisible(!context_.settings.SenderLine.empty());
  choices->addSpacing(12);
  choices->addWidget(cbSender);
  root->addLayout(choices);

  preview = new PagePreview(this);
  preview->setObjectName("preview");
  preview->setAccessibleName(context_.Text(3269));
  preview->setMinimumSize(460, 300);
  root->addWidget(preview, 1);

  lblStatus = new QLabel(this);
  lblStatus->setObjectName("lblStatus");
  lblStatus->setWordWrap(true);
  root->addWidget(lblStatus);

  auto* buttons = new QHBoxLayout;
  btnPrint = new QPushButton(context_.Text(3246), this);
  btnPrint->setObjectName("btnPrint");
  btnSavePdf = new QPushButton(context_.Text(3247), this);
  btnSavePdf->setObjectName("btnSavePdf");
  btnClose = new QPushButton(context_.Text(3266), this);
  btnClose->setObjectName("btnClose");
  buttons->addStretch(1);
  for (QPushButton* button : {btnPrint, btnSavePdf, btnClose}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  root->addLayout(buttons);

  // Both signals redraw the preview, and so both update the status line.
  connect(cbxFormat, &QComboBox::currentIndexChanged, this, [this] { ShowPreview(); });
  connect(cbSender, &QCheckBox::toggled, this, [this] { ShowPreview(); });
  connect(btnPrint, &QPushButton::clicked, this, &TfrmEnvelope::btnPrintClick);
  connect(btnSavePdf, &QPushButton::clicked, this, &TfrmEnvelope::btnSavePdfClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  // With no formats both output buttons are disabled, and ShowPreview clears the page.
  const bool any = !formats_.envelopes.empty();
  btnPrint->setEnabled(any);
  btnSavePdf->setEnabled(any);
  ShowPreview();
}

const EnvelopeFormat* TfrmEnvelope::ChosenFormat() const {
  const int index = cbxFormat->currentIndex();
  // The index is -1 when the list is empty. Any index outside the vector also gives nullptr.
  if (index < 0 || index >= static_cast<int>(formats_.envelopes.size())) return nullptr;
  return &formats_.envelopes[index];
}

std::string TfrmEnvelope::SenderLine() const {
  return cbSender->isChecked() ? context_.settings.SenderLine : std::string();
}

print::PrintStyle TfrmEnvelope::Style() const { return print::StyleFor(context_.settings); }

void TfrmEnvelope::ShowPreview() {
  const EnvelopeFormat* envelope = ChosenFormat();
  if (envelope == nullptr) {
    preview->SetPage({}, {});
    return;
  }
  // Captured by value, so the paint callback keeps no pointer into formats_.
  const EnvelopeFormat format = *envelope;
  preview->SetPage(QSizeF(format.width, format.height), [this, format](QPainter& painter) {
    // Overwritten on every repaint, so previewResult_ always describes the most recent drawing.
    previewResult_ = print::DrawEnvelope(painter, format, block_, SenderLine(), Style());
    // The window (or the area the address keeps to), for the eye only.
    const print::DeviceUnits mm(*painter.device());
    // Pen width 0 draws a one-pixel cosmetic line at any scale. The line is solid for a window
    // envelope and dotted otherwise.
    painter.setPen(QPen(QColor(150, 150, 150), 0, format.window ? Qt::SolidLine : Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(
        mm.Rect(format.addressLeft, format.addressTop, format.addressWidth, format.addressHeight),
        mm(2), mm(2));
  });
  // Drawn once here, so that the status follows the format at once.
  preview->Rendered();
  Report(previewResult_, {});
}

void TfrmEnvelope::Report(const print::EnvelopeResult& result, const QString& done) {
  // The block's first line names the address in the did-not-fit message. An empty block leaves the
  // name empty.
  const QString name =
      block_.lines.empty() ? QString() : QString::fromStdString(block_.lines.front());
  QString text = done;
  // DidNotFit replaces the `done` text entirely, while Shrunk appends to it. For example, after a
  // PDF save shrunk to 9 points, the status reads the saved message, the shrink text, then "9 pt".
  if (result.address.outcome == print::FitOutcome::DidNotFit) {
    text = context_.Text(3262) + " " + name;
  } else if (result.address.outcome == print::FitOutcome::Shrunk) {
    text += (text.isEmpty() ? "" : " ") + context_.Text(3261) + " " +
            QString::number(result.address.pointSize) + " pt";
  }
  lblStatus->setText(text);
}

void TfrmEnvelope::btnPrintClick() {
  const EnvelopeFormat* envelope = ChosenFormat();
  if (envelope == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  print::SetEnvelopePage(printer, *envelope);
  // If the printer setup is cancelled, nothing is printed and the status line keeps its preview
  // text.
  if (!SetUpPrinter(context_, this, printer)) return;
  // The print dialog may have turned the page; the envelope keeps its own.
  const print::EnvelopeResult result =
      print::PrintEnvelope(printer, *envelope, block_, SenderLine(), Style());
  Report(result, {});
  if (result.address.outcome == print::FitOutcome::DidNotFit) {
    // Besides the status line, an address that did not fit also raises a message with the same
    // text.
    context_.dialogs->Information(kPrintCaption, lblStatus->text().toStdString());
  }
}

void TfrmEnvelope::btnSavePdfClick() {
  const EnvelopeFormat* envelope = ChosenFormat();
  if (envelope == nullptr) return;
  const QString file = ChooseWritablePdfFile(context_, this, envelope->name);
  if (file.isEmpty()) return;
  print::EnvelopeResult result;
  {
    // The writer is destroyed when this block ends, before the status line names the file.
    const std::unique_ptr<QPdfWriter> writer = NewPdfWriter(file);
    result = print::PrintEnvelope(*writer, *envelope, block_, SenderLine(), Style());
  }
  // The count 1 and the file name fill the first two placeholders of the saved message, in that
  // order.
  Report(result, context_.Text(3265).arg(1).arg(file));
  if (result.address.outcome == print::FitOutcome::DidNotFit) {
    context_.dialogs->Information(kPrintCaption, lblStatus->text().toStdString());
  }
}

void ShowEnvelopeDialog(const PrintContext& context, const print::PrintBlock& block,
                        QWidget* parent, const std::function<int(QDialog&)>& run) {
  TfrmEnvelope dialog(context, block, parent);
  // When `run` is given it shows the dialog and its result is ignored. Otherwise the dialog runs
  // through exec.
  if (run) {
    run(dialog);
  } else {
    dialog.exec();
  }
}

}  // namespace browser
