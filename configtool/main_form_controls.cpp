// The controls of the main window and where they stand: the window is a
// fixed 512 by 474 dialog, so every control has a fixed place.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "configtool/main_form.h"
#include "configtool/tool_text.h"

namespace {

// The client size passed to setFixedSize. The window cannot be resized, so the absolute geometries
// below stay valid.
constexpr int kClientWidth = 512;
constexpr int kClientHeight = 474;
// Width of a group that spans a whole page.
constexpr int kFullWidth = 496;
// The height NewControl uses when the caller gives none. Many controls below pass 20, 24 or 26
// instead.
constexpr int kRowHeight = 22;

// The group is created as a child of `page`, which owns and deletes it. Its object name is the
// designer name that tests look up.
QGroupBox* NewGroup(QWidget* page, const char* name, int x, int y, int w,
                    int h) {
  auto* group = new QGroupBox(page);
  group->setObjectName(name);
  group->setGeometry(x, y, w, h);
  return group;
}

// Works for any widget whose constructor takes a parent. The geometry is relative to `parent`, so
// a control in a group is placed from the group's corner: edtPath at 74,24 in gbDatabase, which
// sits at 4,4, ends up at 78,28 on the page.
template <typename T>
T* NewControl(QWidget* parent, const char* name, int x, int y, int w,
              int h = kRowHeight) {
  auto* control = new T(parent);
  control->setObjectName(name);
  control->setGeometry(x, y, w, h);
  return control;
}

// A spin box limited to 0..maximum. QSpinBox clamps any value set outside that range, so a larger
// loaded value shows as maximum.
QSpinBox* NewSpin(QWidget* parent, const char* name, int x, int y, int w,
                  int maximum) {
  auto* spin = NewControl<QSpinBox>(parent, name, x, y, w);
  spin->setRange(0, maximum);
  return spin;
}

}  // namespace

// Tab texts are left empty here, and every caption is filled later by SetCaptions. That call needs
// every control, including those of CreateFormatsPage, to exist first.
void TForm1::CreateControls() {
  setObjectName("Form1");
  setFixedSize(kClientWidth, kClientHeight);

  // The tab widget spans y 4 to 434, which leaves the row from 440 to 466 for the bottom buttons.
  PageControl1 = NewControl<QTabWidget>(this, "PageControl1", 2, 4, 508, 430);
  // The pages are created without a parent. addTab reparents each one to the tab widget, which
  // then owns it.
  tsSettings1 = new QWidget;
  tsSettings1->setObjectName("tsSettings1");
  tsSettings2 = new QWidget;
  tsSettings2->setObjectName("tsSettings2");
  tsCountries = new QWidget;
  tsCountries->setObjectName("tsCountries");
  tsFormats = new QWidget;
  tsFormats->setObjectName("tsFormats");
  PageControl1->addTab(tsSettings1, QString());
  PageControl1->addTab(tsSettings2, QString());
  PageControl1->addTab(tsCountries, QString());
  PageControl1->addTab(tsFormats, QString());

  // Each builder fills a page created above, so it must run after the addTab calls.
  CreateSettings1Page();
  CreateSettings2Page();
  CreateCountriesPage();
  CreateFormatsPage();

  // Save and Close stand at the bottom right with 6 px between them: 330 + 86 = 416, then 422 + 86
  // = 508, inside the 512-wide window.
  btnSave = NewControl<QPushButton>(this, "btnSave", 330, 440, 86, 26);
  btnClose = NewControl<QPushButton>(this, "btnClose", 422, 440, 86, 26);

  connect(btnSave, &QPushButton::clicked, this, &TForm1::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &TForm1::btnCloseClick);

  // The Countries page is full; its button for the whole list stands on the
  // free left of the window's bottom row while that page is shown.
  btnAddAllCountries =
      NewControl<QPushButton>(this, "btnAddAllCountries", 8, 440, 180, 26);
  // Hidden at the start because the first page, not Countries, is current when the window opens.
  btnAddAllCountries->setVisible(false);
  connect(btnAddAllCountries, &QPushButton::clicked, this,
          &TForm1::btnAddAllCountriesClick);
  // When the tab widget has no current page, widget(-1) is null, so the comparison is false and
  // the button stays hidden.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    btnAddAllCountries->setVisible(PageControl1->widget(page) == tsCountries);
  });
}

