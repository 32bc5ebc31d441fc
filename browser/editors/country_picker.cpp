/*
 * A modal list of country codes and names, read from the country layout file each time it opens,
 * sorted by code regardless of case, with the caller's current code preselected. Select, a double
 * click on a listed country, or Close ends the dialog. ExecuteCountryPicker turns OK into the
 * trimmed code of the current row and anything else into an empty text, which the editors treat as
 * no choice. More.. only shows an information text.
 */
#include "browser/editors/country_picker.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "browser/editors/country_lookup.h"
#include "settings/country_layout.h"

namespace browser {

namespace {
constexpr QSize kClientSize(515, 470);
constexpr int kCodeColumnWidth = 122;
constexpr int kNameColumnWidth = 380;
}  // namespace

TfrmSelectCountry::TfrmSelectCountry(const WindowContext& context,
                                     const std::string& currentCode,
                                     QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("TfrmSelectCountry");
  setWindowTitle(kProductCaption);
  setFixedSize(kClientSize);
  // A fixed-size dialog with no context-help button in its title bar.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  FormCreate(currentCode);
}

void TfrmSelectCountry::FormCreate(const std::string& currentCode) {
  RzStringGrid1 = new QTableWidget(0, 2, this);
  RzStringGrid1->setObjectName("RzStringGrid1");
  RzStringGrid1->setGeometry(6, 6, 503, 420);
  // Column 0 holds the code and column 1 the name. SelectedCode and the preselection loop both
  // read column 0.
  RzStringGrid1->setHorizontalHeaderLabels({context_.Text(1124), context_.Text(1125)});
  RzStringGrid1->setColumnWidth(0, kCodeColumnWidth);
  RzStringGrid1->setColumnWidth(1, kNameColumnWidth);
  RzStringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  RzStringGrid1->horizontalHeader()->setStretchLastSection(true);
  RzStringGrid1->verticalHeader()->setVisible(false);
  RzStringGrid1->verticalHeader()->setDefaultSectionSize(20);
  RzStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  RzStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows are read-only and selected whole, one at a time.
  RzStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RzStringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RzStringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  RzButton1 = new QPushButton(context_.Text(1126), this);
  RzButton1->setObjectName("RzButton1");
  RzButton1->setGeometry(6, 436, 86, 26);
  RzButton2 = new QPushButton(context_.Text(1018), this);
  RzButton2->setObjectName("RzButton2");
  RzButton2->setGeometry(329, 436, 86, 26);
  RzButton2->setDefault(true);
  RzButton3 = new QPushButton(context_.Text(1019), this);
  RzButton3->setObjectName("RzButton3");
  RzButton3->setGeometry(423, 436, 86, 26);
  RzButton3->setAutoDefault(false);
  // Only Select is the default button, so Enter in the grid chooses the current row.
  RzButton1->setAutoDefault(false);
  connect(RzButton1, &QPushButton::clicked, this, &TfrmSelectCountry::RzButton1Click);
  connect(RzButton2, &QPushButton::clicked, this, &QDialog::accept);
  connect(RzButton3, &QPushButton::clicked, this, &QDialog::reject);
  connect(RzStringGrid1, &QTableWidget::cellDoubleClicked, this,
          &TfrmSelectCountry::RzStringGrid1DblClick);

  // Read anew each time, so countries added meanwhile are there.
  const SettingsFiles files = context_.Files();
  std::vector<std::string> codes = ReadCountryList(files);
  // A stable, case-insensitive sort: "nl" and "NL" keep their file order, and "be" sorts before
  // "DE".
  std::stable_sort(codes.begin(), codes.end(),
                   [](const std::string& a, const std::string& b) {
                     return QString::compare(QString::fromStdString(a),
                                             QString::fromStdString(b),
                                             Qt::CaseInsensitive) < 0;
                   });
  for (const std::string& raw : codes) {
    const std::string code = Trimmed(raw);
    // Blank codes get no row. So a row with an empty code can only be the placeholder below.
    if (code.empty()) continue;
    const int row = RzStringGrid1->rowCount();
    RzStringGrid1->insertRow(row);
    RzStringGrid1->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(code)));
    // Each name needs its own layout lookup through GetCountryName, one per listed code.
    const std::string name = Trimmed(GetCountryName(files, code));
    RzStringGrid1->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(name)));
  }
  // Without countries the grid still shows its one empty row.
  if (RzStringGrid1->rowCount() == 0) {
    // The placeholder keeps item(0, 0) non-null for the preselection loop and the Select check
    // below.
    RzStringGrid1->insertRow(0);
    RzStringGrid1->setItem(0, 0, new QTableWidgetItem);
    RzStringGrid1->setItem(0, 1, new QTableWidgetItem);
  }
  // Row 0 stays selected when no code was given or the code is not listed.
  int selected = 0;
  const QString wanted = QString::fromStdString(Trimmed(currentCode));
  if (!wanted.isEmpty()) {
    for (int row = 0; row < RzStringGrid1->rowCount(); ++row) {
      if (QString::compare(RzStringGrid1->item(row, 0)->text(), wanted,
                           Qt::CaseInsensitive) == 0) {
        selected = row;
        break;
      }
    }
  }
  RzStringGrid1->setCurrentCell(selected, 0);
  RzStringGrid1->selectRow(selected);
  // Row 0 is empty only in the placeholder case, so Select is enabled exactly when at least one
  // country is listed.
  RzButton2->setEnabled(!RzStringGrid1->item(0, 0)->text().isEmpty());
}

std::string TfrmSelectCountry::SelectedCode() const {
  const int row = RzStringGrid1->currentRow();
  // With no current row, -1 gives an empty code, the same as no choice.
  if (row < 0) return {};
  return Trimmed(RzStringGrid1->item(row, 0)->text().toStdString());
}

void TfrmSelectCountry::RzButton1Click() {
  const QString host = QGuiApplication::applicationDisplayName();
  // The text is looked up by number in the add-in texts for the interface language, with the
  // program folder and the application's display name as inputs.
  context_.Dialogs().Information(
      kProductCaption,
      AddinTextByNumber(2013, context_.Language(), context_.addin.ProgramFolder(),
                        host.toStdString()));
}

void TfrmSelectCountry::RzStringGrid1DblClick() {
  // A double click on the empty placeholder row does nothing.
  if (!SelectedCode().empty()) accept();
}

std::string ExecuteCountryPicker(const WindowContext& context,
                                 const std::string& currentCode) {
  // A stack dialog without a parent. SelectedCode is read after Run returns and before the picker
  // goes out of scope.
  TfrmSelectCountry picker(context, currentCode);
  if (context.Run(picker) != QDialog::Accepted) return {};
  return picker.SelectedCode();
}

}  // namespace browser
