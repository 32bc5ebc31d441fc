#include "browser/main_form_model.h"

#include <array>
#include <utility>

#include "browser/controls_off.h"
#include "browser/table_text.h"
#include "data/data_module.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {

constexpr int kDigitsRow = 27;

constexpr std::array<const char*, 4> kOrganizationColumns = {
    "o_name_1", "o_grid_s", "o_grid_pc", "o_grid_pl"};
constexpr std::array<const char*, 4> kPrivatePersonColumns = {
    "pp_ln", "pp_mn", "pp_init", "pp_fn"};

template <std::size_t N>
const char* ColumnOf(const std::array<const char*, N>& columns, int entry) {
  if (entry < 0 || entry >= static_cast<int>(N)) return columns[0];
  return columns[entry];
}

bool IsLetterRow(int row) { return row >= 1 && row <= 26; }

char LetterOf(int row) { return static_cast<char>('A' + row - 1); }

// Sets a flag for a scope and restores it.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

// Whether `table` holds a visible record whose key begins with `parentId`,
// the list put back by `restrict` on the record it showed.
bool TableHolds(TTzDbf& table, const std::string& parentId,
                const std::function<void()>& restrict) {
  ControlsOff off(table);
  TBookmark shown;
  if (!table.IsEmpty()) shown = table.GetBookmark();
  table.SetWhileTo("");
  const bool found = table.Find(parentId);
  restrict();
  if (shown.empty()) {
    table.First();
  } else {
    table.GotoBookmark(shown);
    table.FreeBookmark(shown);
  }
  off.On();
  return found;
}

}  // namespace

// --- Enabling rules --------------------------------------------------------------

MenuItems AddressbookMenuItems(const MenuFacts& facts,
                               const std::function<bool()>& bookHasRecords) {
  MenuItems items;
  items.add = facts.writable;
  items.edit = facts.writable && facts.book;
  // Only an empty book, counted in the tables: a letter may hide records
  // of the book from the lists.
  items.remove = facts.writable && facts.book && !facts.organization &&
                 !facts.privatePerson && !bookHasRecords();
  return items;
}

MenuItems OrganizationMenuItems(const MenuFacts& facts) {
  MenuItems items;
  items.add = facts.writable && facts.book;
  items.edit = facts.writable && facts.organization;
  items.remove = facts.writable && facts.organization && !facts.contact;
  return items;
}

MenuItems ContactMenuItems(const MenuFacts& facts) {
  MenuItems items;
  items.add = facts.writable && facts.organization;
  items.edit = facts.writable && facts.contact;
  items.remove = items.edit;
  items.standardEnabled = facts.writable;
  items.standardVisible = facts.contact;
  items.standardChecked = facts.contact && facts.contactIsStandard;
  return items;
}

MenuItems PrivatepersonMenuItems(const MenuFacts& facts) {
  MenuItems items;
  items.add = facts.writable && facts.book;
  items.edit = facts.writable && facts.privatePerson;
  items.remove = items.edit;
  return items;
}

std::string RestrictionCondition(const std::string& bookId, int letterRow,
                                 const char* linkField, const char* column) {
  const std::string col(column);
  std::string extra;
  if (IsLetterRow(letterRow)) {
    extra = " .AND. UPPER(" + col + ")=\"" + std::string(1, LetterOf(letterRow)) + "\"";
  } else if (letterRow == kDigitsRow) {
    extra = " .AND. ((SubStr(" + col + ",1,1)>=\"0\") .AND. (SubStr(" + col +
            ",1,1)<=\"9\"))";
  }
  return std::string(linkField) + "=" + Quoted(bookId) + extra;
}

// --- The tables ------------------------------------------------------------------

MainFormModel::MainFormModel(data::TfrmDM& tables, MainFormView& view)
    : tables_(tables), view_(view) {}

TTzDbf& MainFormModel::Books() { return tables_.TzDbf1; }
TTzDbf& MainFormModel::Organizations() { return tables_.TzDbf2; }
TTzDbf& MainFormModel::Contacts() { return tables_.TzDbf3; }
TTzDbf& MainFormModel::PrivatePersons() { return tables_.TzDbf4; }

