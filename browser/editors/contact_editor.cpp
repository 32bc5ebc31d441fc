/*
 * The modal editor of one contact in TzDbf3, built on TRecordEditor: name fields and three
 * salutation lists at the top, then a business and a private tab page. FormCreate lays out the
 * whole window, reads the country from the current organization in TzDbf2 (or the default country)
 * to fill the salutation lists and arrange the private address, and in Edit mode loads the record.
 * The remaining methods are the contact's own steps of a save: the mandatory last name, the new
 * record's ids, and the greeting, which no edit is bound to.
 */
#include "browser/editors/contact_editor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "browser/editors/person_form_parts.h"
#include "browser/editors/record_store.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {

constexpr QSize kClientSize(515, 424);
constexpr int kLeft = 149;
constexpr int kFullWidth = 344;
// 169 plus a 6-pixel gap is the 175 offset of a pair's second field: 149 + 175 + 169 = 493, the
// same right edge as a full-width field (149 + 344).
constexpr int kHalfWidth = 169;
// The private address within its page.
constexpr AddressGeometry kPageAddress{149, 8, 34, 221, 293, 390};

}  // namespace

TfrmContact::TfrmContact(const WindowContext& context, EditorMode mode,
                         QWidget* parent)
    : TRecordEditor(context, context.Data().TzDbf3, mode, kClientSize, parent) {
  setObjectName("TfrmContact");
  FormCreate();
}

// Each row is a label with its edit or pair of edits, the pairs at kLeft and kLeft + 175.
QWidget* TfrmContact::CreateBusinessPage() {
  auto* page = new QWidget;
  RowLabel(page, context_.Text(1063), 8, kLeft);
  RzEdit7 = FieldEdit(page, "c_dep", {kLeft, 8, kFullWidth, kRowHeight});
  RowLabel(page, context_.Text(1027), 34, kLeft);
  RzEdit8 = FieldEdit(page, "c_occ", {kLeft, 34, kFullWidth, kRowHeight});
  RowLabel(page, context_.Text(1047), 60, kLeft);
  FieldEdit(page, "c_bd_tel_1", {kLeft, 60, kHalfWidth, kRowHeight});
  FieldEdit(page, "c_bd_tel_2", {kLeft + 175, 60, kHalfWidth, kRowHeight});
  RowLabel(page, context_.Text(1048), 86, kLeft);
  FieldEdit(page, "c_bd_fax_1", {kLeft, 86, kHalfWidth, kRowHeight});
  FieldEdit(page, "c_bd_fax_2", {kLeft + 175, 86, kHalfWidth, kRowHeight});
  RowLabel(page, context_.Text(1064), 112, kLeft);
  FieldEdit(page, "c_bd_mob_1", {kLeft, 112, kHalfWidth, kRowHeight});
  FieldEdit(page, "c_bd_mob_2", {kLeft + 175, 112, kHalfWidth, kRowHeight});
  RowLabel(page, context_.Text(1049), 138, kLeft);
  FieldEdit(page, "c_bd_email", {kLeft, 138, kFullWidth, kRowHeight});
  RowLabel(page, context_.Text(1051), 164, kLeft);
  RemarksBox(page, "c_remarks", {kLeft, 164, kFullWidth, 28});
  return page;
}

QWidget* TfrmContact::CreatePrivatePage() {
  auto* page = new QWidget;
  // Made in the unarranged order; FormCreate arranges it once the country is known. Its two rows
  // at tops 8 and 34 leave the phone rows at 60, as on the business page.
  PrivateAddress = AddressRow::Create(page, kPageAddress);
  Bind(PrivateAddress.street, "c_pd_s");
  Bind(PrivateAddress.number, "c_pd_n");
  Bind(PrivateAddress.addition, "c_pd_a");
  Bind(PrivateAddress.postcode, "c_pd_pc");
  Bind(PrivateAddress.place, "c_pd_pl");
  RowLabel(page, context_.Text(1047), 60, kLeft);
  FieldEdit(page, "c_pd_tel_1", {kLeft, 60, kHalfWidth, kRowHeight});
  FieldEdit(page, "c_pd_tel_2", {kLeft + 175, 60, kHalfWidth, kRowHeight});
  RowLabel(page, context_.Text(1048), 86, kLeft);
  FieldEdit(page, "c_pd_fax_1", {kLeft, 86, kHalfWidth, kRowHeight});
  FieldEdit(page, "c_pd_fax_2", {kLeft + 175, 86, kHalfWidth, kRowHeight});
  RowLabel(page, context_.Text(1064), 112, kLeft);
  FieldEdit(page, "c_pd_mob_1", {kLeft, 112, kHalfWidth, kRowHeight});
  FieldEdit(page, "c_pd_mob_2", {kLeft + 175, 112, kHalfWidth, kRowHeight});
  RowLabel(page, context_.Text(1049), 138, kLeft);
  FieldEdit(page, "c_pd_email", {kLeft, 138, kFullWidth, kRowHeight});
  RowLabel(page, context_.Text(1050), 164, kLeft);
  FieldEdit(page, "c_pd_http", {kLeft, 164, kFullWidth, kRowHeight});
  return page;
}

