// The controls of the address-book window and their captions. The client
// area is fixed at 794 by 531; within it Qt layouts place the toolbar, the
// letter strip with the house under it, the two pages of lists and the
// preview row.

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "browser/grid/db_grid.h"
#include "browser/main_form.h"
#include "browser/pictures/pictures.h"

namespace browser {

namespace {

// CreateControls passes this size to setFixedSize, so the layouts below must fit all their
// contents inside it.
constexpr int kClientWidth = 794;
constexpr int kClientHeight = 531;
// The 28 rows are one for text 1017 at the top, 26 letters and one for digits, as FillLetterStrip
// fills them.
constexpr int kLetterRows = 28;
// With rows of 15 pixels, the strip is 28 × 15 + 2 = 422 pixels high; the extra 2 pixels cover the
// frame.
constexpr int kLetterRowHeight = 15;
// The single column gets 32 pixels, two less than the strip, which leaves room for the frame.
constexpr int kLetterStripWidth = 34;
constexpr int kHouseSize = 32;
constexpr int kBookListWidth = 176;
constexpr int kSortWidth = 210;
constexpr int kSearchWidth = 210;

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QToolButton* NewToolButton(QWidget* parent, const char* name, QIcon icon) {
  auto* button = Named(new QToolButton(parent), name);
  button->setIcon(icon);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  // MenuButtonPopup splits the button: the arrow opens the attached menu, and the main part emits
  // clicked, which the page-switching handlers use.
  button->setPopupMode(QToolButton::MenuButtonPopup);
  button->setMouseTracking(true);
  return button;
}

// A sort choice and a search box side by side, with the Info button at the
// right end.
QHBoxLayout* ListFooter(QComboBox* sort, QLineEdit* search,
                        QPushButton* info) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(sort);
  row->addWidget(search);
  // The stretch pushes the Info button to the right edge while the sort choice and search box stay
  // at the left.
  row->addStretch(1);
  row->addWidget(info);
  return row;
}

}  // namespace

void TfrmMainForm::CreateControls() {
  setObjectName("frmMainForm");
  // The window cannot be resized; every layout works inside this fixed size.
  setFixedSize(kClientWidth, kClientHeight);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 2, 4, 4);
  root->setSpacing(4);
  root->addWidget(CreateToolbar());
  // A line under the toolbar, shown only over a database that cannot be
  // written (ShowReadOnlyNotice); the lists give it the room.
  readOnlyNotice_ = Named(new QLabel(this), "readOnlyNotice");
  readOnlyNotice_->setWordWrap(true);
  readOnlyNotice_->setFrameShape(QFrame::StyledPanel);
  readOnlyNotice_->setContentsMargins(4, 2, 4, 2);
  // The notice starts hidden and takes layout room only once it is shown.
  readOnlyNotice_->setVisible(false);
  root->addWidget(readOnlyNotice_);

  auto* body = new QHBoxLayout;
  body->setSpacing(4);
  body->addWidget(CreateLetterColumn());
  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  RzPageControl1 = Named(new QStackedWidget(this), "RzPageControl1");
  RzPageControl1->addWidget(CreateOrganizationsPage());
  RzPageControl1->addWidget(CreatePrivatePersonsPage());
  // Stretch factor 1 gives the page stack all the height that the fixed-height preview area
  // leaves.
  right->addWidget(RzPageControl1, 1);
  right->addWidget(CreatePreviewArea());
  body->addLayout(right, 1);
  root->addLayout(body, 1);

  // The menus are built last because CreateMenus attaches them to the tool buttons and sets the
  // grids' context-menu policy, so those widgets must already exist.
  CreateMenus();
}