bool MainFormModel::TableReadOnly(int table) const {
  return tables_.TableReadOnly(static_cast<data::Table>(table));
}

bool MainFormModel::AllTablesWritable() const {
  for (int table = 0; table < data::kTableCount; ++table) {
    if (TableReadOnly(table)) return false;
  }
  return true;
}

bool MainFormModel::RecordThere(TTzDbf& table, const char* idField) {
  return !TrimRight(table.GetFieldStr(idField)).empty();
}

std::string MainFormModel::Field(TTzDbf& table, const char* field) {
  return table.GetFieldStr(field);
}

void MainFormModel::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    view_.ReportError(error);
  }
}

// --- The cascade -------------------------------------------------------------------

void MainFormModel::BeginDataChange(int origin) {
  if (dataChangeOrigin_ == 0) dataChangeOrigin_ = origin;
}

void MainFormModel::EndDataChange(int origin) {
  if (dataChangeOrigin_ != origin) return;
  dataChangeOrigin_ = 0;
  RefreshPreview();
}

void MainFormModel::BookChanged() {
  if (probing_) return;
  BeginDataChange(1);
  Guarded([this] {
    const std::string id = view_.ChosenBookId();
    if (id.empty()) return;
    for (auto [table, link] : {std::pair{&Organizations(), "o_a_id"},
                               std::pair{&PrivatePersons(), "pp_a_id"}}) {
      ControlsOff off(*table);
      table->SetWhileTo("");
      table->Find(id);
      table->SetWhileTo(std::string(link) + "=" + Quoted(id));
      table->First();
      off.On();
    }
  });
  view_.SetLetterRow(0);
  EndDataChange(1);
}

void MainFormModel::OrganizationChanged() {
  if (probing_) return;
  BeginDataChange(2);
  Guarded([this] {
    TTzDbf& contacts = Contacts();
    ControlsOff off(contacts);
    const std::string organizationId = Field(Organizations(), "o_id");
    contacts.SetWhileTo("");
    contacts.Find(organizationId);
    contacts.SetWhileTo("c_o_id=" + Quoted(organizationId));
    contacts.First();
    while (!contacts.Eof() && !contacts.GetFieldBool("c_standard")) {
      contacts.Next();
    }
    if (contacts.Eof()) contacts.First();
    off.On();
  });
  EndDataChange(2);
}

void MainFormModel::ContactChanged() {
  if (probing_) return;
  BeginDataChange(3);
  EndDataChange(3);
}

void MainFormModel::PrivatePersonChanged() {
  if (probing_) return;
  BeginDataChange(4);
  EndDataChange(4);
}

// --- Refresh counting ----------------------------------------------------------------

void MainFormModel::RefreshPreview() {
  if (actionDepth_ > 0) {
    refreshPending_ = true;  // the action refreshes once when it ends
    return;
  }
  view_.ComposePreview();
}

MainFormModel::ActionScope::ActionScope(MainFormModel& model) : model_(model) {
  ++model_.actionDepth_;
}

MainFormModel::ActionScope::~ActionScope() {
  if (--model_.actionDepth_ > 0 || !model_.refreshPending_) return;
  model_.refreshPending_ = false;
  model_.view_.ComposePreview();
}

// --- Restrictions ----------------------------------------------------------------------

const char* MainFormModel::OrganizationColumn() const {
  return ColumnOf(kOrganizationColumns, view_.OrganizationSort());
}

const char* MainFormModel::PrivatePersonColumn() const {
  return ColumnOf(kPrivatePersonColumns, view_.PrivatePersonSort());
}

std::string MainFormModel::OrganizationCondition() const {
  return RestrictionCondition(tables_.TzDbf1.GetFieldStr("a_id"), view_.LetterRow(),
                              "o_a_id", OrganizationColumn());
}