// The groups stack down the page with 4 px gaps: database 4 to 60, standard 64 to 150, the
// capitals, empty-lines and KIX row from 154, and personal from 334 to 398.
void TForm1::CreateSettings1Page() {
  QWidget* page = tsSettings1;

  gbDatabase = NewGroup(page, "gbDatabase", 4, 4, kFullWidth, 56);
  lblPath = NewControl<QLabel>(gbDatabase, "lblPath", 10, 24, 60, 24);
  edtPath = NewControl<QLineEdit>(gbDatabase, "edtPath", 74, 24, 374, 24);
  // Read-only, so the path changes only through the "..." button and btnPathClick.
  edtPath->setReadOnly(true);
  btnPath = NewControl<QPushButton>(gbDatabase, "btnPath", 454, 23, 32, 26);
  btnPath->setText("...");
  connect(btnPath, &QPushButton::clicked, this, &TForm1::btnPathClick);

  gbStandard = NewGroup(page, "gbStandard", 4, 64, kFullWidth, 86);
  lblCountry = NewControl<QLabel>(gbStandard, "lblCountry", 10, 24, 176, 24);
  cbxCountry = NewControl<QComboBox>(gbStandard, "cbxCountry", 190, 24, 80, 24);
  edtCountryName =
      NewControl<QLineEdit>(gbStandard, "edtCountryName", 276, 24, 210, 24);
  // Read-only beside the code list, so the user changes the default country only by picking a
  // code.
  edtCountryName->setReadOnly(true);
  lblWritingStyle =
      NewControl<QLabel>(gbStandard, "lblWritingStyle", 10, 54, 176, 24);
  rbFormal = NewControl<QRadioButton>(gbStandard, "rbFormal", 190, 54, 130, 24);
  rbInformal =
      NewControl<QRadioButton>(gbStandard, "rbInformal", 326, 54, 150, 24);
  // Formal is checked at creation so that one of the pair is set before anything loads. As
  // siblings in gbStandard, the two buttons exclude each other.
  rbFormal->setChecked(true);
  // Only a choice by the user changes the default country; refilling the
  // list from code does not.
  connect(cbxCountry, &QComboBox::activated, this, &TForm1::cbxCountryChange);

  // The three name tables keep the order of cbCaps, lblSpacing and seSpacing, so index i of each
  // belongs to the same address element.
  static const char* const kCapsNames[] = {
      "cbCapsCompany", "cbCapsDepartment", "cbCapsContact", "cbCapsStreet",
      "cbCapsPostcode", "cbCapsCity",      "cbCapsCountry"};
  static const char* const kSpacingLabelNames[] = {
      "lblSpacingCompany",  "lblSpacingDepartment", "lblSpacingContact",
      "lblSpacingStreet",   "lblSpacingPostcode",   "lblSpacingCity",
      "lblSpacingCountry"};
  static const char* const kSpacingNames[] = {
      "seSpacingCompany",  "seSpacingDepartment", "seSpacingContact",
      "seSpacingStreet",   "seSpacingPostcode",   "seSpacingCity",
      "seSpacingCountry"};
  gbCapitals = NewGroup(page, "gbCapitals", 4, 154, 170, 176);
  gbEmptyLines = NewGroup(page, "gbEmptyLines", 178, 154, 194, 176);
  // Row i stands at y = 22 + 21 * i, so the seventh row (i = 6) starts at 148 and ends at 168,
  // inside the 176-high groups.
  for (int i = 0; i < 7; ++i) {
    const int y = 22 + i * 21;
    cbCaps[i] = NewControl<QCheckBox>(gbCapitals, kCapsNames[i], 10, y, 152, 20);
    lblSpacing[i] =
        NewControl<QLabel>(gbEmptyLines, kSpacingLabelNames[i], 10, y, 120, 20);
    // Empty lines per element range from 0 to 99.
    seSpacing[i] = NewSpin(gbEmptyLines, kSpacingNames[i], 134, y, 50, 99);
    // The spin box is fixed at 20 px, one less than the 21-pixel row pitch, so rows do not
    // overlap.
    seSpacing[i]->setFixedHeight(20);
    // The buddy lets a shortcut in the label's text move focus to its spin box.
    lblSpacing[i]->setBuddy(seSpacing[i]);
  }

  // The KIX group stands beside the capitals, empty lines and personal
  // settings; it is hidden once the window is set up.
  gbKix = NewGroup(page, "gbKix", 376, 154, 124, 244);
  cbUseKix = NewControl<QCheckBox>(gbKix, "cbUseKix", 10, 22, 110, 20);
  lblKixDistance1 =
      NewControl<QLabel>(gbKix, "lblKixDistance1", 10, 50, 110, 34);
  // The first KIX label is 34 high, so its text can wrap onto a second line.
  lblKixDistance1->setWordWrap(true);
  lblKixDistance2 =
      NewControl<QLabel>(gbKix, "lblKixDistance2", 10, 84, 110, 20);
  seKixDistance = NewSpin(gbKix, "seKixDistance", 10, 108, 56, 72);

  // The personal group is 368 wide, so it stops before the KIX group at x 376. HideKixGroup later
  // widens it.
  gbPersonal = NewGroup(page, "gbPersonal", 4, 334, 368, 64);
  cbPersonalAvailable = NewControl<QCheckBox>(gbPersonal, "cbPersonalAvailable",
                                              10, 20, 350, 20);
  cbPersonalSave =
      NewControl<QCheckBox>(gbPersonal, "cbPersonalSave", 10, 40, 350, 20);
}

