// The address-book window's logic without its widgets: the master-detail
// cascade of the four data sources, the menus' enabling rules, the
// restrictions of the lists with the delete-rule probes over them, and the
// counting that lets one user action refresh the preview once.
//
// It works on the data module's four tables and sees the window only
// through MainFormView (the chosen book, the letter strip, the sort choices,
// the preview), so that it runs and is tested without widgets;
// TfrmMainForm's handlers forward to it.

#ifndef VELORIN_BROWSER_MAIN_FORM_MODEL_H_
#define VELORIN_BROWSER_MAIN_FORM_MODEL_H_

#include <exception>
#include <functional>
#include <string>

class TTzDbf;

namespace data {
class TfrmDM;
}

namespace browser {

// What the logic needs of the window's controls.
class MainFormView {
 public:
  virtual ~MainFormView() = default;
  // The identifier of the book chosen in the list; empty for the
  // placeholder.
  virtual std::string ChosenBookId() const = 0;
  // The letter strip's row (0 "All", 1 to 26 "A" to "Z", 27 "0..9").
  virtual int LetterRow() const = 0;
  // Puts the strip on `row` without running its click handler.
  virtual void SetLetterRow(int row) = 0;
  // The entries chosen in the organization and private-person sort lists.
  virtual int OrganizationSort() const = 0;
  virtual int PrivatePersonSort() const = 0;
  // Composes the preview and the address options anew.
  virtual void ComposePreview() = 0;
  // Shows an error that ended a step.
  virtual void ReportError(const std::exception& error) = 0;
};

// What a menu's enabling rules look at: whether the list's table can be
// written, and which current records are there.
struct MenuFacts {
  bool writable = false;
  bool book = false;
  bool organization = false;
  bool contact = false;
  bool privatePerson = false;
  bool contactIsStandard = false;  // the current contact's c_standard
};

// The enabled items of a menu.
struct MenuItems {
  bool add = false;
  bool edit = false;
  bool remove = false;
  // "Set as standard" of the contact menu.
  bool standardEnabled = false;
  bool standardVisible = false;
  bool standardChecked = false;

  bool operator==(const MenuItems&) const = default;
};

// The rules of the four menus. The book's delete rule also counts the book's
// records in the tables (`bookHasRecords`, asked only when the lists show
// none): a letter may hide them from the lists.
MenuItems AddressbookMenuItems(const MenuFacts& facts,
                               const std::function<bool()>& bookHasRecords);
MenuItems OrganizationMenuItems(const MenuFacts& facts);
MenuItems ContactMenuItems(const MenuFacts& facts);
MenuItems PrivatepersonMenuItems(const MenuFacts& facts);

// The while-condition of a restricted list: `linkField` equal to the book's
// identifier, and `column` beginning with the strip's letter (rows 1 to 26)
// or a digit (row 27).
std::string RestrictionCondition(const std::string& bookId, int letterRow,
                                 const char* linkField, const char* column);

class MainFormModel {
 public:
  // Over `tables` and `view`, which outlive the model.
  MainFormModel(data::TfrmDM& tables, MainFormView& view);

  TTzDbf& Books();
  TTzDbf& Organizations();
  TTzDbf& Contacts();
  TTzDbf& PrivatePersons();
  // `table` is a data::Table number.
  bool TableReadOnly(int table) const;
  bool AllTablesWritable() const;
  // A record of the table is there: its identifier is filled in.
  static bool RecordThere(TTzDbf& table, const char* idField);
  static std::string Field(TTzDbf& table, const char* field);

  // --- The cascade -----------------------------------------------------------
  // Each change handler starts the cascade when none runs (its number
  // becomes the origin) and, when it is the origin, ends it with one
  // preview refresh; detail changes inside do their list work only.
  int DataChangeOrigin() const { return dataChangeOrigin_; }
  // The current book changed (1): the organization and private-person lists
  // show its records, the strip goes back to "All".
  void BookChanged();
  // The current organization changed (2): the contact list shows its
  // contacts, starting on its default contact, else its first.
  void OrganizationChanged();
  // The current contact (3) or private person (4) changed.
  void ContactChanged();
  void PrivatePersonChanged();

  // --- Refresh counting --------------------------------------------------------
  // One user action (a click, a command): the cascades it causes refresh
  // the preview once, when it ends.
  class ActionScope {
   public:
    explicit ActionScope(MainFormModel& model);
    ~ActionScope();
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

   private:
    MainFormModel& model_;
  };
  // Refreshes the preview now, or at the end of the running action.
  void RefreshPreview();

  // --- Restrictions ------------------------------------------------------------
  // The sort column of the organization and private-person lists.
  const char* OrganizationColumn() const;
  const char* PrivatePersonColumn() const;
  // The book and letter restriction applied again to a list, which then
  // stands where the seek left it.
  void RestrictOrganizations();
  void RestrictPrivatepersons();
  void RestrictContacts(const std::string& organizationId);
  // The same, the list then on its first record.
  void FilterOrganizations();
  void FilterPrivatepersons();
  // The while-condition of the organization or private-person list.
  std::string OrganizationCondition() const;
  std::string PrivatePersonCondition() const;
  // The key prefix every record of the restricted list begins with: the
  // book's identifier and the strip's letter ("9" for the digits).
  std::string RunKey();
  // The restricted list on its last record, found by a seek instead of a
  // walk through the whole run.
  void MoveToLastOfRun(TTzDbf& table, const std::string& runKey,
                       const std::string& condition);

  // --- Delete-rule probes -------------------------------------------------------
  // Whether the tables hold records of the book or contacts of the
  // organization, counted in the tables whatever the lists show; the lists
  // stay as they were and no cascade runs.
  bool BookHasRecords(const std::string& bookId);
  bool OrganizationHasContacts(const std::string& organizationId);
  // A walk of the window's own over the lists (the label run) that, like
  // the probes, runs no cascade while it is held.
  class QuietWalk {
   public:
    explicit QuietWalk(MainFormModel& model) : model_(model), saved_(model.probing_) {
      model_.probing_ = true;
    }
    ~QuietWalk() { model_.probing_ = saved_; }
    QuietWalk(const QuietWalk&) = delete;
    QuietWalk& operator=(const QuietWalk&) = delete;

   private:
    MainFormModel& model_;
    bool saved_;
  };

  // --- Enabling rules over the tables ---------------------------------------------
  // The facts of a menu whose list is on table `table` (data::Table).
  MenuFacts Facts(int table);
  MenuItems AddressbookMenu();
  MenuItems OrganizationMenu();
  MenuItems ContactMenu();
  MenuItems PrivatepersonMenu();

 private:
  void BeginDataChange(int origin);
  void EndDataChange(int origin);
  // Runs a step, showing what fails through the view.
  void Guarded(const std::function<void()>& step);
  void Restrict(TTzDbf& table, const char* linkField, const char* column);

  data::TfrmDM& tables_;
  MainFormView& view_;
  int dataChangeOrigin_ = 0;
  int actionDepth_ = 0;
  bool refreshPending_ = false;
  bool probing_ = false;  // a delete rule counts: no cascade runs
};

}  // namespace browser

#endif  // VELORIN_BROWSER_MAIN_FORM_MODEL_H_
