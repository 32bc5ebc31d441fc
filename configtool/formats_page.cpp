// The page "Envelopes and labels": the label sheets and envelopes that
// addresses are printed on. The built-in formats are listed read-only; the
// administrator's own, in formats01.ini beside system01.ini, are added,
// changed and deleted here and written at once. A format of the file with a
// built-in name stands in the built-in one's place.

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "configtool/format_dialog.h"
#include "configtool/format_problem_text.h"
#include "configtool/main_form.h"
#include "configtool/tool_text.h"
#include "platform/dialog_service.h"

namespace {

// Every name comparison on this page goes through SameCode, so the list, the overrides and the
// problem matching all follow one rule.
bool SameName(const std::string& a, const std::string& b) {
  return configtool::SameCode(QString::fromStdString(a), QString::fromStdString(b));
}

// Returns the index of the first format whose name matches, or -1 when none does.
template <typename Format>
int IndexOfName(const std::vector<Format>& formats, const std::string& name) {
  for (size_t i = 0; i < formats.size(); ++i) {
    if (SameName(formats[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// Width and height joined by " x ", each written by MillimetreText.
QString SizeText(double width, double height) {
  return QString::fromStdString(MillimetreText(width)) + " x " +
         QString::fromStdString(MillimetreText(height));
}

}  // namespace

// Lays the page out at fixed pixel positions. The four column widths add up to 378 of the table's
// 396 pixels, and the horizontal scroll bar is off, so the widths must keep fitting.
void TForm1::CreateFormatsPage() {
  QWidget* page = tsFormats;
  sgFormats = new QTableWidget(page);
  sgFormats->setObjectName("sgFormats");
  sgFormats->setGeometry(4, 4, 396, 300);
  sgFormats->setColumnCount(4);
  sgFormats->verticalHeader()->hide();
  sgFormats->verticalHeader()->setDefaultSectionSize(20);
  sgFormats->horizontalHeader()->setHighlightSections(false);
  sgFormats->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  constexpr int kWidths[] = {92, 80, 92, 114};
  for (int column = 0; column < 4; ++column) sgFormats->setColumnWidth(column, kWidths[column]);
  sgFormats->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgFormats->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are display only; every change goes through the format dialog.
  sgFormats->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgFormats->setTabKeyNavigation(false);
  sgFormats->setWordWrap(false);
  sgFormats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Each change of the current row refreshes the Edit and Delete buttons.
  connect(sgFormats, &QTableWidget::currentCellChanged, this,
          [this] { UpdateFormatButtons(); });
  connect(sgFormats, &QTableWidget::cellDoubleClicked, this, [this] { btnEditFormatClick(); });

  // Pointers to the button members let one loop create all four. The order matches kNames, and the
  // buttons stack 30 pixels apart at y 4, 34, 64 and 94.
  QPushButton** buttons[] = {&btnNewSheet, &btnNewEnvelope, &btnEditFormat, &btnDeleteFormat};
  static const char* const kNames[] = {"btnNewSheet", "btnNewEnvelope", "btnEditFormat",
                                       "btnDeleteFormat"};
  for (int i = 0; i < 4; ++i) {
    *buttons[i] = new QPushButton(page);
    (*buttons[i])->setObjectName(kNames[i]);
    (*buttons[i])->setGeometry(404, 4 + i * 30, 96, 26);
  }
  connect(btnNewSheet, &QPushButton::clicked, this, &TForm1::btnNewSheetClick);
  connect(btnNewEnvelope, &QPushButton::clicked, this, &TForm1::btnNewEnvelopeClick);
  connect(btnEditFormat, &QPushButton::clicked, this, &TForm1::btnEditFormatClick);
  connect(btnDeleteFormat, &QPushButton::clicked, this, &TForm1::btnDeleteFormatClick);

  lblFormatProblems = new QLabel(page);
  lblFormatProblems->setObjectName("lblFormatProblems");
  lblFormatProblems->setGeometry(4, 308, 496, 46);
  lblFormatProblems->setWordWrap(true);
  lblFormatProblems->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblFormatProblems->setStyleSheet("color: #b00000");
  lblFormatsFile = new QLabel(page);
  lblFormatsFile->setObjectName("lblFormatsFile");
  lblFormatsFile->setGeometry(4, 356, 496, 40);
  lblFormatsFile->setWordWrap(true);
  lblFormatsFile->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Rereads formats01.ini on each call and rebuilds formatRows_, whose entries hold the kind, the
// built-in index and the file index, with -1 where a side is absent. A read failure is reported
// and leaves only the built-in rows. The row whose kind and name match the arguments becomes
// current, else the first row.
void TForm1::FillFormatList(FormatKind kind, const std::string& name) {
  try {
    fileFormats_ = ReadDefinedFormats(files_);
  } catch (const std::exception& error) {
    fileFormats_ = DefinedFormats{};
    ShowWriteError(error);
  }
  lblFormatsFile->setText(configtool::ToolText(1620, language_)
                              .replace("%1", QString::fromStdString(FormatsFile(files_).string())));

  // Rows come in this order: built-in sheets, file-only sheets, built-in envelopes, file-only
  // envelopes. With built-in sheet "a4-3x9" and file sheets "a4-3x9" and "mine", the rows are
  // (Sheet, 0, 0) and (Sheet, -1, 1). The file's copy fills the built-in row instead of adding
  // one.
  formatRows_.clear();
  const auto& sheets = BuiltInSheets();
  for (size_t i = 0; i < sheets.size(); ++i) {
    formatRows_.push_back({FormatKind::Sheet, static_cast<int>(i),
                           IndexOfName(fileFormats_.sheets, sheets[i].name)});
  }
  for (size_t i = 0; i < fileFormats_.sheets.size(); ++i) {
    if (IndexOfName(sheets, fileFormats_.sheets[i].name) < 0) {
      formatRows_.push_back({FormatKind::Sheet, -1, static_cast<int>(i)});
    }
  }
  const auto& envelopes = BuiltInEnvelopes();
  for (size_t i = 0; i < envelopes.size(); ++i) {
    formatRows_.push_back({FormatKind::Envelope, static_cast<int>(i),
                           IndexOfName(fileFormats_.envelopes, envelopes[i].name)});
  }
  for (size_t i = 0; i < fileFormats_.envelopes.size(); ++i) {
    if (IndexOfName(envelopes, fileFormats_.envelopes[i].name) < 0) {
      formatRows_.push_back({FormatKind::Envelope, -1, static_cast<int>(i)});
    }
  }

  // A row counts as refused when any problem of the last read has the same kind and a matching
  // name.
  auto refused = [this](FormatKind rowKind, const std::string& rowName) {
    for (const FormatProblem& problem : fileFormats_.problems) {
      if (problem.kind == rowKind && SameName(problem.name, rowName)) return true;
    }
    return false;
  };
  sgFormats->clearContents();
  sgFormats->setRowCount(static_cast<int>(formatRows_.size()));
  // If several rows match, the last one wins, since the loop keeps overwriting.
  int selected = formatRows_.empty() ? -1 : 0;
  for (size_t row = 0; row < formatRows_.size(); ++row) {
    const FormatRow& format = formatRows_[row];
    const bool sheet = format.kind == FormatKind::Sheet;
    const bool inFile = format.fileIndex >= 0;
    std::string rowName;
    QString size;
    if (sheet) {
      // A built-in row overridden by the file shows the file's values.
      const SheetFormat& s = inFile ? fileFormats_.sheets[format.fileIndex]
                                    : sheets[format.builtInIndex];
      rowName = s.name;
      size = SizeText(s.labelWidth, s.labelHeight);
    } else {
      const EnvelopeFormat& e = inFile ? fileFormats_.envelopes[format.fileIndex]
                                       : envelopes[format.builtInIndex];
      rowName = e.name;
      size = SizeText(e.width, e.height);
    }
    // Three sources: built-in, from the file and refused, or from the file and accepted.
    const int source = !inFile ? 1607 : refused(format.kind, rowName) ? 1616 : 1608;
    const QString cells[] = {QString::fromStdString(rowName),
                             configtool::ToolText(sheet ? 1609 : 1610, language_), size,
                             configtool::ToolText(source, language_)};
    for (int column = 0; column < 4; ++column) {
      sgFormats->setItem(static_cast<int>(row), column, new QTableWidgetItem(cells[column]));
    }
    if (format.kind == kind && SameName(rowName, name)) selected = static_cast<int>(row);
  }

  // Every problem of the read is listed, one per line; with none, the label is cleared.
  QStringList problems;
  for (const FormatProblem& problem : fileFormats_.problems) {
    problems << configtool::FormatProblemText(problem, language_);
  }
  lblFormatProblems->setText(problems.join("\n"));
  if (selected >= 0) sgFormats->setCurrentCell(selected, 0);
  // Called directly because setCurrentCell emits currentCellChanged only when the current cell
  // actually changes, and nothing is selected in an empty list.
  UpdateFormatButtons();
}

// Null when no row is current. The pointer points into formatRows_ and is valid only until the
// next FillFormatList.
const TForm1::FormatRow* TForm1::CurrentFormatRow() const {
  const int row = sgFormats->currentRow();
  if (row < 0 || row >= static_cast<int>(formatRows_.size())) return nullptr;
  return &formatRows_[row];
}

void TForm1::UpdateFormatButtons() {
  const FormatRow* row = CurrentFormatRow();
  const bool inFile = row != nullptr && row->fileIndex >= 0;
  btnEditFormat->setEnabled(row != nullptr);
  // Built-in rows open read-only, so Edit gets a different caption for them; only file rows can be
  // deleted.
  btnEditFormat->setText(configtool::ToolText(row != nullptr && !inFile ? 1615 : 1613, language_));
  btnDeleteFormat->setEnabled(inFile);
}

// Returns the names of the file's formats of one kind, leaving out the one at skipIndex; -1 leaves
// out none, as for a new format. Built-in names are not included, so a file format may take one.
QStringList TForm1::FileFormatNames(FormatKind kind, int skipIndex) const {
  QStringList names;
  auto add = [&](const auto& formats) {
    for (size_t i = 0; i < formats.size(); ++i) {
      if (static_cast<int>(i) != skipIndex) names << QString::fromStdString(formats[i].name);
    }
  };
  if (kind == FormatKind::Sheet) {
    add(fileFormats_.sheets);
  } else {
    add(fileFormats_.envelopes);
  }
  return names;
}

void TForm1::btnNewSheetClick() {
  // A new sheet starts as an A4 page with one label filling it.
  SheetFormat sheet;
  sheet.labelWidth = sheet.pageWidth;
  sheet.labelHeight = sheet.pageHeight;
  EditFormat(FormatKind::Sheet, -1, sheet, {});
}

void TForm1::btnNewEnvelopeClick() {
  // A new envelope starts as a DL envelope with its window.
  EnvelopeFormat envelope;
  // If no built-in envelope has that name, the EnvelopeFormat defaults stay; the name is cleared
  // so the new format does not start with the built-in's name.
  for (const EnvelopeFormat& builtIn : BuiltInEnvelopes()) {
    if (builtIn.name == "dl-window") envelope = builtIn;
  }
  envelope.name.clear();
  envelope.builtIn = false;
  EditFormat(FormatKind::Envelope, -1, {}, envelope);
}

void TForm1::btnEditFormatClick() {
  const FormatRow* row = CurrentFormatRow();
  if (row == nullptr) return;
  if (row->fileIndex < 0) {
    // A built-in format is only shown.
    const bool sheet = row->kind == FormatKind::Sheet;
    // Built-in rows get a read-only dialog with no taken names, and the result of runModal_ is not
    // used.
    std::unique_ptr<TfrmFormat> dialog =
        sheet ? std::make_unique<TfrmFormat>(BuiltInSheets()[row->builtInIndex], language_,
                                             dialogs_, QStringList{}, true, this)
              : std::make_unique<TfrmFormat>(BuiltInEnvelopes()[row->builtInIndex], language_,
                                             dialogs_, QStringList{}, true, this);
    runModal_(*dialog);
    return;
  }
  // A copy, because row points into formatRows_, which FillFormatList rebuilds at the end of
  // EditFormat.
  const FormatRow format = *row;
  if (format.kind == FormatKind::Sheet) {
    EditFormat(format.kind, format.fileIndex, fileFormats_.sheets[format.fileIndex], {});
  } else {
    EditFormat(format.kind, format.fileIndex, {}, fileFormats_.envelopes[format.fileIndex]);
  }
}

// Only the argument matching kind is used; fileIndex -1 appends a new format, otherwise that entry
// is replaced. A rejected dialog writes nothing. On accept the change goes into copies of the file
// lists, which are written, and the list is reread with the edited format made current by its new
// name.
void TForm1::EditFormat(FormatKind kind, int fileIndex, const SheetFormat& sheet,
                        const EnvelopeFormat& envelope) {
  const QStringList taken = FileFormatNames(kind, fileIndex);
  std::unique_ptr<TfrmFormat> dialog =
      kind == FormatKind::Sheet
          ? std::make_unique<TfrmFormat>(sheet, language_, dialogs_, taken, false, this)
          : std::make_unique<TfrmFormat>(envelope, language_, dialogs_, taken, false, this);
  if (runModal_(*dialog) != QDialog::Accepted) return;

  // Copies, so fileFormats_ changes only by rereading the file in FillFormatList.
  std::vector<SheetFormat> sheets = fileFormats_.sheets;
  std::vector<EnvelopeFormat> envelopes = fileFormats_.envelopes;
  std::string name;
  if (kind == FormatKind::Sheet) {
    SheetFormat changed = dialog->Sheet();
    name = changed.name;
    if (fileIndex >= 0) {
      sheets[fileIndex] = std::move(changed);
    } else {
      sheets.push_back(std::move(changed));
    }
  } else {
    EnvelopeFormat changed = dialog->Envelope();
    name = changed.name;
    if (fileIndex >= 0) {
      envelopes[fileIndex] = std::move(changed);
    } else {
      envelopes.push_back(std::move(changed));
    }
  }
  WriteFormats(sheets, envelopes);
  FillFormatList(kind, name);
}

void TForm1::btnDeleteFormatClick() {
  const FormatRow* row = CurrentFormatRow();
  // Built-in rows cannot be deleted. Deleting a file format that overrides a built-in brings the
  // built-in row back on the next refill.
  if (row == nullptr || row->fileIndex < 0) return;
  if (!dialogs_.QuestionYesNo(configtool::kProductName,
                              configtool::ToolText(1077, language_).toStdString())) {
    return;
  }
  std::vector<SheetFormat> sheets = fileFormats_.sheets;
  std::vector<EnvelopeFormat> envelopes = fileFormats_.envelopes;
  const FormatKind kind = row->kind;
  if (kind == FormatKind::Sheet) {
    sheets.erase(sheets.begin() + row->fileIndex);
  } else {
    envelopes.erase(envelopes.begin() + row->fileIndex);
  }
  WriteFormats(sheets, envelopes);
  // The list is reread whether or not the write succeeded, so it shows what the file now holds.
  FillFormatList(kind, {});
}

// Returns true only when the write raised no exception and reported no problem; both failures are
// shown to the user.
bool TForm1::WriteFormats(const std::vector<SheetFormat>& sheets,
                          const std::vector<EnvelopeFormat>& envelopes) {
  try {
    // Another format of the file that is refused stops the write: the
    // message names it, so that it can be mended or deleted first.
    if (const std::optional<FormatProblem> problem =
            WriteDefinedFormats(files_, sheets, envelopes)) {
      dialogs_.Information(configtool::kProductName,
                           configtool::FormatProblemText(*problem, language_).toStdString());
      return false;
    }
  } catch (const std::exception& error) {
    ShowWriteError(error);
    return false;
  }
  return true;
}
