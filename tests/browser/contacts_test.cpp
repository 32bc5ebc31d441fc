// The contact list of the current organization: starting on the default
// contact, changing the default, sorting and searching within the
// organization.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "main_form_fixture.h"

namespace browser_test {
namespace {

class ContactsTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    book_ = AddBook("Customers");
    const std::string acme = AddOrganization(book_, "Acme");
    AddContact(acme, "Adams", false, "Zoe");
    AddContact(acme, "Baker", true, "Yves");
    AddContact(acme, "Clark", false, "Xena");
    const std::string bakery = AddOrganization(book_, "Bakery");
    AddContact(bakery, "Evans", false, "Bob");
    AddContact(bakery, "Davis", false, "Ann");
  }

  // c_standard of each contact of the list, by last name.
  std::vector<std::string> Defaults(browser::TfrmMainForm& form) {
    std::vector<std::string> defaults;
    TTzDbf& contacts = dm().TzDbf3;
    const int rows = form.dbAdvSGContacts->model()->rowCount();
    const int start = form.dbAdvSGContacts->CurrentRow();
    form.dbAdvSGContacts->MoveBy(-start);
    for (int row = 0; row < rows; ++row) {
      if (contacts.GetFieldBool("c_standard")) {
        defaults.push_back(TrimmedField(contacts, "c_ln"));
      }
      form.dbAdvSGContacts->MoveBy(1);
    }
    return defaults;
  }

  std::string book_;
};

TEST_F(ContactsTest, TheListStartsOnTheDefaultContactElseOnTheFirst) {
  browser::TfrmMainForm& form = Start();
  EXPECT_EQ(Rows(form.dbAdvSGContacts),
            (std::vector<std::string>{"Adams", "Baker", "Clark"}));
  EXPECT_EQ(CurrentText(form.dbAdvSGContacts), "Baker");
  ClickRow(form.dbAdvSGOrganizations, 1);
  EXPECT_EQ(Rows(form.dbAdvSGContacts),
            (std::vector<std::string>{"Davis", "Evans"}));
  EXPECT_EQ(CurrentText(form.dbAdvSGContacts), "Davis");
}

TEST_F(ContactsTest, SettingAnotherDefaultClearsTheOldOne) {
  browser::TfrmMainForm& form = Start();
  ClickRow(form.dbAdvSGContacts, 2);  // Clark
  dialogs_.AnswerYes();
  form.Standaardcontactpersoon1Click();
  EXPECT_EQ(Messages().back(),
            "Do you want to make this contact the standard contact?");
  EXPECT_EQ(CurrentText(form.dbAdvSGContacts), "Clark");
  form.pmContactsPopup();
  EXPECT_TRUE(form.Standaardcontactpersoon1->isVisible());
  EXPECT_TRUE(form.Standaardcontactpersoon1->isChecked());
  ClickRow(form.dbAdvSGContacts, 1);  // Baker, the old default
  form.pmContactsPopup();
  EXPECT_FALSE(form.Standaardcontactpersoon1->isChecked());
  EXPECT_EQ(Defaults(form), std::vector<std::string>{"Clark"});

  // Taking the default away again asks the other question.
  ClickRow(form.dbAdvSGContacts, 2);  // Clark
  dialogs_.AnswerYes();
  form.Standaardcontactpersoon1Click();
  EXPECT_EQ(Messages().back(),
            "Do you want to make this contact not the standard contact anymore?");
  EXPECT_TRUE(Defaults(form).empty());
  EXPECT_FALSE(dm().TzDbf3.ControlsDisabled());
}

TEST_F(ContactsTest, SortAndSearchStayWithinTheOrganization) {
  browser::TfrmMainForm& form = Start();
  form.RzComboBox2->setCurrentIndex(3);  // by first name
  form.RzComboBox2Change();
  EXPECT_EQ(Rows(form.dbAdvSGContacts),
            (std::vector<std::string>{"Clark", "Baker", "Adams"}));
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Acme");

  // "Bob" is a first name of the other organization: not found here, so the
  // list stands on its last contact.
  form.RzButtonEdit2->setText("bob");
  form.RzButtonEdit2ButtonClick();
  EXPECT_EQ(Rows(form.dbAdvSGContacts),
            (std::vector<std::string>{"Clark", "Baker", "Adams"}));
  EXPECT_EQ(CurrentText(form.dbAdvSGContacts), "Adams");
  form.RzButtonEdit2->setText("yv");
  form.RzButtonEdit2ButtonClick();
  EXPECT_EQ(CurrentText(form.dbAdvSGContacts), "Baker");
}

}  // namespace
}  // namespace browser_test