// The groups stack with 4 px gaps: 4 + 72 = 76, then 80; 80 + 182 = 262, then 266; 266 + 50 = 316,
// then 320; and the last group ends at 394.
void TForm1::CreateSettings2Page() {
  QWidget* page = tsSettings2;

  gbMoreSettings = NewGroup(page, "gbMoreSettings", 4, 4, kFullWidth, 72);
  cbPlaceDepartment = NewControl<QCheckBox>(gbMoreSettings, "cbPlaceDepartment",
                                            10, 22, 476, 20);
  cbDepartmentPrefix = NewControl<QCheckBox>(
      gbMoreSettings, "cbDepartmentPrefix", 10, 44, 476, 20);

  gbContact = NewGroup(page, "gbContact", 4, 80, kFullWidth, 182);
  // These point to the member pointers, so one loop can assign all seven members. The order must
  // match kContactNames.
  QCheckBox** contactBoxes[] = {
      &cbPlaceAttention,     &cbPlaceGender, &cbKeepGenderSpelling,
      &cbGenderLowercase,    &cbGenderWhenInformal, &cbPlaceTitles,
      &cbFirstNameForInitials};
  static const char* const kContactNames[] = {
      "cbPlaceAttention",     "cbPlaceGender", "cbKeepGenderSpelling",
      "cbGenderLowercase",    "cbGenderWhenInformal", "cbPlaceTitles",
      "cbFirstNameForInitials"};
  // Rows are 22 px apart from y 22. The last one (i = 6) starts at 154 and ends at 174, inside the
  // 182-high group.
  for (int i = 0; i < 7; ++i) {
    *contactBoxes[i] = NewControl<QCheckBox>(gbContact, kContactNames[i], 10,
                                             22 + i * 22, 476, 20);
  }

  gbMiscellaneous = NewGroup(page, "gbMiscellaneous", 4, 266, kFullWidth, 50);
  cbAlwaysPlaceCountry = NewControl<QCheckBox>(
      gbMiscellaneous, "cbAlwaysPlaceCountry", 10, 22, 476, 20);

  gbSender = NewGroup(page, "gbSender", 4, 320, kFullWidth, 74);
  lblSenderLine = NewControl<QLabel>(gbSender, "lblSenderLine", 10, 20, 476, 20);
  edtSenderLine = NewControl<QLineEdit>(gbSender, "edtSenderLine", 10, 42, 476, 24);
  lblSenderLine->setBuddy(edtSenderLine);
}