void TfrmContact::FormCreate() {
  RowLabel(this, context_.Text(1055), 8, kLeft);
  RzEdit3 = FieldEdit(this, "c_init", {kLeft, 8, 80, kRowHeight});
  auto* firstNameLabel = new QLabel(context_.Text(1028), this);
  firstNameLabel->setGeometry(kLeft + 88, 8, 80, kRowHeight);
  RzEdit4 = FieldEdit(this, "c_fn", {kLeft + 175, 8, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1054), 34, kLeft);
  RzEdit2 = FieldEdit(this, "c_mn", {kLeft, 34, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1025), 60, kLeft);
  RzEdit1 = FieldEdit(this, "c_ln", {kLeft, 60, kFullWidth, kRowHeight});
  RowLabel(this, context_.Text(1056), 86, kLeft);
  RzEdit5 = FieldEdit(this, "c_pr_t", {kLeft, 86, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1057), 112, kLeft);
  RzEdit6 = FieldEdit(this, "c_po_t", {kLeft, 112, kHalfWidth, kRowHeight});
  RowLabel(this, context_.Text(1122), 138, kLeft);
  // 110 wide and 117 apart: the third list ends at 149 + 234 + 110 = 493, the right edge of the
  // full-width fields.
  RzComboBox2 = TitleList(this, "RzComboBox2", kLeft, 137, 110);
  RzComboBox3 = TitleList(this, "RzComboBox3", kLeft + 117, 137, 110);
  RzComboBox4 = TitleList(this, "RzComboBox4", kLeft + 234, 137, 110);
  // Every change in the lists marks the form as changed.
  titles_ = new SalutationLists(RzComboBox2, RzComboBox3, RzComboBox4,
                                [this] { FormHasChanged(); }, this);

  RzPageControl1 = new QTabWidget(this);
  RzPageControl1->setObjectName("RzPageControl1");
  RzPageControl1->setGeometry(4, 168, 507, 218);
  RzPageControl1->addTab(CreateBusinessPage(), context_.Text(1021));
  RzPageControl1->addTab(CreatePrivatePage(), context_.Text(1062));
  CreateButtons();

  // The organization's country, else the default country.
  const SettingsFiles files = context_.Files();
  // TzDbf2's current record is the organization the contact belongs to, the same one
  // PrepareNewRecord links a new contact to.
  country_ = Trimmed(context_.Data().TzDbf2.GetFieldStr("o_c"));
  if (country_.empty()) country_ = DefaultCountry(files);
  // Filled before SelectStored below, so the stored greeting can be found among the entries.
  titles_->Fill(files, country_);
  // Without `before`, the address fields are chained only among themselves, inside the private
  // page.
  PrivateAddress.Arrange(ReadAddressPositions(files, country_, context_.Language()),
                         kPageAddress, context_);

  // Initials and first name share the top row, so Tab goes across it before going down.
  QWidget* order[] = {RzEdit3, RzEdit4, RzEdit2, RzEdit1, RzEdit5, RzEdit6,
                      RzComboBox2, RzComboBox3, RzComboBox4, RzPageControl1,
                      RzButton1, RzButton2};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }

  // Edit mode loads the bound fields with leading spaces trimmed, then selects the lists' entries
  // for the stored c_greet.
  if (Mode() == EditorMode::Edit) {
    FillFromRecord(/*trimLeading=*/true);
    titles_->SelectStored(table_.GetFieldStr("c_greet"));
  }
  RzEdit3->setFocus();
  FinishOpening();
}

// Only the last name is mandatory; a name of spaces alone counts as empty.
bool TfrmContact::CheckMandatory() {
  if (!Trimmed(RzEdit1->text().toStdString()).empty()) return true;
  Message(2002);
  RzEdit1->setFocus();
  return false;
}

// A new contact gets a new c_id and is linked to the current organization through its o_id.
void TfrmContact::PrepareNewRecord() {
  table_.PutFieldStr("c_id", NewRecordId(context_));
  table_.PutFieldStr("c_o_id", context_.Data().TzDbf2.GetFieldStr("o_id"));
  // Only the main window makes a contact the default one.
  table_.PutFieldBool("c_standard", false);
}

// Without a greeting from the lists the stored c_greet is left untouched.
void TfrmContact::PutOtherFields() {
  if (const auto greeting = titles_->Greeting()) {
    table_.PutFieldStr("c_greet", *greeting);
  }
}

// No greeting gives one empty text.
std::vector<QString> TfrmContact::OtherTexts() const {
  return {QString::fromStdString(titles_->Greeting().value_or(""))};
}

// True only when the dialog ended Accepted.
bool ExecuteContactEditor(const WindowContext& context, EditorMode mode) {
  TfrmContact editor(context, mode);
  return context.Run(editor) == QDialog::Accepted;
}

}  // namespace browser