QWidget* TfrmMainForm::CreateToolbar() {
  RzToolbar1 = Named(new QWidget(this), "RzToolbar1");
  auto* row = new QHBoxLayout(RzToolbar1);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  cbxAddressbooks = Named(new QComboBox(RzToolbar1), "cbxAddressbooks");
  cbxAddressbooks->setFixedWidth(kBookListWidth);
  row->addWidget(cbxAddressbooks);
  row->addSpacing(10);
  btnAddressbooks =
      NewToolButton(RzToolbar1, "btnAddressbooks", AddressBookIcon());
  btnOrganizations =
      NewToolButton(RzToolbar1, "btnOrganizations", OrganizationIcon());
  btnContacts = NewToolButton(RzToolbar1, "btnContacts", ContactIcon());
  btnPrivatepersons =
      NewToolButton(RzToolbar1, "btnPrivatepersons", PrivatePersonIcon());
  for (QToolButton* button : {btnAddressbooks, btnOrganizations, btnContacts,
                              btnPrivatepersons}) {
    row->addWidget(button);
  }
  btnHelp = Named(new QToolButton(RzToolbar1), "btnHelp");
  btnHelp->setVisible(false);  // designed invisible; it has no function
  row->addWidget(btnHelp);
  btnInfo = Named(new QToolButton(RzToolbar1), "btnInfo");
  btnInfo->setIcon(InfoIcon());
  btnInfo->setText("Info");
  btnInfo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btnInfo->setAutoRaise(true);
  row->addWidget(btnInfo);
  return RzToolbar1;
}

QWidget* TfrmMainForm::CreateLetterColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  // One column of 28 rows. Headers and scroll bars are off, so the strip shows only its cells at
  // their fixed row height.
  RzStringGrid1 = Named(new QTableWidget(kLetterRows, 1, column), "RzStringGrid1");
  RzStringGrid1->horizontalHeader()->setVisible(false);
  RzStringGrid1->verticalHeader()->setVisible(false);
  RzStringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RzStringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RzStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  RzStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  RzStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RzStringGrid1->setTabKeyNavigation(false);
  RzStringGrid1->setShowGrid(true);
  QFont small = RzStringGrid1->font();
  small.setPointSize(8);
  RzStringGrid1->setFont(small);
  // The minimum section size is lowered as well, so the style's minimum cannot hold rows above 15
  // pixels.
  RzStringGrid1->verticalHeader()->setMinimumSectionSize(kLetterRowHeight);
  RzStringGrid1->verticalHeader()->setDefaultSectionSize(kLetterRowHeight);
  RzStringGrid1->setColumnWidth(0, kLetterStripWidth - 2);
  RzStringGrid1->setFixedSize(kLetterStripWidth,
                              kLetterRows * kLetterRowHeight + 2);
  QPalette colours = RzStringGrid1->palette();
  // The active highlight colours are copied into the inactive group, so the chosen letter stays
  // marked after focus moves to another control.
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role,
                     colours.color(QPalette::Active, role));
  }
  RzStringGrid1->setPalette(colours);
  layout->addWidget(RzStringGrid1);
  // The stretch keeps the strip at the top and the house picture at the bottom of the column.
  layout->addStretch(1);

  Image1 = Named(new QLabel(column), "Image1");
  Image1->setPixmap(HousePixmap(kHouseSize));
  Image1->setFixedSize(kLetterStripWidth, kHouseSize + 2);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setCursor(Qt::PointingHandCursor);
  layout->addWidget(Image1);
  return column;
}

