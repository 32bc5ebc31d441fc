// The address-book window with its standard hooks: every command opens the
// real editor, and what the editor stores is what the lists and the preview
// show.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "browser/editors/addressbook_editor.h"
#include "browser/editors/contact_editor.h"
#include "browser/editors/organization_editor.h"
#include "browser/editors/privateperson_editor.h"
#include "browser/standard_hooks.h"
#include "browser/testdata/test_data_window.h"
#include "window_test_fixture.h"

namespace browser_test {
namespace {

using browser::TfrmAddressbook;
using browser::TfrmContact;
using browser::TfrmOrganization;
using browser::TfrmPrivateperson;

// A word processor with one open document; the insertion is recorded.
class OneDocument : public word::Application {
 public:
  // This word processor reports a fixed version and one open document.
  std::string Version() override { return "1"; }
  int DocumentCount() override { return 1; }
  // The document and the selection both throw HostError; the test's own InsertAddress hook takes
  // the application but never uses them.
  word::Document& ActiveDocument() override { throw word::HostError("none"); }
  word::Selection& GetSelection() override { throw word::HostError("none"); }
  void SetScreenUpdating(bool) override {}
  void ScreenRefresh() override {}
};

TEST_F(WindowTest, BookOrganizationContactDefaultEditInsertDelete) {
  state_.wordApplication = std::make_shared<OneDocument>();
  // The standard hooks open the real editors through the fixture's runner; only the insertion is
  // replaced, to capture the text block.
  browser::BrowserHooks hooks = browser::StandardHooks(state_, Runner());
  std::string inserted;
  hooks.InsertAddress = [&inserted](word::Application&, const std::string& block,
                                    const output::ComposedAddress&,
                                    const SharedSettings&, int) { inserted = block; };
  browser::TfrmMainForm& form = Start(hooks);

  // Each script queued by Then acts on the editor opened by the next form command, filling its
  // fields and pressing the first button to save.
  Then<TfrmAddressbook>([](TfrmAddressbook& e) {
    e.RzEdit1->setText("Customers");
    e.RzButton1Click();
  });
  form.ToevoegenAdresboek();
  EXPECT_EQ(ChosenBook(), "Customers");

  Then<TfrmOrganization>([](TfrmOrganization& e) {
    e.RzEdit1->setText("Acme");
    // Only the first of the organization's address blocks is filled, and its street is expected in
    // the inserted text.
    e.Addresses[0].street->setText("George St");
    e.Addresses[0].number->setText("5");
    e.Addresses[0].postcode->setText("2000");
    e.Addresses[0].place->setText("Sydney");
    e.RzButton1Click();
  });
  form.AddOrganization();
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations), std::vector<std::string>{"Acme"});

  Then<TfrmContact>([](TfrmContact& e) {
    e.RzEdit3->setText("J.");
    e.RzEdit1->setText("Jansen");
    e.RzButton1Click();
  });
  form.AddContact();
  EXPECT_EQ(Rows(form.dbAdvSGContacts), std::vector<std::string>{"Jansen"});
  // A contact added through the editor does not become the default by itself.
  EXPECT_FALSE(dm().TzDbf3.GetFieldBool("c_standard"));

  dialogs_.AnswerYes();
  // Confirming makes the only contact the default.
  form.Standaardcontactpersoon1Click();
  EXPECT_TRUE(dm().TzDbf3.GetFieldBool("c_standard"));

  Then<TfrmOrganization>([](TfrmOrganization& e) {
    EXPECT_EQ(e.RzEdit1->text(), "Acme");
    e.RzEdit1->setText("Acme Holding");
    e.RzButton1Click();
  });
  // A double-click on the organization grid opens the editor in edit mode, with the stored name
  // already filled in.
  form.dbAdvSGOrganizationsDblClick();
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations), std::vector<std::string>{"Acme Holding"});
  // After saving, the organization's record is left unlocked.
  EXPECT_FALSE(dm().TzDbf2.IsLocked(dm().TzDbf2.RecNo()));
  // The preview memo is refreshed with the new name.
  EXPECT_NE(form.RzMemo1->toPlainText().indexOf("Acme Holding"), -1);

  form.btnSelectClick();
  // The inserted block joins the organization name, the contact's last name and the street.
  EXPECT_NE(inserted.find("Acme Holding"), std::string::npos);
  EXPECT_NE(inserted.find("Jansen"), std::string::npos);
  EXPECT_NE(inserted.find("George St"), std::string::npos);

  dialogs_.AnswerYes();
  // The contact goes first, since an organization with contacts cannot be deleted.
  form.DeleteContact();
  dialogs_.AnswerYes();
  form.DeleteOrganization();
  EXPECT_TRUE(Rows(form.dbAdvSGOrganizations).empty());
  // No command left any of the four tables with its controls disabled.
  for (TTzDbf* table : {&dm().TzDbf1, &dm().TzDbf2, &dm().TzDbf3, &dm().TzDbf4}) {
    EXPECT_FALSE(table->ControlsDisabled());
  }
}

