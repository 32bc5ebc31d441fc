// A database folder with the four tables, the add-in's state over it and
// the address-book window on top, offscreen and answered by a scripted
// dialog service. Records are written as the editors write them, through
// the record interface; "another workstation" is a second data module with
// its own engine on the same folder.

#ifndef VELORIN_TESTS_BROWSER_MAIN_FORM_FIXTURE_H_
#define VELORIN_TESTS_BROWSER_MAIN_FORM_FIXTURE_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browser/common/standalone_addin.h"
#include "browser/grid/db_grid.h"
#include "browser/main_form.h"
#include "data/record_id.h"
#include "platform/scripted_dialog_service.h"
#include "settings/default_settings.h"

namespace browser_test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Writes one new record. It clears the record buffer and sets each named field: c_standard as a
// boolean that is true only for "T", every other field as a string. It then appends under an
// append lock. A refused lock throws std::runtime_error, so a test fails loudly instead of
// silently writing nothing.
inline void Append(TTzDbf& table, const Fields& fields) {
  table.ClearRecord();
  for (const auto& [name, value] : fields) {
    if (name == "c_standard") {
      table.PutFieldBool(name, value == "T");
    } else {
      table.PutFieldStr(name, value);
    }
  }
  if (!table.ALock()) throw std::runtime_error("append lock refused");
  table.AppendRec();
  table.UnLock();
}

// The tables as another workstation has them open.
struct Workstation {
  // Opens a second data module, with its own engine and dialog service, on the same database
  // folder with language 2. A non-empty error text from CreateDataModule is thrown.
  explicit Workstation(const std::string& databasePath) {
    const std::string error = data::CreateDataModule(
        module, engine, dialogs, databasePath, 2);
    if (!error.empty()) throw std::runtime_error(error);
  }
  // dialogs and engine are declared before module, so they are built before the constructor body
  // uses them and destroyed after the module.
  platform::ScriptedDialogService dialogs;
  engine::Engine engine;
  std::unique_ptr<data::TfrmDM> module;
};

