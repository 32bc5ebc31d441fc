// The delete rules checked in the tables themselves: whether a book still
// has organizations or private persons, whether an organization still has
// contact persons. The lists may not show them (a letter restricts the
// organization and private-person lists; another workstation may have added
// a record since the list was read), so each check seeks the parent's
// identifier on the whole table and then puts the list back as it was,
// without running the window's data-change cascade.

#include "browser/controls_off.h"
#include "browser/main_form.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {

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

}  // namespace

namespace {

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

bool TfrmMainForm::BookHasRecords(const std::string& bookId) {
  FlagScope quiet(probing_, true);
  return TableHolds(Organizations(), bookId,
                    [this] { RestrictOrganizations(); }) ||
         TableHolds(PrivatePersons(), bookId,
                    [this] { RestrictPrivatepersons(); });
}

bool TfrmMainForm::OrganizationHasContacts(const std::string& organizationId) {
  FlagScope quiet(probing_, true);
  return TableHolds(Contacts(), organizationId,
                    [&] { RestrictContacts(organizationId); });
}

}  // namespace browser