TEST_F(WindowTest, PrivatePersonAddedAndRenamedThroughTheWindow) {
  AddBook("Customers");
  browser::TfrmMainForm& form = Start(browser::StandardHooks(state_, Runner()));
  // This switches the lists to private persons before the add and edit commands.
  form.btnPrivatepersonsClick();
  Then<TfrmPrivateperson>([](TfrmPrivateperson& e) {
    e.RzEdit1->setText("Smith");
    e.RzButton1Click();
  });
  form.AddPrivateperson();
  EXPECT_EQ(PrivatePersonRows(), std::vector<std::string>{"Smith"});
  Then<TfrmPrivateperson>([](TfrmPrivateperson& e) {
    e.RzEdit1->setText("Smythe");
    e.RzButton1Click();
  });
  form.EditPrivateperson();
  EXPECT_EQ(PrivatePersonRows(), std::vector<std::string>{"Smythe"});
  EXPECT_FALSE(dm().TzDbf4.ControlsDisabled());
}

// The hidden window's books appear in the list when it closes; the book
// chosen before stays chosen.
TEST_F(WindowTest, BooksOfATestDataRunAreListed) {
  AddBook("Customers");
  browser::BrowserHooks hooks = browser::StandardHooks(state_, Runner());
  browser::TfrmMainForm& form = Start(hooks);
  Then<browser::TfrmExtraDBFunc>([](browser::TfrmExtraDBFunc& w) {
    // The value 2 leads to two books beyond "Customers", three in all. RzButton2 runs the
    // generation and RzButton1 closes the window.
    w.RzSpinEdit1->setValue(2);
    w.RzButton2->click();
    w.RzButton1->click();
  });
  hooks.ShowTestData(form);
  // The new books are listed only after the window closes, and "Customers" stays chosen rather
  // than one of the new books.
  EXPECT_EQ(BookEntries().size(), 3u);
  EXPECT_EQ(ChosenBook(), "Customers");
  EXPECT_FALSE(dm().TzDbf1.ControlsDisabled());
}

// A first run over an empty database: its book is listed and chosen at
// once, with its organizations and their contacts, and the progress shows
// the numbers of the last records added.
TEST_F(WindowTest, AFirstTestDataRunShowsItsBookAtOnce) {
  browser::BrowserHooks hooks = browser::StandardHooks(state_, Runner());
  browser::TfrmMainForm& form = Start(hooks);
  // Over an empty database the list starts with the placeholder.
  ASSERT_EQ(BookEntries(), std::vector<std::string>{"<< No addressbooks >>"});
  std::string progress;
  Then<browser::TfrmExtraDBFunc>([&progress](browser::TfrmExtraDBFunc& w) {
    w.RzSpinEdit2->setValue(5);
    w.RzSpinEdit3->setValue(2);
    w.RzButton2->click();
    // The status is read before the window closes; its counts show 5 organizations and 2 contacts,
    // as set in the two spin boxes, and no private persons.
    progress = w.StatusText->text().toStdString();
    w.RzButton1->click();
  });
  hooks.ShowTestData(form);
  EXPECT_EQ(progress, "Adresboek: 1 - Organisatie: 5 - Contactpersonen: 2 - Privé-personen: 0");
  ASSERT_EQ(BookEntries().size(), 1u);
  EXPECT_NE(BookEntries()[0], "<< No addressbooks >>");
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations).size(), 5u);
  // The first organization is shown with its two contacts, so the new book was chosen without any
  // further command.
  EXPECT_EQ(Rows(form.dbAdvSGContacts).size(), 2u);
}

}  // namespace
}  // namespace browser_test
