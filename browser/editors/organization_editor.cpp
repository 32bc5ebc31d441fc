/*
 * A dialog for adding or changing an organization record in TzDbf2. It binds the name, phone, fax,
 * e-mail, website, remarks and the three address pages to o_ fields by name. The country code and
 * name come from the picker and are written by hand in PutOtherFields. The address layout follows
 * the default country's house-number and postcode positions whatever country the record has.
 * Saving also fills o_grid_s, o_grid_pc and o_grid_pl from the first address with a street, and an
 * accepted dialog returns the upper-cased first name line.
 */
#include "browser/editors/organization_editor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "browser/editors/country_picker.h"
#include "browser/editors/record_store.h"
#include "engine/component/tz_dbf.h"
#include "platform/dialog_service.h"

namespace browser {

namespace {

constexpr QSize kClientSize(515, 412);
// The address fields within a page.
constexpr AddressGeometry kPageAddress{149, 8, 36, 221, 293, 390};
constexpr int kLeft = 149;
constexpr int kFullWidth = 344;
constexpr int kHalfWidth = 169;
constexpr int kRowHeight = 22;
// The width of the street list column, counted in QString units.
constexpr std::size_t kListStreetLength = 60;

// These two arrays are indexed by page: 0 physical, 1 mailing, 2 billing. Page 1 uses the prefix
// "o_ma_", so its street is bound to "o_ma_s".
constexpr int kPageTexts[3] = {1031, 1043, 1044};
constexpr const char* kPrefixes[3] = {"o_pa_", "o_ma_", "o_ba_"};

QLabel* Label(QWidget* parent, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(8, top, kLeft - 12, kRowHeight);
  return label;
}

std::string Field(const char* prefix, const char* part) {
  return std::string(prefix) + part;
}

}  // namespace

TfrmOrganization::TfrmOrganization(const WindowContext& context, EditorMode mode,
                                   int startPage, QWidget* parent)
    : TRecordEditor(context, context.Data().TzDbf2, mode, kClientSize, parent) {
  setObjectName("TfrmOrganization");
  FormCreate(startPage);
}

QWidget* TfrmOrganization::CreateAddressPage(int page, const char* prefix) {
  auto* sheet = new QWidget;
  // Addresses[page] is filled before the Bind calls. The page widget owns the fields, which is why
  // it goes to addTab afterwards.
  AddressRow& row = Addresses[page];
  row = AddressRow::Create(sheet, kPageAddress);
  Bind(row.street, Field(prefix, "s").c_str());
  Bind(row.number, Field(prefix, "n").c_str());
  Bind(row.addition, Field(prefix, "a").c_str());
  Bind(row.postcode, Field(prefix, "pc").c_str());
  Bind(row.place, Field(prefix, "pl").c_str());
  return sheet;
}

void TfrmOrganization::FormCreate(int startPage) {
  RzGroupBox1 = new QGroupBox(this);
  RzGroupBox1->setGeometry(8, 4, 499, 48);
  RzLabel3 = new QLabel(context_.Text(1036), RzGroupBox1);
  RzLabel3->setGeometry(8, 16, 60, kRowHeight);
  RzEdit14 = new QLineEdit(RzGroupBox1);
  RzEdit14->setObjectName("RzEdit14");
  RzEdit14->setGeometry(kLeft - 8, 16, 56, kRowHeight);
  // Code and name are display-only and change through RzButton4 alone. They are written to o_c in
  // PutOtherFields, not through a binding.
  RzEdit14->setEnabled(false);
  RzEdit8 = new QLineEdit(RzGroupBox1);
  RzEdit8->setObjectName("RzEdit8");
  RzEdit8->setGeometry(kLeft + 54, 16, 238, kRowHeight);
  RzEdit8->setEnabled(false);
  RzButton4 = new QPushButton("...", RzGroupBox1);
  RzButton4->setObjectName("RzButton4");
  RzButton4->setGeometry(kLeft + 298, 15, 38, kRowHeight + 2);
  RzButton4->setAutoDefault(false);
  connect(RzButton4, &QPushButton::clicked, this, &TfrmOrganization::RzButton4Click);

  RzLabel1 = Label(this, context_.Text(1029), 60);
  RzEdit1 = FieldEdit(this, "o_name_1", {kLeft, 60, kFullWidth, kRowHeight});
  RzEdit2 = FieldEdit(this, "o_name_2", {kLeft, 86, kFullWidth, kRowHeight});
  RzLabel1->setBuddy(RzEdit1);

  RzPageControl1 = new QTabWidget(this);
  RzPageControl1->setObjectName("RzPageControl1");
  RzPageControl1->setGeometry(4, 114, 507, 122);
  for (int page = 0; page < 3; ++page) {
    RzPageControl1->addTab(CreateAddressPage(page, kPrefixes[page]),
                           context_.Text(kPageTexts[page]));
  }
  // The copy button sits on the physical page, the only source it copies from.
  RzButton3 = new QPushButton(context_.Text(1065), RzPageControl1->widget(0));
  RzButton3->setObjectName("RzButton3");
  RzButton3->setGeometry(8, 62, 485, 24);
  RzButton3->setAutoDefault(false);
  connect(RzButton3, &QPushButton::clicked, this, &TfrmOrganization::RzButton3Click);

  Label(this, context_.Text(1047), 242);
  RzEdit21 = FieldEdit(this, "o_tel_1", {kLeft, 242, kHalfWidth, kRowHeight});
  RzEdit22 = FieldEdit(this, "o_tel_2", {kLeft + 175, 242, kHalfWidth, kRowHeight});
  Label(this, context_.Text(1048), 268);
  RzEdit23 = FieldEdit(this, "o_fax_1", {kLeft, 268, kHalfWidth, kRowHeight});
  RzEdit24 = FieldEdit(this, "o_fax_2", {kLeft + 175, 268, kHalfWidth, kRowHeight});
  Label(this, context_.Text(1049), 294);
  RzEdit25 = FieldEdit(this, "o_email", {kLeft, 294, kFullWidth, kRowHeight});
  Label(this, context_.Text(1050), 320);
  RzEdit26 = FieldEdit(this, "o_http", {kLeft, 320, kFullWidth, kRowHeight});
  Label(this, context_.Text(1051), 346);
  RemarksBox(this, "o_remarks", {kLeft, 346, kFullWidth, 30});
  CreateButtons();

  // The arrangement follows the default country, whatever the record's own.
  const SettingsFiles files = context_.Files();
  // Fetched once, because it sets both the positions and, for a new record, the shown country.
  const std::string defaultCountry = DefaultCountry(files);
  positions_ = ReadAddressPositions(files, defaultCountry, context_.Language());
  // Every page gets the default country's arrangement. Choosing another country later updates
  // positions_ but leaves these fields where they are.
  for (AddressRow& row : Addresses) row.Arrange(positions_, kPageAddress, context_);
  // This is set after Arrange, so the copy button follows the physical page's last field in
  // whatever order Arrange produced.
  QWidget::setTabOrder(Addresses[0].LastInTabOrder(), RzButton3);

  if (Mode() == EditorMode::Edit) {
    // Leading blanks are kept when loading an organization. The private-person editor trims them.
    FillFromRecord(/*trimLeading=*/false);
    const std::string code = FieldText("o_c");
    RzEdit14->setText(QString::fromStdString(code));
    RzEdit8->setText(QString::fromStdString(GetCountryName(files, code)));
    // A start page outside 0 to 2, or a new record, leaves the tab control on page 0.
    if (startPage >= 0 && startPage <= 2) RzPageControl1->setCurrentIndex(startPage);
  } else {
    RzEdit14->setText(QString::fromStdString(defaultCountry));
    RzEdit8->setText(QString::fromStdString(GetCountryName(files, defaultCountry)));
  }
  RzEdit1->setFocus();
  FinishOpening();
}

void TfrmOrganization::RzButton3Click() {
  // Asks first, because the copy overwrites the mailing and billing addresses without a way back.
  if (!context_.Dialogs().QuestionYesNo(kProductCaption,
                                        context_.Text(1066).toStdString())) {
    return;
  }
  const AddressRow& from = Addresses[0];
  // Pages 1 and 2 get the physical page's five texts, empty ones included.
  for (int page = 1; page < 3; ++page) {
    AddressRow& to = Addresses[page];
    to.street->setText(from.street->text());
    to.number->setText(from.number->text());
    to.addition->setText(from.addition->text());
    to.postcode->setText(from.postcode->text());
    to.place->setText(from.place->text());
  }
}

void TfrmOrganization::RzButton4Click() {
  const std::string code = ExecuteCountryPicker(context_, RzEdit14->text().toStdString());
  // An empty code means the picker was closed, so nothing changes.
  if (code.empty()) return;
  const SettingsFiles files = context_.Files();
  RzEdit14->setText(QString::fromStdString(code));
  RzEdit8->setText(QString::fromStdString(GetCountryName(files, code)));
  positions_ = ReadAddressPositions(files, code, context_.Language());
  // The country is not a bound field, so the change is reported to the editor by hand.
  FormHasChanged();
}

bool TfrmOrganization::CheckMandatory() {
  // Only the end is trimmed. A name of blanks only, such as "   ", counts as empty and shows
  // message 2001.
  if (!TrimmedRight(RzEdit1->text().toStdString()).empty()) return true;
  Message(2001);
  RzEdit1->setFocus();
  return false;
}

void TfrmOrganization::PrepareNewRecord() {
  // A new organization gets a fresh id and belongs to the address book at TzDbf1's current record,
  // through its a_id.
  table_.PutFieldStr("o_id", NewRecordId(context_));
  table_.PutFieldStr("o_a_id", context_.Data().TzDbf1.GetFieldStr("a_id"));
}

void TfrmOrganization::PutOtherFields() {
  // The shown code is stored, so a new record keeps the default country unless one was picked.
  table_.PutFieldStr("o_c", RzEdit14->text().toStdString());
  // The list columns come from one address: the first with a street.
  std::string street, postcode, place;
  // With no street on any page, all three list columns are written empty. The postcode and place
  // come from the same page as the street, untrimmed.
  for (const AddressRow& row : Addresses) {
    const std::string s = TrimmedRight(row.street->text().toStdString());
    if (s.empty()) continue;
    street = s;
    postcode = row.postcode->text().toStdString();
    place = row.place->text().toStdString();
    break;
  }
  // Cut to the column's width in characters, not bytes of UTF-8.
  street = QString::fromStdString(street).left(kListStreetLength).toStdString();
  table_.PutFieldStr("o_grid_s", street);
  table_.PutFieldStr("o_grid_pc", postcode);
  table_.PutFieldStr("o_grid_pl", place);
}

std::vector<QString> TfrmOrganization::OtherTexts() const {
  // The country code is the one entered value that no bound field carries.
  return {RzEdit14->text()};
}

std::string TfrmOrganization::MakeResultText() const {
  // The upper-cased first name line, which ExecuteOrganizationEditor returns after OK.
  return RzEdit1->text().toUpper().toStdString();
}

std::string ExecuteOrganizationEditor(const WindowContext& context,
                                      EditorMode mode, int startPage) {
  // A stack dialog without a parent. ResultText is read only after an accepted Run.
  TfrmOrganization editor(context, mode, startPage, nullptr);
  if (context.Run(editor) != QDialog::Accepted) return {};
  return editor.ResultText();
}

}  // namespace browser
