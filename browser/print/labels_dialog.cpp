/*
 * Builds the label dialog and drives its preview and output. The constructor lays out the address
 * choice, the sheet, the start row and column, copies, buttons and a PagePreview. A change to any
 * of these ends in ShowPage. ShowPage, PageCount, PageBlocks and PrintRun all work from
 * ChosenSheet, Run and Addresses, so the preview and the printed run come from the same fields.
 * The list is read once, behind a Progress window, and kept in list_. Print and Save as PDF both
 * go through PrintRun, which fills report_; ReportRun then names the labels that were shrunk or
 * did not fit.
 */
#include "browser/print/labels_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "browser/print/format_text.h"
#include "browser/print/page_preview.h"
#include "platform/dialog_service.h"
#include "print/kix_font.h"

namespace browser {

namespace {

// Upper end of the copies spin box, whose lower end is 1.
constexpr int kMostCopies = 999;
// A report names at most this many labels of each kind.
constexpr int kMostNamed = 15;

// A progress window that shows itself only when the work takes a while.
class Progress {
 public:
  // std::max keeps the range at least 0..1, because a 0..0 range makes QProgressDialog show a busy
  // indicator instead of a bar.
  Progress(QWidget* parent, const QString& text, const QString& cancel, int total)
      : dialog_(text, cancel, 0, std::max(total, 1), parent) {
    dialog_.setWindowTitle(kPrintCaption);
    dialog_.setWindowModality(Qt::WindowModal);
    // The window appears only if the work looks like it will last longer than half a second.
    dialog_.setMinimumDuration(500);
    // With auto reset and auto close off, reaching the maximum neither resets nor hides the
    // window, so callers can still read wasCanceled afterwards.
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    dialog_.setValue(0);
  }
  // False once the user cancelled.
  bool Step(int done, int total) {
    // The reader may report a total that differs from the count the window was built with; a
    // positive total replaces the maximum.
    if (total > 0 && total != dialog_.maximum()) dialog_.setMaximum(total);
    // Clamped, so that for example done 12 with a maximum of 10 shows 10.
    dialog_.setValue(std::min(done, dialog_.maximum()));
    // The work runs on the GUI thread, so this lets the window paint and lets the Cancel click
    // register between steps.
    QCoreApplication::processEvents();
    return !dialog_.wasCanceled();
  }
  bool Cancelled() const { return dialog_.wasCanceled(); }

