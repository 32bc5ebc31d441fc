/*
 * A dialog for adding or changing a private person in TzDbf4. Name parts, titles, address,
 * numbers, e-mail, website and remarks are bound to pp_ fields. The country and the salutation
 * chosen from three title lists are written by hand. The title lists and the address layout follow
 * the record's own country, or the default country when the record has none. Choosing another
 * country refills the title lists but keeps the address arrangement, and an accepted dialog
 * returns the upper-cased last name.
 */
#include "browser/editors/privateperson_editor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "browser/editors/country_picker.h"
#include "browser/editors/person_form_parts.h"
#include "browser/editors/record_store.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {

constexpr QSize kClientSize(515, 470);
constexpr int kLeft = 154;
constexpr int kFullWidth = 344;
constexpr int kHalfWidth = 169;
// The address within the window.
constexpr AddressGeometry kAddress{154, 218, 244, 225, 297, 395};

}  // namespace

TfrmPrivateperson::TfrmPrivateperson(const WindowContext& context,
                                     EditorMode mode, QWidget* parent)
    : TRecordEditor(context, context.Data().TzDbf4, mode, kClientSize, parent) {
  setObjectName("TfrmPrivateperson");
  FormCreate();
}

void TfrmPrivateperson::FormCreate() {
  RzGroupBox1 = new QGroupBox(this);
  RzGroupBox1->setGeometry(8, 4, 499, 48);
  auto* countryLabel = new QLabel(context_.Text(1036), RzGroupBox1);
  countryLabel->setGeometry(8, 16, 60, kRowHeight);
  RzEdit21 = new QLineEdit(RzGroupBox1);
  RzEdit21->setObjectName("RzEdit21");
  RzEdit21->setGeometry(kLeft - 8, 16, 56, kRowHeight);
  // Code and name are display-only and change through RzButton3 alone. They are stored in pp_c by
  // PutOtherFields.
  RzEdit21->setEnabled(false);
  RzEdit12 = new QLineEdit(RzGroupBox1);
  RzEdit12->setObjectName("RzEdit12");
  RzEdit12->setGeometry(kLeft + 54, 16, 238, kRowHeight);
  RzEdit12->setEnabled(false);
  RzButton3 = new QPushButton("...", RzGroupBox1);
  RzButton3->setObjectName("RzButton3");
  RzButton3->setGeometry(kLeft + 298, 15, 38, kRowHeight + 2);
  RzButton3->setAutoDefault(false);
  connect(RzButton3, &QPushButton::clicked, this, &TfrmPrivateperson::RzButton3Click);

  RowLabel(this, context_.Text(1055), 58, kLeft);
  RzEdit3 = FieldEdit(this, "pp_init", {kLeft, 58, 80, kRowHeight});
  auto* firstNameLabel = new QLabel(context_.Text(1028), this);
  firstNameLabel->setGeometry(kLeft + 88, 58, 80, kRowHeight);
  RzEdit4 = FieldEdit(this, "pp_fn", {kLeft + 175, 58, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1054), 84, kLeft);
  RzEdit2 = FieldEdit(this, "pp_mn", {kLeft, 84, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1025), 110, kLeft);
  RzEdit1 = FieldEdit(this, "pp_ln", {kLeft, 110, kFullWidth, kRowHeight});
  RowLabel(this, context_.Text(1056), 136, kLeft);
  RzEdit5 = FieldEdit(this, "pp_pr_t", {kLeft, 136, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1057), 162, kLeft);
  RzEdit6 = FieldEdit(this, "pp_po_t", {kLeft, 162, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1122), 188, kLeft);
  RzComboBox2 = TitleList(this, "RzComboBox2", kLeft, 187, 110);
  RzComboBox3 = TitleList(this, "RzComboBox3", kLeft + 117, 187, 110);
  RzComboBox4 = TitleList(this, "RzComboBox4", kLeft + 234, 187, 110);
  // A pick in any of the three lists marks the form as changed through the callback. The lists
  // live as long as the dialog, their parent.
  titles_ = new SalutationLists(RzComboBox2, RzComboBox3, RzComboBox4,
                                [this] { FormHasChanged(); }, this);

  Address = AddressRow::Create(this, kAddress);
  Bind(Address.street, "pp_s");
  Bind(Address.number, "pp_n");
  Bind(Address.addition, "pp_a");
  Bind(Address.postcode, "pp_pc");
  Bind(Address.place, "pp_pl");
  RowLabel(this, context_.Text(1047), 270, kLeft);
  QLineEdit* tel1 = FieldEdit(this, "pp_tel_1", {kLeft, 270, kHalfWidth, kRowHeight});
  QLineEdit* tel2 =
      FieldEdit(this, "pp_tel_2", {kLeft + 175, 270, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1048), 296, kLeft);
  QLineEdit* fax1 = FieldEdit(this, "pp_fax_1", {kLeft, 296, kHalfWidth, kRowHeight});
  QLineEdit* fax2 =
      FieldEdit(this, "pp_fax_2", {kLeft + 175, 296, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1064), 322, kLeft);
  QLineEdit* mob1 = FieldEdit(this, "pp_mob_1", {kLeft, 322, kHalfWidth, kRowHeight});
  QLineEdit* mob2 =
      FieldEdit(this, "pp_mob_2", {kLeft + 175, 322, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1049), 348, kLeft);
  QLineEdit* email = FieldEdit(this, "pp_email", {kLeft, 348, kFullWidth, kRowHeight});
  RowLabel(this, context_.Text(1050), 374, kLeft);
  QLineEdit* http = FieldEdit(this, "pp_http", {kLeft, 374, kFullWidth, kRowHeight});
  RowLabel(this, context_.Text(1051), 400, kLeft);
  RemarksBox(this, "pp_remarks", {kLeft, 400, kFullWidth, 32});
  CreateButtons();

  // The record's country, else (and for a new person) the default country.
  const SettingsFiles files = context_.Files();
  const std::string defaultCountry = DefaultCountry(files);
  // The stored country decides titles and layout. "" for a new record, or " " stored, falls back
  // to the default country.
  country_ = Mode() == EditorMode::Edit ? FieldText("pp_c") : std::string();
  country_ = Trimmed(country_);
  if (country_.empty()) country_ = defaultCountry;
  // The lists are filled before SelectStored below, so the stored greeting is looked up among this
  // country's titles.
  titles_->Fill(files, country_);
  // Unlike the organization editor, the arrangement uses the person's country. RzComboBox4, the
  // last title list, is passed to Arrange as well.
  Address.Arrange(ReadAddressPositions(files, country_, context_.Language()),
                  kAddress, context_, RzComboBox4);

  // Initials, first, middle and last name, the titles, then the lists from left to right: a
  // reading order that differs from the creation order.
  QWidget* order[] = {RzEdit3, RzEdit4, RzEdit2, RzEdit1, RzEdit5, RzEdit6,
                      RzComboBox2, RzComboBox3, RzComboBox4};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
  // The second chain starts at the address's last field, and the country button comes after OK and
  // Cancel.
  QWidget* rest[] = {Address.LastInTabOrder(), tel1, tel2, fax1, fax2, mob1, mob2,
                     email, http, RzMemo1, RzButton1, RzButton2, RzButton3};
  for (std::size_t i = 1; i < std::size(rest); ++i) {
    QWidget::setTabOrder(rest[i - 1], rest[i]);
  }

  if (Mode() == EditorMode::Edit) {
    // Leading blanks are trimmed when loading a person, unlike for an organization.
    FillFromRecord(/*trimLeading=*/true);
    titles_->SelectStored(table_.GetFieldStr("pp_greet"));
    const std::string code = FieldText("pp_c");
    // A stored " NL " shows as "NL". The name lookup trims on its own.
    RzEdit21->setText(QString::fromStdString(Trimmed(code)));
    RzEdit12->setText(QString::fromStdString(GetCountryName(files, code)));
  } else {
    RzEdit21->setText(QString::fromStdString(defaultCountry));
    RzEdit12->setText(QString::fromStdString(GetCountryName(files, defaultCountry)));
  }
  RzEdit3->setFocus();
  FinishOpening();
}