QWidget* TfrmMainForm::CreateOrganizationsPage() {
  // No parent is given here; adding the page to RzPageControl1 in CreateControls re-parents it to
  // the stacked widget.
  TabSheet1 = Named(new QWidget, "TabSheet1");
  auto* layout = new QVBoxLayout(TabSheet1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  dbAdvSGOrganizations = Named(new TvrRzDBGrid(TabSheet1), "dbAdvSGOrganizations");
  RzComboBox1 = Named(new QComboBox(TabSheet1), "RzComboBox1");
  RzButtonEdit1 = Named(new QLineEdit(TabSheet1), "RzButtonEdit1");
  bbtnInfoOrganisatie = Named(new QPushButton(TabSheet1), "bbtnInfoOrganisatie");
  dbAdvSGContacts = Named(new TvrRzDBGrid(TabSheet1), "dbAdvSGContacts");
  RzComboBox2 = Named(new QComboBox(TabSheet1), "RzComboBox2");
  RzButtonEdit2 = Named(new QLineEdit(TabSheet1), "RzButtonEdit2");
  bbtnInfoContactpersoon =
      Named(new QPushButton(TabSheet1), "bbtnInfoContactpersoon");
  // Stretch factors 4 and 3 split the page height between the organizations and contacts grids;
  // for example, 70 spare pixels go 40 and 30.
  layout->addWidget(dbAdvSGOrganizations, 4);
  layout->addLayout(ListFooter(RzComboBox1, RzButtonEdit1, bbtnInfoOrganisatie));
  layout->addSpacing(3);
  layout->addWidget(dbAdvSGContacts, 3);
  layout->addLayout(
      ListFooter(RzComboBox2, RzButtonEdit2, bbtnInfoContactpersoon));
  return TabSheet1;
}

QWidget* TfrmMainForm::CreatePrivatePersonsPage() {
  TabSheet2 = Named(new QWidget, "TabSheet2");
  auto* layout = new QVBoxLayout(TabSheet2);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  dbAdvSGPrivatepersons =
      Named(new TvrRzDBGrid(TabSheet2), "dbAdvSGPrivatepersons");
  RzComboBox3 = Named(new QComboBox(TabSheet2), "RzComboBox3");
  RzButtonEdit3 = Named(new QLineEdit(TabSheet2), "RzButtonEdit3");
  bbtnInfoPrivePersoon =
      Named(new QPushButton(TabSheet2), "bbtnInfoPrivePersoon");
  layout->addWidget(dbAdvSGPrivatepersons, 1);
  layout->addLayout(ListFooter(RzComboBox3, RzButtonEdit3, bbtnInfoPrivePersoon));
  return TabSheet2;
}

QWidget* TfrmMainForm::CreatePreviewArea() {
  auto* area = new QWidget(this);
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);

  RzMemo1 = Named(new QPlainTextEdit(area), "RzMemo1");
  QFont verdana("Verdana");
  verdana.setPointSize(8);
  RzMemo1->setFont(verdana);
  RzMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RzMemo1->setContextMenuPolicy(Qt::CustomContextMenu);
  row->addWidget(RzMemo1, 1);

  // Builds a titled group box with a QButtonGroup whose radio ids run from 0 to items-1; these are
  // the ids the idClicked handlers store. Object names follow name + "Item" + index, for example
  // "RzRadioGroup1Item0".
  auto group = [area](const char* name, QButtonGroup*& buttons, int items) {
    auto* box = Named(new QGroupBox(area), name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    buttons = new QButtonGroup(box);
    for (int i = 0; i < items; ++i) {
      auto* radio = new QRadioButton(box);
      radio->setObjectName(QString("%1Item%2").arg(name).arg(i));
      buttons->addButton(radio, i);
      layout->addWidget(radio);
    }
    return box;
  };
  // Five address options, then two buttons each for contact placement and writing style; the two
  // smaller groups are stacked in one column.
  RzRadioGroup1 = group("RzRadioGroup1", AddressOptions, 5);
  RzRadioGroup2 = group("RzRadioGroup2", ContactPlacement, 2);
  RzRadioGroup3 = group("RzRadioGroup3", WritingStyle, 2);
  row->addWidget(RzRadioGroup1);
  auto* small = new QVBoxLayout;
  small->setSpacing(2);
  small->addWidget(RzRadioGroup2);
  small->addWidget(RzRadioGroup3);
  row->addLayout(small);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(4);
  btnSelect = Named(new QPushButton(area), "btnSelect");
  btnClose = Named(new QPushButton(area), "btnClose");
  btnExtraInstellingen = Named(new QPushButton(area), "btnExtraInstellingen");
  for (QPushButton* button : {btnSelect, btnClose, btnExtraInstellingen}) {
    button->setFixedWidth(96);
    // With auto-default off, focusing one of these buttons does not take Enter away from the
    // default button.
    button->setAutoDefault(false);
  }
  // Enter anywhere but in a search box is Select, as in every picker.
  btnSelect->setDefault(true);
  // The extra 40-pixel height leaves room for the two-line caption that SetCaptions gives this
  // button.
  btnExtraInstellingen->setFixedHeight(40);
  buttons->addWidget(btnSelect);
  btnEnvelope = Named(new QPushButton(area), "btnEnvelope");
  btnEnvelope->setFixedWidth(96);
  btnEnvelope->setAutoDefault(false);
  buttons->addWidget(btnEnvelope);
  buttons->addWidget(btnClose);
  buttons->addStretch(1);
  buttons->addWidget(btnExtraInstellingen);
  row->addLayout(buttons);
  // The preview row has a fixed height of 136 pixels; the page stack above takes all the remaining
  // height.
  area->setFixedHeight(136);
  return area;
}

void TfrmMainForm::CreateMenus() {
  // Menus are parented to the form. Items are added with empty text, which SetCaptions fills in
  // later.
  auto menu = [this](const char* name) { return Named(new QMenu(this), name); };
  auto item = [](QMenu* menu, const char* name) {
    auto* action = menu->addAction(QString());
    action->setObjectName(name);
    return action;
  };
  pmAddressbooks = menu("pmAddressbooks");
  ToevoegenAdresboek1 = item(pmAddressbooks, "ToevoegenAdresboek");
  EditAddressbook1 = item(pmAddressbooks, "EditAddressbook");
  DeleteAddressbook1 = item(pmAddressbooks, "DeleteAddressbook");
  // Called right after the three address-book items, before any other menu has been created.
  CreateExchangeMenuItems();
  pmOrganizations = menu("pmOrganizations");
  AddOrganization1 = item(pmOrganizations, "AddOrganization");
  EditOrganization1 = item(pmOrganizations, "EditOrganization");
  DeleteOrganization1 = item(pmOrganizations, "DeleteOrganization");
  pmContacts = menu("pmContacts");
  AddContact1 = item(pmContacts, "AddContact");
  EditContact1 = item(pmContacts, "EditContact");
  DeleteContact1 = item(pmContacts, "DeleteContact");
  pmContacts->addSeparator();
  Standaardcontactpersoon1 = item(pmContacts, "Standaardcontactpersoon1");
  // Checkable so that pmContactsPopup can show the current default state with setChecked.
  Standaardcontactpersoon1->setCheckable(true);
  pmPrivatepersons = menu("pmPrivatepersons");
  AddPrivateperson1 = item(pmPrivatepersons, "AddPrivateperson");
  EditPrivateperson1 = item(pmPrivatepersons, "EditPrivateperson");
  DeletePrivateperson1 = item(pmPrivatepersons, "DeletePrivateperson");
  CreatePrintCommands();
  PopupMenu1 = menu("PopupMenu1");
  Vernieuwen1 = item(PopupMenu1, "Vernieuwen1");

  btnAddressbooks->setMenu(pmAddressbooks);
  btnOrganizations->setMenu(pmOrganizations);
  btnContacts->setMenu(pmContacts);
  btnPrivatepersons->setMenu(pmPrivatepersons);
  for (TvrRzDBGrid* grid :
       {dbAdvSGOrganizations, dbAdvSGContacts, dbAdvSGPrivatepersons}) {
    // CustomContextMenu makes the grids emit customContextMenuRequested, which ConnectHandlers
    // turns into the list menus.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
  }
}

void TfrmMainForm::SetupGrid() {
  // Widths are in pixels and add up to 713 for organizations, 712 for contacts and 713 for private
  // persons.
  dbAdvSGOrganizations->SetColumnWidths({245, 230, 90, 148});
  dbAdvSGContacts->SetColumnWidths({220, 90, 80, 120, 202});
  dbAdvSGPrivatepersons->SetColumnWidths({320, 110, 110, 173});
}

void TfrmMainForm::FillLetterStrip() {
  auto cell = [this](int row, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    RzStringGrid1->setItem(row, 0, item);
  };
  // Row 0 gets text 1017, rows 1 to 26 get 'A' + 0 through 'A' + 25 (A to Z), and row 27 gets
  // "0..9". SetLetterRow(0) then selects the top row.
  cell(0, QText(1017));
  for (int letter = 0; letter < 26; ++letter) {
    cell(letter + 1, QString(QChar('A' + letter)));
  }
  cell(27, "0..9");
  SetLetterRow(0);
}

void TfrmMainForm::SetCaptions() {
  setWindowTitle("Velorin");
  btnAddressbooks->setText(QText(1001));
  btnOrganizations->setText(QText(1005));
  btnContacts->setText(QText(1009));
  btnPrivatepersons->setText(QText(1013));
  ToevoegenAdresboek1->setText(QText(1002));
  EditAddressbook1->setText(QText(1003));
  DeleteAddressbook1->setText(QText(1004));
  AddOrganization1->setText(QText(1006));
  EditOrganization1->setText(QText(1007));
  DeleteOrganization1->setText(QText(1008));
  AddContact1->setText(QText(1010));
  EditContact1->setText(QText(1011));
  DeleteContact1->setText(QText(1012));
  Standaardcontactpersoon1->setText(QText(1107));
  AddPrivateperson1->setText(QText(1014));
  EditPrivateperson1->setText(QText(1015));
  DeletePrivateperson1->setText(QText(1016));
  Vernieuwen1->setText("Vernieuwen");  // the same in both languages
  btnSelect->setText(QText(1018));
  btnClose->setText(QText(1019));
  // CR LF pairs in the text are reduced to LF, so Qt breaks the caption over lines on the
  // 40-pixel-high button.
  btnExtraInstellingen->setText(QText(1073).replace("\r\n", "\n"));
  for (QPushButton* info :
       {bbtnInfoOrganisatie, bbtnInfoContactpersoon, bbtnInfoPrivePersoon}) {
    info->setAutoDefault(false);  // Enter belongs to Select
    info->setText("Info");
    info->setIcon(InfoIcon());
  }
  RzRadioGroup1->setTitle(QText(1100));
  // Texts 1095 to 1099 go to buttons 0 to 4 in order.
  for (int i = 0; i < 5; ++i) AddressOptions->button(i)->setText(QText(1095 + i));
  RzRadioGroup2->setTitle(QText(1101));
  ContactPlacement->button(0)->setText(QText(1102));
  ContactPlacement->button(1)->setText(QText(1103));
  RzRadioGroup3->setTitle(QText(1104));
  WritingStyle->button(0)->setText(QText(1105));
  WritingStyle->button(1)->setText(QText(1106));
}

void TfrmMainForm::FillSortChoices() {
  // The organization sort list gets four entries, the contact list five (1117 to 1121), and the
  // private-person list four, sharing 1117 to 1120 with contacts.
  for (int number : {1112, 1113, 1114, 1115}) RzComboBox1->addItem(QText(number));
  for (int number : {1117, 1118, 1119, 1120, 1121}) {
    RzComboBox2->addItem(QText(number));
  }
  for (int number : {1117, 1118, 1119, 1120}) RzComboBox3->addItem(QText(number));
  for (QComboBox* sort : {RzComboBox1, RzComboBox2, RzComboBox3}) {
    // Each sort list starts on its first entry.
    sort->setCurrentIndex(0);
    sort->setEditable(false);  // pick-only
    sort->setFixedWidth(kSortWidth);
  }
  for (QLineEdit* search : {RzButtonEdit1, RzButtonEdit2, RzButtonEdit3}) {
    // Each search box starts with text 1116 as its actual content, not as placeholder text.
    search->setText(QText(1116));
    search->setFixedWidth(kSearchWidth);
  }
}

}  // namespace browser