// Each test gets a fresh temporary folder holding settings and an empty database, the add-in state
// over it, and at most one main form, made by Start.
class MainFormTest : public ::testing::Test {
 protected:
  // A QApplication must exist before any widget and is made once per process. argc and argv are
  // static because QApplication keeps references to them.
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "browser_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);  // lives until the process ends
    }
  }

  // XDG_CONFIG_HOME is pointed into the temporary folder, so configuration lookups that follow it
  // stay there. The language is set before the default settings are written and the data module is
  // created, since both take it. The dialog service goes into state_ before any form exists. A
  // failed ASSERT here ends the test before its body runs.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    const std::filesystem::path root = folder_.path().toStdString();
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    state_.language = 2;
    state_.files = SettingsFiles{root};
    WriteDefaultSettings(*state_.files, state_.language, root);
    state_.dialogs = &dialogs_;
    databasePath_ = (root / "db").string();
    const std::string error = data::CreateDataModule(
        state_.dataModule, state_.engine, dialogs_, databasePath_,
        state_.language);
    ASSERT_EQ(error, "");
  }

  // The form is destroyed before the data module, so the window goes before the tables it shows.
  void TearDown() override {
    form_.reset();
    state_.dataModule.reset();
  }

  data::TfrmDM& dm() { return *state_.dataModule; }

  // The default argument draws a new id on each call. The id is returned so that organizations and
  // private persons can refer to the book.
  std::string AddBook(const std::string& name,
                      const std::string& id = data::NewRecordId()) {
    Append(dm().TzDbf1, {{"a_id", id}, {"a_name", name}});
    return id;
  }

  // Street, postcode and place are each written twice, to the o_pa_ fields and the o_grid_ fields.
  std::string AddOrganization(const std::string& book, const std::string& name,
                              const std::string& postcode = "1234 AB",
                              const std::string& street = "Hoofdstraat") {
    const std::string id = data::NewRecordId();
    Append(dm().TzDbf2,
           {{"o_id", id}, {"o_a_id", book}, {"o_name_1", name},
            {"o_pa_s", street}, {"o_pa_n", "12"}, {"o_pa_pc", postcode},
            {"o_pa_pl", "Amsterdam"}, {"o_c", "NL"}, {"o_grid_s", street},
            {"o_grid_pc", postcode}, {"o_grid_pl", "Amsterdam"}});
    return id;
  }

  // standard is written as "T" or "F" in c_standard, which Append turns into a boolean.
  std::string AddContact(const std::string& organization,
                         const std::string& lastName, bool standard = false,
                         const std::string& firstName = "") {
    const std::string id = data::NewRecordId();
    Append(dm().TzDbf3, {{"c_id", id}, {"c_o_id", organization},
                         {"c_ln", lastName}, {"c_fn", firstName},
                         {"c_init", "J."}, {"c_greet", "1Mr."},
                         {"c_standard", standard ? "T" : "F"}});
    return id;
  }

  std::string AddPrivatePerson(const std::string& book,
                               const std::string& lastName) {
    const std::string id = data::NewRecordId();
    Append(dm().TzDbf4, {{"pp_id", id}, {"pp_a_id", book}, {"pp_ln", lastName},
                         {"pp_s", "Dorpsstraat"}, {"pp_n", "5"},
                         {"pp_pc", "9711 AA"}, {"pp_pl", "Groningen"},
                         {"pp_c", "NL"}});
    return id;
  }

  // Writes through the other workstation's module, not through this fixture's tables.
  static void AddOrganizationElsewhere(Workstation& other,
                                       const std::string& book,
                                       const std::string& name) {
    Append(other.module->TzDbf2, {{"o_id", data::NewRecordId()},
                                  {"o_a_id", book}, {"o_name_1", name}});
  }

  // Creates the window and shows it (so the grids have their size).
  browser::TfrmMainForm& Start(browser::BrowserHooks hooks = {}) {
    // Replaces any earlier form. Pending events are processed after show, so the grids have their
    // size before the test reads them.
    form_ = std::make_unique<browser::TfrmMainForm>(state_, std::move(hooks));
    form_->show();
    QApplication::processEvents();
    return *form_;
  }

  // Strips trailing spaces. For an all-space field, find_last_not_of gives npos, npos + 1 wraps to
  // 0, and the whole string is erased.
  static std::string TrimmedField(TTzDbf& table, const char* field) {
    std::string text = table.GetFieldStr(field);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  // The texts of the first column of every row a grid shows.
  static std::vector<std::string> Rows(const browser::TvrRzDBGrid* grid) {
    std::vector<std::string> rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      rows.push_back(grid->CellText(row, 0).toStdString());
    }
    return rows;
  }
  // The private persons' grid has its size only once its page was shown.
  std::vector<std::string> PrivatePersonRows() {
    // Needs Start to have run. Switches to page 1, processes events so the grid gets its size,
    // reads the rows, then restores the page that was current.
    const int page = form_->RzPageControl1->currentIndex();
    form_->RzPageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    std::vector<std::string> rows = Rows(form_->dbAdvSGPrivatepersons);
    form_->RzPageControl1->setCurrentIndex(page);
    return rows;
  }
  static std::string CurrentText(const browser::TvrRzDBGrid* grid) {
    const int row = grid->CurrentRow();
    return row < 0 ? "<none>" : grid->CellText(row, 0).toStdString();
  }
  std::vector<std::string> BookEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < form_->cbxAddressbooks->count(); ++i) {
      entries.push_back(form_->cbxAddressbooks->itemText(i).toStdString());
    }
    return entries;
  }
  std::string ChosenBook() const {
    return form_->cbxAddressbooks->currentText().toStdString();
  }
  // The user picks entry `text` of the book list.
  void ChooseBook(const std::string& text) {
    // findText gives -1 for a missing entry, which leaves the list with no choice. The change
    // handler is then called explicitly, as the user's pick would.
    form_->cbxAddressbooks->setCurrentIndex(
        form_->cbxAddressbooks->findText(QString::fromStdString(text)));
    form_->cbxAddressbooksChange();
  }
  // The user clicks row `row` of a grid.
  static void ClickRow(browser::TvrRzDBGrid* grid, int row) {
    // MoveBy takes an offset, so the distance from the current row is passed; for example, current
    // row 1 and target row 3 give MoveBy(2).
    grid->MoveBy(row - grid->CurrentRow());
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Messages() const {
    // The texts come in call order from the scripted dialog service.
    std::vector<std::string> texts;
    for (const auto& call : dialogs_.calls()) texts.push_back(call.text);
    return texts;
  }

  // Declared first, so it is destroyed last: the database folder outlives the data module and the
  // form, and form_, declared last, is destroyed first.
  QTemporaryDir folder_;
  std::string databasePath_;
  platform::ScriptedDialogService dialogs_;
  browser::StandaloneAddin state_;
  std::unique_ptr<browser::TfrmMainForm> form_;
};

}  // namespace browser_test

#endif  // VELORIN_TESTS_BROWSER_MAIN_FORM_FIXTURE_H_