 private:
  QProgressDialog dialog_;
};

}  // namespace

TfrmLabels::TfrmLabels(PrintContext context, LabelAddresses addresses, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), addresses_(std::move(addresses)) {
  setObjectName("frmLabels");
  setWindowTitle(context_.Text(3243));
  print::EnsureKixFont(print::KixFontFiles(context_.programFolder));
  formats_ = ReadPrintFormats(context_.files);
  // current_ holds one block, or none when there is no current record, so both choices are served
  // as a vector by Addresses.
  if (addresses_.current) current_.push_back(*addresses_.current);

  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  root->addLayout(left);

  gbAddresses = new QGroupBox(context_.Text(3249), this);
  gbAddresses->setObjectName("gbAddresses");
  auto* choice = new QVBoxLayout(gbAddresses);
  rbList = new QRadioButton(context_.Text(3250).arg(addresses_.listCount), gbAddresses);
  rbList->setObjectName("rbList");
  rbCurrent = new QRadioButton(context_.Text(3251), gbAddresses);
  rbCurrent->setObjectName("rbCurrent");
  choice->addWidget(rbList);
  choice->addWidget(rbCurrent);
  // The list choice needs records to show and a reader to fetch them.
  rbList->setEnabled(addresses_.listCount > 0 && static_cast<bool>(addresses_.readList));
  rbCurrent->setEnabled(addresses_.current.has_value());
  (rbList->isEnabled() ? rbList : rbCurrent)->setChecked(true);
  left->addWidget(gbAddresses);

  auto* fields = new QGridLayout;
  auto* lblSheet = new QLabel(context_.Text(3245), this);
  cbxSheet = new QComboBox(this);
  cbxSheet->setObjectName("cbxSheet");
  for (const SheetFormat& sheet : formats_.sheets) cbxSheet->addItem(SheetFormatText(sheet));
  lblSheet->setBuddy(cbxSheet);
  fields->addWidget(lblSheet, 0, 0);
  fields->addWidget(cbxSheet, 0, 1, 1, 3);
  auto* lblRow = new QLabel(context_.Text(3252), this);
  seRow = new QSpinBox(this);
  seRow->setObjectName("seRow");
  auto* lblColumn = new QLabel(context_.Text(3253), this);
  seColumn = new QSpinBox(this);
  seColumn->setObjectName("seColumn");
  lblRow->setBuddy(seRow);
  lblColumn->setBuddy(seColumn);
  fields->addWidget(lblRow, 1, 0);
  fields->addWidget(seRow, 1, 1);
  fields->addWidget(lblColumn, 1, 2);
  fields->addWidget(seColumn, 1, 3);
  auto* lblCopies = new QLabel(context_.Text(3254), this);
  seCopies = new QSpinBox(this);
  seCopies->setObjectName("seCopies");
  seCopies->setRange(1, kMostCopies);
  lblCopies->setBuddy(seCopies);
  fields->addWidget(lblCopies, 2, 0);
  fields->addWidget(seCopies, 2, 1);
  left->addLayout(fields);

  lblStatus = new QLabel(this);
  lblStatus->setObjectName("lblStatus");
  lblStatus->setWordWrap(true);
  lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  left->addWidget(lblStatus, 1);

  auto* buttons = new QHBoxLayout;
  btnPrint = new QPushButton(context_.Text(3246), this);
  btnPrint->setObjectName("btnPrint");
  btnSavePdf = new QPushButton(context_.Text(3247), this);
  btnSavePdf->setObjectName("btnSavePdf");
  btnClose = new QPushButton(context_.Text(3266), this);
  btnClose->setObjectName("btnClose");
  // With auto default off, Enter in a field presses none of these buttons.
  for (QPushButton* button : {btnPrint, btnSavePdf, btnClose}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  left->addLayout(buttons);

  auto* right = new QVBoxLayout;
  root->addLayout(right, 1);
  preview = new PagePreview(this);
  preview->setObjectName("preview");
  preview->setAccessibleName(context_.Text(3269));
  preview->setMinimumSize(380, 520);
  right->addWidget(preview, 1);
  auto* pages = new QHBoxLayout;
  btnPrevious = new QPushButton(context_.Text(3256), this);
  btnPrevious->setObjectName("btnPrevious");
  lblPage = new QLabel(this);
  lblPage->setObjectName("lblPage");
  lblPage->setAlignment(Qt::AlignCenter);
  btnNext = new QPushButton(context_.Text(3257), this);
  btnNext->setObjectName("btnNext");
  for (QPushButton* button : {btnPrevious, btnNext}) button->setAutoDefault(false);
  pages->addWidget(btnPrevious);
  pages->addWidget(lblPage, 1);
  pages->addWidget(btnNext);
  right->addLayout(pages);

  connect(cbxSheet, &QComboBox::currentIndexChanged, this, [this] { SheetChanged(); });
  for (QSpinBox* spin : {seRow, seColumn, seCopies}) {
    // The copies, row and column fields keep the shown page; ShowPage clamps it if the page count
    // shrank.
    connect(spin, &QSpinBox::valueChanged, this, [this] { ShowPage(page_); });
  }
  // The two radio buttons are exclusive, so rbList toggles whichever way the choice goes, and one
  // connection is enough.
  connect(rbList, &QRadioButton::toggled, this, [this] { ChoiceChanged(); });
  connect(btnPrevious, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
  connect(btnNext, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
  connect(btnPrint, &QPushButton::clicked, this, &TfrmLabels::btnPrintClick);
  connect(btnSavePdf, &QPushButton::clicked, this, &TfrmLabels::btnSavePdfClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  // Sets the row and column ranges for the first sheet and shows page 0.
  SheetChanged();
}

const SheetFormat* TfrmLabels::ChosenSheet() const {
  const int index = cbxSheet->currentIndex();
  // currentIndex is -1 when the combo box is empty, which gives nullptr.
  if (index < 0 || index >= static_cast<int>(formats_.sheets.size())) return nullptr;
  return &formats_.sheets[index];
}

print::LabelRun TfrmLabels::Run() const {
  print::LabelRun run;
  run.copies = seCopies->value();
  if (const SheetFormat* sheet = ChosenSheet()) {
    // The row and column pick the first free label on the sheet; when LabelPosition gives no
    // value, the run starts at label 0.
    run.firstPosition = print::LabelPosition(*sheet, seRow->value(), seColumn->value()).value_or(0);
  }
  return run;
}

void TfrmLabels::SheetChanged() {
  const SheetFormat* sheet = ChosenSheet();
  {
    // setRange may clamp the values. Blocking the signals keeps that from triggering
    // ShowPage(page_) before the ShowPage(0) below.
    const QSignalBlocker rowQuiet(seRow);
    const QSignalBlocker columnQuiet(seColumn);
    seRow->setRange(1, sheet != nullptr ? sheet->rows : 1);
    seColumn->setRange(1, sheet != nullptr ? sheet->columns : 1);
  }
  ShowPage(0);
}

void TfrmLabels::ChoiceChanged() {
  lblStatus->clear();
  ShowPage(0);
}

const std::vector<print::PrintBlock>* TfrmLabels::Addresses() {
  // The current-record choice never reads anything.
  if (!rbList->isChecked()) return &current_;
  if (!list_) {
    Progress progress(this, context_.Text(3259), context_.Text(3260), addresses_.listCount);
    list_ = addresses_.readList(
        [&progress](int done, int total) { return progress.Step(done, total); });
    // A stopped read leaves list_ empty and returns nullptr, so the next call reads again.
    if (!list_) return nullptr;
  }
  return &*list_;
}

int TfrmLabels::PageCount() {
  const SheetFormat* sheet = ChosenSheet();
  const std::vector<print::PrintBlock>* blocks = Addresses();
  // No pages when no sheet is chosen or the list read was stopped.
  if (sheet == nullptr || blocks == nullptr) return 0;
  return print::LabelPageCount(*sheet, static_cast<int>(blocks->size()), Run());
}

// Example: 21 labels a sheet, 2 copies, start at label 5, 10 addresses, so total is 20. Page 0
// takes labels 0 to 15, which is addresses 0 to 7 each twice, and firstPosition is 5. Page 1
// starts at 21-5=16 and ends at min(20,37)=20, giving addresses 8 and 9 twice each, with
// firstPosition 0.
std::vector<print::PrintBlock> TfrmLabels::PageBlocks(int page, int& firstPosition) {
  std::vector<print::PrintBlock> labels;
  const SheetFormat* sheet = ChosenSheet();
  const std::vector<print::PrintBlock>* blocks = Addresses();
  firstPosition = 0;
  if (sheet == nullptr || blocks == nullptr) return labels;
  const print::LabelRun run = Run();
  const long long perSheet = sheet->LabelsPerSheet();
  const long long total = static_cast<long long>(blocks->size()) * run.copies;
  // Label k of the run lies at position firstPosition + k counted over all
  // sheets.
  const long long firstLabel = std::max(0LL, page * perSheet - run.firstPosition);
  const long long endLabel = std::min(total, (page + 1) * perSheet - run.firstPosition);
  firstPosition = page == 0 ? run.firstPosition : 0;
  // Copies of one address are adjacent. copies is at least 1 from the spin box, so the division is
  // defined.
  for (long long k = firstLabel; k < endLabel; ++k) labels.push_back((*blocks)[k / run.copies]);
  return labels;
}

void TfrmLabels::ShowPage(int page) {
  const SheetFormat* sheet = ChosenSheet();
  // Addresses may start the list read here, and a Cancel there lands in this branch.
  if (rbList->isChecked() && Addresses() == nullptr) {
    // The reading of the list was stopped: back to the current record.
    const QSignalBlocker quiet(rbList);
    rbCurrent->setChecked(true);
  }
  const int pages = PageCount();
  // With 0 pages, page_ becomes 0.
  page_ = std::clamp(page, 0, std::max(0, pages - 1));
  btnPrevious->setEnabled(page_ > 0);
  btnNext->setEnabled(page_ + 1 < pages);
  btnPrint->setEnabled(pages > 0);
  btnSavePdf->setEnabled(pages > 0);
  lblPage->setText(pages > 0 ? context_.Text(3255).arg(page_ + 1).arg(pages) : QString());
  if (sheet == nullptr || pages == 0) {
    preview->SetPage({}, {});
    // The status text is set only when there are no pages.
    if (pages == 0) lblStatus->setText(context_.Text(3264));
    return;
  }
  int firstPosition = 0;
  std::vector<print::PrintBlock> labels = PageBlocks(page_, firstPosition);
  // The sheet, style, start label and labels are captured by value, because the preview keeps the
  // drawer and calls it on every repaint, long after this call returns.
  const SheetFormat format = *sheet;
  const print::PrintStyle style = print::StyleFor(context_.settings);
  preview->SetPage(QSizeF(format.pageWidth, format.pageHeight),
                   [format, style, firstPosition, labels](QPainter& painter) {
                     // The labels' edges, for the eye only.
                     const print::DeviceUnits mm(*painter.device());
                     // Pen width 0 is a cosmetic one-pixel line at any scale.
                     painter.setPen(QPen(QColor(190, 190, 190), 0));
                     for (int position = 0; position < format.LabelsPerSheet(); ++position) {
                       const print::MillimetreRect r = print::LabelRect(format, position);
                       painter.drawRect(mm.Rect(r.left, r.top, r.width, r.height));
                     }
                     painter.setPen(Qt::black);
                     // The addresses are drawn over the light label edges with the same call the
                     // printed run uses.
                     print::DrawLabelPage(painter, format, firstPosition, labels, style);
                   });
}

bool TfrmLabels::PrintRun(QPagedPaintDevice& device) {
  const SheetFormat* sheet = ChosenSheet();
  const std::vector<print::PrintBlock>* blocks = Addresses();
  // The report is cleared first, so a run that cannot start leaves an empty report.
  report_ = print::LabelReport{};
  if (sheet == nullptr || blocks == nullptr) return false;
  const print::LabelRun run = Run();
  const int pages = print::LabelPageCount(*sheet, static_cast<int>(blocks->size()), run);
  Progress progress(this, context_.Text(3258), context_.Text(3260), pages);
  size_t next = 0;
  // Hands PrintLabels one address at a time; returning false at the end of the list or after
  // Cancel is how a stop reaches it.
  const print::BlockSource source = [&](print::PrintBlock& block) {
    if (next >= blocks->size() || progress.Cancelled()) return false;
    block = (*blocks)[next++];
    return true;
  };
  report_ = print::PrintLabels(device, *sheet, run, source, print::StyleFor(context_.settings),
                               [&](int done) { progress.Step(done, pages); });
  return !progress.Cancelled();
}

// Only called after PrintRun succeeded, which requires a chosen sheet, so ChosenSheet() below is
// not null.
void TfrmLabels::ReportRun(const QString& done) {
  const std::vector<print::PrintBlock>* blocks = Addresses();
  auto name = [&](const print::LabelNote& note) {
    // Numbers labels across all sheets starting from 1; for example page 1, position 3 with 21
    // labels a sheet gives 25.
    QString text = context_.Text(3268).arg(note.page * ChosenSheet()->LabelsPerSheet() +
                                           note.position + 1);
    if (blocks != nullptr && note.address < static_cast<int>(blocks->size()) &&
        !(*blocks)[note.address].lines.empty()) {
      text += ": " + QString::fromStdString((*blocks)[note.address].lines.front());
    }
    return text;
  };
  QStringList message;
  // Labels that did not fit are listed first, then the shrunk ones, with a blank line between the
  // two groups.
  for (const auto& [notes, heading] : {std::pair{&report_.notFitted, 3262},
                                       std::pair{&report_.shrunk, 3261}}) {
    if (notes->empty()) continue;
    if (!message.isEmpty()) message << QString();
    message << context_.Text(heading);
    // Names at most kMostNamed labels per group and adds "..." when there are more.
    for (int i = 0; i < static_cast<int>(notes->size()) && i < kMostNamed; ++i) {
      message << name((*notes)[i]);
    }
    if (static_cast<int>(notes->size()) > kMostNamed) message << "...";
  }
  lblStatus->setText(done);
  if (!message.isEmpty()) {
    context_.dialogs->Information(kPrintCaption, message.join("\r").toStdString());
  }
}

void TfrmLabels::btnPrintClick() {
  const SheetFormat* sheet = ChosenSheet();
  if (sheet == nullptr) return;
  // Full page, so label positions are measured from the paper's corner and not from the printable
  // area.
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  print::SetSheetPage(printer, *sheet);
  // A cancelled printer setup returns without a message.
  if (!SetUpPrinter(context_, this, printer)) return;
  if (!PrintRun(printer)) {
    // Discards the partly sent job.
    printer.abort();
    lblStatus->setText(context_.Text(3263));
    return;
  }
  // An empty text clears the status, and notes are reported if there are any.
  ReportRun({});
}

void TfrmLabels::btnSavePdfClick() {
  const SheetFormat* sheet = ChosenSheet();
  if (sheet == nullptr) return;
  const QString file = ChooseWritablePdfFile(context_, this, sheet->name);
  if (file.isEmpty()) return;
  bool finished = false;
  {
    const std::unique_ptr<QPdfWriter> writer = NewPdfWriter(file);
    finished = PrintRun(*writer);
  }
  if (!finished) {
    // Half a run is no use: the file goes.
    QFile::remove(file);
    lblStatus->setText(context_.Text(3263));
    return;
  }
  // The message gets the page count from the report and the file's path.
  ReportRun(context_.Text(3265).arg(report_.pages).arg(file));
}

void ShowLabelsDialog(const PrintContext& context, const LabelAddresses& addresses,
                      QWidget* parent, const std::function<int(QDialog&)>& run) {
  TfrmLabels dialog(context, addresses, parent);
  // When given, run lets a caller such as a test drive the dialog instead of exec().
  if (run) {
    run(dialog);
  } else {
    dialog.exec();
  }
}

}  // namespace browser
