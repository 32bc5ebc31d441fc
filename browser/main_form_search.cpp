// Sort choices, the letter strip, the search boxes and the view reset.
//
// Ordering is a change of index tag; restricting a list to a letter is a seek
// on the book's identifier and the letter followed by a while-condition;
// searching is a near seek on the parent's identifier and the typed text.

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <array>
#include <optional>

#include "browser/controls_off.h"
#include "browser/main_form.h"
#include "browser/table_text.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {

constexpr int kAllRow = 0;
constexpr int kDigitsRow = 27;

constexpr std::array<const char*, 4> kOrganizationColumns = {
    "o_name_1", "o_grid_s", "o_grid_pc", "o_grid_pl"};
constexpr std::array<const char*, 4> kPrivatePersonColumns = {
    "pp_ln", "pp_mn", "pp_init", "pp_fn"};

// The tag of sort entry `entry`: INDEX01 for entry 0, and so on.
std::string TagOf(int entry) {
  return "INDEX0" + std::to_string(entry + 1);
}

template <std::size_t N>
const char* ColumnOf(const std::array<const char*, N>& columns, int entry) {
  if (entry < 0 || entry >= static_cast<int>(N)) return columns[0];
  return columns[entry];
}

}  // namespace

// --- Sort choices -----------------------------------------------------------------

void TfrmMainForm::RzComboBox1Change() {
  ActionScope action(*this);
  Guarded([this] {
    ControlsOff off(Organizations());
    Organizations().SetOrderToTag(TagOf(RzComboBox1->currentIndex()));
    RzStringGrid1Click();
    off.On();
  });
}

void TfrmMainForm::RzComboBox2Change() {
  ActionScope action(*this);
  Guarded([this] {
    ControlsOff off(Contacts());
    Contacts().SetOrderToTag(TagOf(RzComboBox2->currentIndex()));
    off.On();
  });
}

void TfrmMainForm::RzComboBox3Change() {
  ActionScope action(*this);
  Guarded([this] {
    ControlsOff off(PrivatePersons());
    PrivatePersons().SetOrderToTag(TagOf(RzComboBox3->currentIndex()));
    if (!viewResetRunning_) RzStringGrid1Click();
    off.On();
  });
}

// --- The letter strip --------------------------------------------------------------

int TfrmMainForm::LetterRow() const {
  const int row = RzStringGrid1->currentRow();
  return row < 0 ? kAllRow : row;
}

void TfrmMainForm::SetLetterRow(int row) {
  settingLetter_ = true;
  RzStringGrid1->setCurrentCell(row, 0);
  settingLetter_ = false;
}

void TfrmMainForm::RzStringGrid1Click() {
  ActionScope action(*this);
  FilterOrganizations();
  FilterPrivatepersons();
}

void TfrmMainForm::FilterOrganizations() {
  Guarded([this] {
    ControlsOff off(Organizations());
    RestrictOrganizations();
    Organizations().First();
    off.On();
  });
}

void TfrmMainForm::FilterPrivatepersons() {
  Guarded([this] {
    ControlsOff off(PrivatePersons());
    RestrictPrivatepersons();
    PrivatePersons().First();
    off.On();
  });
}

const char* TfrmMainForm::OrganizationColumn() const {
  return ColumnOf(kOrganizationColumns, RzComboBox1->currentIndex());
}

const char* TfrmMainForm::PrivatePersonColumn() const {
  return ColumnOf(kPrivatePersonColumns, RzComboBox3->currentIndex());
}

void TfrmMainForm::RestrictOrganizations() {
  Restrict(Organizations(), "o_a_id", OrganizationColumn());
}

void TfrmMainForm::RestrictPrivatepersons() {
  Restrict(PrivatePersons(), "pp_a_id", PrivatePersonColumn());
}

void TfrmMainForm::Restrict(TTzDbf& table, const char* linkField,
                            const char* column) {
  const std::string id = Field(Books(), "a_id");
  const int row = LetterRow();
  std::string seekKey = id;
  if (row >= 1 && row <= 26) seekKey += static_cast<char>('A' + row - 1);
  table.SetWhileTo("");
  table.Find(seekKey);
  table.SetWhileTo(RestrictionCondition(linkField, column));
}

std::string TfrmMainForm::RestrictionCondition(const char* linkField,
                                               const char* column) {
  const int row = LetterRow();
  const std::string id = Field(Books(), "a_id");
  const std::string col(column);
  std::string extra;
  if (row >= 1 && row <= 26) {
    extra = " .AND. UPPER(" + col + ")=\"" +
            std::string(1, static_cast<char>('A' + row - 1)) + "\"";
  } else if (row == kDigitsRow) {
    extra = " .AND. ((SubStr(" + col + ",1,1)>=\"0\") .AND. (SubStr(" + col +
            ",1,1)<=\"9\"))";
  }
  return std::string(linkField) + "=" + Quoted(id) + extra;
}

std::string TfrmMainForm::RunKey() {
  const int row = LetterRow();
  std::string key = Field(Books(), "a_id");
  if (row >= 1 && row <= 26) key += static_cast<char>('A' + row - 1);
  if (row == kDigitsRow) key += '9';
  return key;
}