void TForm1::CreateCountriesPage() {
  QWidget* page = tsCountries;

  // Two columns, no fixed column, whole-row selection of one row.
  sgCountries = NewControl<QTableWidget>(page, "sgCountries", 4, 4, 414, 124);
  // There are exactly two columns: the code in column 0 and the name in column 1.
  sgCountries->setColumnCount(2);
  sgCountries->verticalHeader()->hide();
  // With the header hidden, each row is 20 px high.
  sgCountries->verticalHeader()->setDefaultSectionSize(20);
  sgCountries->horizontalHeader()->setHighlightSections(false);
  // The columns are fixed at 96 + 316 = 412, two pixels short of the grid's 414.
  sgCountries->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  sgCountries->setColumnWidth(0, 96);
  sgCountries->setColumnWidth(1, 316);
  sgCountries->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgCountries->setSelectionMode(QAbstractItemView::SingleSelection);
  // No cell can be edited in place; countries change only through New, Edit and double-click.
  sgCountries->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid instead of moving between its cells.
  sgCountries->setTabKeyNavigation(false);
  sgCountries->setWordWrap(false);
  // The two columns fill the grid; a long name is cut at the edge rather
  // than pushing a scroll bar over the last row.
  sgCountries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With more countries than rows the vertical scroll bar narrows the grid;
  // selecting a name cell must not then scroll the code column out of view.
  QScrollBar* sideways = sgCountries->horizontalScrollBar();
  // Any sideways scroll is undone at once. Setting 0 emits valueChanged(0) once more, which the
  // value != 0 test ignores, so this cannot loop.
  connect(sideways, &QScrollBar::valueChanged, sideways, [sideways](int value) {
    if (value != 0) sideways->setValue(0);
  });
  // Only a move to another row reloads the country's fields. Moving between the code and name
  // cells of the same row does not reload them.
  connect(sgCountries, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previousRow, int) {
            if (row != previousRow) LoadCountryDetails();
          });
  // Only the row is passed on, so a double-click on either column does the same thing.
  connect(sgCountries, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { sgCountriesDblClick(row); });

  // The three buttons form a column right of the grid, 30 px apart.
  btnNew = NewControl<QPushButton>(page, "btnNew", 422, 4, 78, 26);
  btnEdit = NewControl<QPushButton>(page, "btnEdit", 422, 34, 78, 26);
  btnDelete = NewControl<QPushButton>(page, "btnDelete", 422, 64, 78, 26);
  connect(btnNew, &QPushButton::clicked, this, &TForm1::btnNewClick);
  connect(btnEdit, &QPushButton::clicked, this, &TForm1::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TForm1::btnDeleteClick);

  // Position and miscellaneous sit side by side below the grid, which ends at 128. Position runs
  // from x 4 to 256, and miscellaneous starts at 260.
  gbPosition = NewGroup(page, "gbPosition", 4, 134, 252, 84);
  lblHouseNumberPosition = NewControl<QLabel>(
      gbPosition, "lblHouseNumberPosition", 10, 22, 88, 24);
  cbxHouseNumberPosition = NewControl<QComboBox>(
      gbPosition, "cbxHouseNumberPosition", 100, 22, 142, 24);
  lblPostcodePosition =
      NewControl<QLabel>(gbPosition, "lblPostcodePosition", 10, 52, 88, 24);
  cbxPostcodePosition = NewControl<QComboBox>(gbPosition, "cbxPostcodePosition",
                                              100, 52, 142, 24);
  lblHouseNumberPosition->setBuddy(cbxHouseNumberPosition);
  lblPostcodePosition->setBuddy(cbxPostcodePosition);

  gbCountryMisc = NewGroup(page, "gbCountryMisc", 260, 134, 240, 84);
  lblDepartmentText =
      NewControl<QLabel>(gbCountryMisc, "lblDepartmentText", 10, 22, 84, 24);
  edtDepartmentText = NewControl<QLineEdit>(gbCountryMisc, "edtDepartmentText",
                                            96, 22, 134, 24);
  lblAttentionText =
      NewControl<QLabel>(gbCountryMisc, "lblAttentionText", 10, 52, 84, 24);
  edtAttentionText = NewControl<QLineEdit>(gbCountryMisc, "edtAttentionText",
                                           96, 52, 134, 24);
  lblDepartmentText->setBuddy(edtDepartmentText);
  lblAttentionText->setBuddy(edtAttentionText);

  // Same order as lblSpaces and seSpaces: street, house number, addition, postcode, city.
  static const char* const kSpacesLabelNames[] = {
      "lblSpacesStreet", "lblSpacesHouseNumber", "lblSpacesAddition",
      "lblSpacesPostcode", "lblSpacesCity"};
  static const char* const kSpacesNames[] = {
      "seSpacesStreet", "seSpacesHouseNumber", "seSpacesAddition",
      "seSpacesPostcode", "seSpacesCity"};
  gbSpaces = NewGroup(page, "gbSpaces", 4, 222, kFullWidth, 66);
  for (int i = 0; i < 5; ++i) {
    // Five columns 96 px apart from x 10. The last one is at 394, and its 92-wide label ends at
    // 486, inside the 496-wide group.
    const int x = 10 + i * 96;
    lblSpaces[i] =
        NewControl<QLabel>(gbSpaces, kSpacesLabelNames[i], x, 18, 92, 20);
    // Each spin box allows 0 to 99 spaces and stands under its label.
    seSpaces[i] = NewSpin(gbSpaces, kSpacesNames[i], x, 38, 56, 99);
    lblSpaces[i]->setBuddy(seSpaces[i]);
  }

  gbGreetings = NewGroup(page, "gbGreetings", 4, 292, kFullWidth, 106);
  // Same pointer-to-member-pointer scheme as the contact boxes, so one loop fills the three label
  // and list members.
  QLabel** titleLabels[] = {&lblMale, &lblFemale, &lblUnknown};
  QComboBox** titleLists[] = {&cbxMale, &cbxFemale, &cbxUnknown};
  static const char* const kTitleLabelNames[] = {"lblMale", "lblFemale",
                                                 "lblUnknown"};
  static const char* const kTitleListNames[] = {"cbxMale", "cbxFemale",
                                                "cbxUnknown"};
  for (int i = 0; i < 3; ++i) {
    // The columns start at x 10, 170 and 330; the last 154-wide list ends at 484.
    const int x = 10 + i * 160;
    *titleLabels[i] =
        NewControl<QLabel>(gbGreetings, kTitleLabelNames[i], x, 18, 154, 20);
    *titleLists[i] =
        NewControl<QComboBox>(gbGreetings, kTitleListNames[i], x, 38, 154, 24);
    (*titleLabels[i])->setBuddy(*titleLists[i]);
  }
  // Placed below the lists (38 + 24 = 62), at the group's right edge: 326 + 160 = 486.
  btnEditGreetings = NewControl<QPushButton>(gbGreetings, "btnEditGreetings",
                                             326, 70, 160, 26);
  connect(btnEditGreetings, &QPushButton::clicked, this,
          &TForm1::btnEditGreetingsClick);
}