void TfrmPrivateperson::RzButton3Click() {
  const std::string code =
      ExecuteCountryPicker(context_, RzEdit21->text().toStdString());
  if (code.empty()) return;
  const SettingsFiles files = context_.Files();
  RzEdit21->setText(QString::fromStdString(code));
  RzEdit12->setText(QString::fromStdString(GetCountryName(files, code)));
  // The titles follow the new country; the address keeps its arrangement.
  titles_->Fill(files, Trimmed(code));
  FormHasChanged();
}

bool TfrmPrivateperson::CheckMandatory() {
  // Blanks at both ends are ignored. A last name of blanks only shows message 2002 and puts the
  // focus back on the field.
  if (!Trimmed(RzEdit1->text().toStdString()).empty()) return true;
  Message(2002);
  RzEdit1->setFocus();
  return false;
}

void TfrmPrivateperson::PrepareNewRecord() {
  // A new person gets a fresh id and belongs to the address book at TzDbf1's current record.
  table_.PutFieldStr("pp_id", NewRecordId(context_));
  table_.PutFieldStr("pp_a_id", context_.Data().TzDbf1.GetFieldStr("a_id"));
}

void TfrmPrivateperson::PutOtherFields() {
  // Without a greeting from the lists, pp_greet keeps whatever it held, and a new record leaves it
  // unset.
  if (const auto greeting = titles_->Greeting()) {
    table_.PutFieldStr("pp_greet", *greeting);
  }
  // The shown code is stored as it stands, already trimmed on loading and as returned by the
  // picker.
  table_.PutFieldStr("pp_c", RzEdit21->text().toStdString());
}

std::vector<QString> TfrmPrivateperson::OtherTexts() const {
  // Country code and greeting are the entered values no bound field carries. A missing greeting
  // counts as "".
  return {RzEdit21->text(), QString::fromStdString(titles_->Greeting().value_or(""))};
}

std::string TfrmPrivateperson::MakeResultText() const {
  // The upper-cased last name, which ExecutePrivatepersonEditor returns after OK.
  return RzEdit1->text().toUpper().toStdString();
}

std::string ExecutePrivatepersonEditor(const WindowContext& context,
                                       EditorMode mode) {
  TfrmPrivateperson editor(context, mode);
  // Any end other than OK gives an empty text.
  if (context.Run(editor) != QDialog::Accepted) return {};
  return editor.ResultText();
}

}  // namespace browser