void TfrmMainForm::MoveToLastOfRun(TTzDbf& table, const std::string& runKey,
                                   const std::string& condition) {
  if (table.IsEmpty()) return;  // the restriction left nothing
  // Every key of the run begins with `runKey` and no upper-cased key holds
  // the byte 0xFF (y with diaeresis, whose capital is 0x9F), so a near seek
  // on runKey + 0xFF, without the while-condition, stands on the first
  // record after the run, or at the end of the table, whose last record
  // then ends the run. One step back is the run's last record, which is
  // what walking the whole run would reach.
  table.SetWhileTo("");
  table.FindNear(runKey + "\xC3\xBF");
  if (!table.Eof()) table.Prior();
  table.SetWhileTo(condition);
  table.Last();  // one step to the run's end: the list shows it last
}

void TfrmMainForm::LastOfList(int list) {
  ActionScope action(*this);
  TTzDbf& table = list == 0 ? Organizations() : PrivatePersons();
  if (!RecordThere(Books(), "a_id")) {
    table.Last();  // no book: the list keeps whatever it had
    return;
  }
  ControlsOff off(table);
  if (list == 0) {
    MoveToLastOfRun(table, RunKey(),
                    RestrictionCondition("o_a_id", OrganizationColumn()));
  } else {
    MoveToLastOfRun(table, RunKey(),
                    RestrictionCondition("pp_a_id", PrivatePersonColumn()));
  }
  off.On();
}

void TfrmMainForm::RestrictContacts(const std::string& organizationId) {
  TTzDbf& contacts = Contacts();
  contacts.SetWhileTo("");
  contacts.Find(organizationId);
  contacts.SetWhileTo("c_o_id=" + Quoted(organizationId));
}

void TfrmMainForm::ResetLetterAfterChange() {
  if (LetterRow() == kAllRow) return;
  SetLetterRow(kAllRow);
  RzStringGrid1Click();
}

// --- Searching -----------------------------------------------------------------------

void TfrmMainForm::RzButtonEdit1ButtonClick() { Search(0); }
void TfrmMainForm::RzButtonEdit2ButtonClick() { Search(1); }
void TfrmMainForm::RzButtonEdit3ButtonClick() { Search(2); }

void TfrmMainForm::Search(int list) {
  QLineEdit* const boxes[] = {RzButtonEdit1, RzButtonEdit2, RzButtonEdit3};
  const QString typed = boxes[list]->text();
  if (IsPlaceholder(typed)) return;
  ActionScope action(*this);
  Guarded([&] {
    TTzDbf& table = list == 0   ? Organizations()
                    : list == 1 ? Contacts()
                                : PrivatePersons();
    // The contact list follows the organization: both wait for the result.
    std::optional<ControlsOff> contactsOff;
    std::optional<ControlsOff> tableOff;
    if (list != 2) contactsOff.emplace(Contacts());
    if (list != 1) tableOff.emplace(table);
    const std::string parentId =
        list == 1 ? Field(Organizations(), "o_id") : Field(Books(), "a_id");
    const std::optional<std::string> key =
        SearchKey(parentId, typed.toStdString());
    const bool found = key.has_value() && table.FindNear(*key);
    if (!found) {
      // Not found: the list as restricted, standing on its last record.
      if (list == 0) {
        FilterOrganizations();
        MoveToLastOfRun(table, RunKey(),
                        RestrictionCondition("o_a_id", OrganizationColumn()));
      } else if (list == 2) {
        FilterPrivatepersons();
        MoveToLastOfRun(table, RunKey(),
                        RestrictionCondition("pp_a_id", PrivatePersonColumn()));
      } else {
        RestrictContacts(parentId);
        table.Last();
      }
    }
    if (tableOff) tableOff->On();
    if (contactsOff) contactsOff->On();
  });
}

void TfrmMainForm::RzButtonEdit1Enter() { SearchEnter(RzButtonEdit1); }
void TfrmMainForm::RzButtonEdit2Enter() { SearchEnter(RzButtonEdit2); }
void TfrmMainForm::RzButtonEdit3Enter() { SearchEnter(RzButtonEdit3); }
void TfrmMainForm::RzButtonEdit1Exit() { SearchExit(RzButtonEdit1); }
void TfrmMainForm::RzButtonEdit2Exit() { SearchExit(RzButtonEdit2); }
void TfrmMainForm::RzButtonEdit3Exit() { SearchExit(RzButtonEdit3); }

bool TfrmMainForm::IsPlaceholder(const QString& text) const {
  return text.compare(QText(1116), Qt::CaseInsensitive) == 0;
}

void TfrmMainForm::SearchEnter(QLineEdit* box) {
  if (IsPlaceholder(box->text())) box->clear();
}

void TfrmMainForm::SearchExit(QLineEdit* box) {
  QString text = box->text();
  while (text.endsWith(' ')) text.chop(1);
  if (text.isEmpty()) box->setText(QText(1116));
}

// --- View reset -------------------------------------------------------------------------

void TfrmMainForm::Image1Click() {
  ActionScope action(*this);
  viewResetRunning_ = true;
  RzComboBox3->setCurrentIndex(0);
  RzComboBox3Change();
  RzButtonEdit3->clear();
  RzButtonEdit3Exit();
  viewResetRunning_ = false;

  RzComboBox2->setCurrentIndex(0);
  RzComboBox2Change();
  RzButtonEdit2->clear();
  RzButtonEdit2Exit();

  RzComboBox1->setCurrentIndex(0);
  RzComboBox1Change();
  RzButtonEdit1->clear();
  RzButtonEdit1Exit();

  if (cbxAddressbooks->count() > 0) {
    cbxAddressbooks->setCurrentIndex(0);
    cbxAddressbooksChange();
  }
  if (ActivePage() == 1) btnOrganizationsClick();
  SetLetterRow(kAllRow);
  RzStringGrid1Click();
  cbxAddressbooks->setFocus();
}

}  // namespace browser