std::string MainFormModel::PrivatePersonCondition() const {
  return RestrictionCondition(tables_.TzDbf1.GetFieldStr("a_id"), view_.LetterRow(),
                              "pp_a_id", PrivatePersonColumn());
}

void MainFormModel::RestrictOrganizations() {
  Restrict(Organizations(), "o_a_id", OrganizationColumn());
}

void MainFormModel::RestrictPrivatepersons() {
  Restrict(PrivatePersons(), "pp_a_id", PrivatePersonColumn());
}

void MainFormModel::Restrict(TTzDbf& table, const char* linkField,
                             const char* column) {
  const std::string id = Field(Books(), "a_id");
  const int row = view_.LetterRow();
  std::string seekKey = id;
  if (IsLetterRow(row)) seekKey += LetterOf(row);
  table.SetWhileTo("");
  table.Find(seekKey);
  table.SetWhileTo(RestrictionCondition(id, row, linkField, column));
}

void MainFormModel::RestrictContacts(const std::string& organizationId) {
  TTzDbf& contacts = Contacts();
  contacts.SetWhileTo("");
  contacts.Find(organizationId);
  contacts.SetWhileTo("c_o_id=" + Quoted(organizationId));
}

void MainFormModel::FilterOrganizations() {
  Guarded([this] {
    ControlsOff off(Organizations());
    RestrictOrganizations();
    Organizations().First();
    off.On();
  });
}

void MainFormModel::FilterPrivatepersons() {
  Guarded([this] {
    ControlsOff off(PrivatePersons());
    RestrictPrivatepersons();
    PrivatePersons().First();
    off.On();
  });
}

std::string MainFormModel::RunKey() {
  const int row = view_.LetterRow();
  std::string key = Field(Books(), "a_id");
  if (IsLetterRow(row)) key += LetterOf(row);
  if (row == kDigitsRow) key += '9';
  return key;
}

void MainFormModel::MoveToLastOfRun(TTzDbf& table, const std::string& runKey,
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

// --- Delete-rule probes -----------------------------------------------------------------
//
// The lists may not show the records a delete rule asks about (a letter
// restricts the organization and private-person lists; another workstation
// may have added a record since the list was read), so each probe seeks the
// parent's identifier on the whole table and then puts the list back as it
// was, without running the cascade.

bool MainFormModel::BookHasRecords(const std::string& bookId) {
  FlagScope quiet(probing_, true);
  return TableHolds(Organizations(), bookId, [this] { RestrictOrganizations(); }) ||
         TableHolds(PrivatePersons(), bookId, [this] { RestrictPrivatepersons(); });
}

bool MainFormModel::OrganizationHasContacts(const std::string& organizationId) {
  FlagScope quiet(probing_, true);
  return TableHolds(Contacts(), organizationId,
                    [&] { RestrictContacts(organizationId); });
}

// --- Enabling rules over the tables -------------------------------------------------------

MenuFacts MainFormModel::Facts(int table) {
  MenuFacts facts;
  facts.writable = !TableReadOnly(table);
  facts.book = RecordThere(Books(), "a_id");
  facts.organization = RecordThere(Organizations(), "o_id");
  facts.contact = RecordThere(Contacts(), "c_id");
  facts.privatePerson = RecordThere(PrivatePersons(), "pp_id");
  facts.contactIsStandard = facts.contact && Contacts().GetFieldBool("c_standard");
  return facts;
}

MenuItems MainFormModel::AddressbookMenu() {
  return AddressbookMenuItems(Facts(static_cast<int>(data::Table::AddressBooks)), [this] {
    return BookHasRecords(Field(Books(), "a_id"));
  });
}

MenuItems MainFormModel::OrganizationMenu() {
  return OrganizationMenuItems(Facts(static_cast<int>(data::Table::Organizations)));
}

MenuItems MainFormModel::ContactMenu() {
  return ContactMenuItems(Facts(static_cast<int>(data::Table::Contacts)));
}

MenuItems MainFormModel::PrivatepersonMenu() {
  return PrivatepersonMenuItems(Facts(static_cast<int>(data::Table::PrivatePersons)));
}

}  // namespace browser
