// Sort choices, the letter strip, the search boxes and the view reset.
//
// Ordering is a change of index tag; restricting a list to a letter is a seek
// on the book's identifier and the letter followed by a while-condition;
// searching is a near seek on the parent's identifier and the typed text.

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <optional>

#include "browser/controls_off.h"
#include "browser/main_form.h"
#include "browser/table_text.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {

constexpr int kAllRow = 0;

// The tag of sort entry `entry`: INDEX01 for entry 0, and so on.
std::string TagOf(int entry) {
  return "INDEX0" + std::to_string(entry + 1);
}

}  // namespace

// --- Sort choices -----------------------------------------------------------------

void TfrmMainForm::RzComboBox1Change() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsOff off(Organizations());
    Organizations().SetOrderToTag(TagOf(RzComboBox1->currentIndex()));
    RzStringGrid1Click();
    off.On();
  });
}

void TfrmMainForm::RzComboBox2Change() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsOff off(Contacts());
    Contacts().SetOrderToTag(TagOf(RzComboBox2->currentIndex()));
    off.On();
  });
}

void TfrmMainForm::RzComboBox3Change() {
  ActionScope action(*model_);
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
  ActionScope action(*model_);
  FilterOrganizations();
  FilterPrivatepersons();
}

void TfrmMainForm::FilterOrganizations() { model_->FilterOrganizations(); }

void TfrmMainForm::FilterPrivatepersons() { model_->FilterPrivatepersons(); }

void TfrmMainForm::LastOfList(int list) {
  ActionScope action(*model_);
  TTzDbf& table = list == 0 ? Organizations() : PrivatePersons();
  if (!RecordThere(Books(), "a_id")) {
    table.Last();  // no book: the list keeps whatever it had
    return;
  }
  ControlsOff off(table);
  model_->MoveToLastOfRun(table, model_->RunKey(),
                          list == 0 ? model_->OrganizationCondition()
                                    : model_->PrivatePersonCondition());
  off.On();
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
  ActionScope action(*model_);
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
        model_->MoveToLastOfRun(table, model_->RunKey(), model_->OrganizationCondition());
      } else if (list == 2) {
        FilterPrivatepersons();
        model_->MoveToLastOfRun(table, model_->RunKey(), model_->PrivatePersonCondition());
      } else {
        model_->RestrictContacts(parentId);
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
  ActionScope action(*model_);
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