// Every caption but the window title and the database group title comes from ToolText in
// language_. This must run after CreateControls, because it also writes to sgFormats and the
// format buttons.
void TForm1::SetCaptions() {
  const int lang = language_;
  auto text = [lang](int number) { return configtool::ToolText(number, lang); };

  setWindowTitle(configtool::kProductName);
  PageControl1->setTabText(0, text(1003));
  PageControl1->setTabText(1, text(1004));
  PageControl1->setTabText(2, text(1005));
  btnSave->setText(text(1073));
  btnClose->setText(text(1074));

  // A literal title, so it stays the same in every language.
  gbDatabase->setTitle(" Database ");
  lblPath->setText(text(1025));
  gbStandard->setTitle(text(1027));
  lblCountry->setText(text(1012));
  lblWritingStyle->setText(text(1028));
  rbFormal->setText(text(1029));
  rbInformal->setText(text(1030));

  // Organization, department, contact, street, postcode, city, country.
  const int elements[] = {1032, 1023, 1001, 1033, 1034, 1035, 1012};
  gbCapitals->setTitle(text(1031));
  gbEmptyLines->setTitle(text(1036));
  // One text number serves both the capitals box and the empty-lines label of the same element.
  for (int i = 0; i < 7; ++i) {
    cbCaps[i]->setText(text(elements[i]));
    lblSpacing[i]->setText(text(elements[i]));
  }
  gbPersonal->setTitle(text(1080));
  cbPersonalAvailable->setText(text(1081));
  cbPersonalSave->setText(text(1082));
  gbKix->setTitle(text(1083));
  cbUseKix->setText(text(1084));
  lblKixDistance1->setText(text(1085));
  lblKixDistance2->setText(text(1086));

  gbMoreSettings->setTitle(text(1037));
  cbPlaceDepartment->setText(text(1038));
  cbDepartmentPrefix->setText(text(1039));
  gbContact->setTitle(text(1087));
  cbPlaceAttention->setText(text(1040));
  cbPlaceGender->setText(text(1041));
  cbKeepGenderSpelling->setText(text(1079));
  cbGenderLowercase->setText(text(1042));
  cbGenderWhenInformal->setText(text(1043));
  cbPlaceTitles->setText(text(1044));
  cbFirstNameForInitials->setText(text(1045));
  gbMiscellaneous->setTitle(text(1062));
  cbAlwaysPlaceCountry->setText(text(1046));
  gbSender->setTitle(text(1601));
  lblSenderLine->setText(text(1602));

  btnNew->setText(text(1049));
  btnEdit->setText(text(1050));
  btnDelete->setText(text(1051));
  gbPosition->setTitle(text(1052));
  lblHouseNumberPosition->setText(text(1053));
  // The postcode label reuses the text number of the postcode element in the capitals and
  // empty-lines lists.
  lblPostcodePosition->setText(text(1034));
  // Street, house number, addition, postcode, city.
  const int spaces[] = {1033, 1053, 1061, 1034, 1035};
  gbSpaces->setTitle(text(1060));
  for (int i = 0; i < 5; ++i) lblSpaces[i]->setText(text(spaces[i]));
  gbCountryMisc->setTitle(text(1062));
  lblDepartmentText->setText(text(1023));
  lblAttentionText->setText(text(1063));
  gbGreetings->setTitle(text(1088));
  lblMale->setText(text(1020));
  lblFemale->setText(text(1021));
  lblUnknown->setText(text(1022));
  btnEditGreetings->setText(text(1089));
  btnAddAllCountries->setText(text(1500));

  // The fourth tab and the four column headers of the formats list are set here, after the page is
  // built by CreateFormatsPage.
  PageControl1->setTabText(3, text(1600));
  sgFormats->setHorizontalHeaderLabels({text(1603), text(1604), text(1605), text(1606)});
  btnNewSheet->setText(text(1611));
  btnNewEnvelope->setText(text(1612));
  btnEditFormat->setText(text(1613));
  btnDeleteFormat->setText(text(1614));

  // Run last, so the position lists are always refilled in the current language.
  FillPositionLists();
}

// Two house-number choices and four postcode choices in a fixed order; an item's index is its
// place in that order.
void TForm1::FillPositionLists() {
  // clear() first means a second call does not add the items twice, and it leaves the list with no
  // current item until one is selected.
  cbxHouseNumberPosition->clear();
  for (int number : {1054, 1055}) {
    cbxHouseNumberPosition->addItem(configtool::ToolText(number, language_));
  }
  cbxPostcodePosition->clear();
  for (int number : {1056, 1057, 1058, 1059}) {
    cbxPostcodePosition->addItem(configtool::ToolText(number, language_));
  }
}

// The KIX controls remain in place after hiding, so their values can still be loaded and saved.
void TForm1::HideKixGroup() {
  gbKix->hide();
  // Keeps x, y and height and widens the personal group from 368 to kFullWidth, filling the space
  // the hidden KIX group leaves.
  gbPersonal->setGeometry(gbPersonal->x(), gbPersonal->y(), kFullWidth,
                          gbPersonal->height());
}
