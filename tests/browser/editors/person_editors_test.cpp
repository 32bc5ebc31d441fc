// The contact-person and private-person editors: the salutation lists and
// the stored greeting, the country context, the arrangement of the private
// address, and what a new record is stored with.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "browser/editors/contact_editor.h"
#include "browser/editors/country_picker.h"
#include "browser/editors/privateperson_editor.h"
#include "window_test_fixture.h"

namespace browser_test {
namespace {

using browser::EditorMode;
using browser::TfrmContact;
using browser::TfrmPrivateperson;

// Copies every entry of a combo box in order, so that a whole list can be compared in one
// expectation.
std::vector<std::string> Items(const QComboBox* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i).toStdString());
  return items;
}

// The titles selected in the men's, women's and either-gender lists.
std::vector<std::string> Selection(const QComboBox* men, const QComboBox* women,
                                   const QComboBox* either) {
  std::vector<std::string> selected;
  for (const QComboBox* list : {men, women, either}) {
    // A list with no current entry shows as "-". For example, {"-", "-", "Dear"} means only the
    // either-gender list has a selection.
    selected.push_back(list->currentIndex() < 0 ? "-" : list->currentText().toStdString());
  }
  return selected;
}

using Titles = std::vector<std::string>;

// Each test has one book. Organization adds "Acme" to it and then overwrites its country directly
// in the table.
class PersonEditorsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    book_ = AddBook("Customers");
  }
  // An organization of `country`, current in its table.
  void Organization(const std::string& country) {
    // organization_ keeps the new organization's id, which is later compared with a saved
    // contact's c_o_id.
    organization_ = AddOrganization(book_, "Acme");
    TTzDbf& t = dm().TzDbf2;
    // Lock, put, replace, unlock: the order these tests use for every direct change to the current
    // record.
    t.RLock();
    t.PutFieldStr("o_c", country);
    t.ReplaceRec();
    t.UnLock();
  }
  // Writes any string field of the table's current record. It is also used for pp_c, which holds a
  // country code and not a greeting.
  void StoreGreeting(TTzDbf& table, const char* field, const std::string& greeting) {
    table.RLock();
    table.PutFieldStr(field, greeting);
    table.ReplaceRec();
    table.UnLock();
  }
  std::string book_;
  std::string organization_;
};

// In Add mode the either-gender list preselects its entry while the gendered lists start empty.
// The stored greeting is the list's digit followed by the title, so "Dear" from the third list
// becomes "3Dear".
TEST_F(PersonEditorsTest, AustralianOrganizationGivesAustralianTitles) {
  Organization("AU");
  Then<TfrmContact>([this](TfrmContact& e) {
    EXPECT_EQ(Items(e.RzComboBox2), Titles{"Mr."});
    EXPECT_EQ(Items(e.RzComboBox3), (Titles{"Mrs.", "Miss", "Ms."}));
    EXPECT_EQ(Items(e.RzComboBox4), Titles{"Dear"});
    EXPECT_EQ(Selection(e.RzComboBox2, e.RzComboBox3, e.RzComboBox4),
              (Titles{"-", "-", "Dear"}));
    // Focus starts in RzEdit3, not in RzEdit1, the field the test fills as the last name.
    EXPECT_EQ(QApplication::focusWidget(), e.RzEdit3);
    EXPECT_FALSE(e.RzButton1->isEnabled());
    e.RzEdit1->setText("Smith");
    e.RzButton1Click();
  });
  EXPECT_TRUE(browser::ExecuteContactEditor(Context(), EditorMode::Add));
  TTzDbf& c = dm().TzDbf3;
  EXPECT_EQ(Stored(c, "c_greet"), "3Dear");
  EXPECT_EQ(Stored(c, "c_o_id"), organization_);
  EXPECT_EQ(Stored(c, "c_id").size(), 38u);
  EXPECT_FALSE(c.GetFieldBool("c_standard"));  // even as the only contact
}

// With an empty organization country, the default country NL decides both the titles and the
// private address arrangement.
TEST_F(PersonEditorsTest, OrganizationWithoutCountryUsesTheDefaultCountry) {
  Dutch();
  SetDefaultCountry("NL");
  Organization("");
  Then<TfrmContact>([](TfrmContact& e) {
    EXPECT_EQ(e.CountryContext(), "NL");
    EXPECT_EQ(Items(e.RzComboBox3), Titles{"Mevrouw"});
    EXPECT_EQ(e.PrivateAddress.street->x(), 149);  // Dutch: street first
    EXPECT_EQ(Shown(e.PrivateAddress.streetLabel), "Straat/Nummer/Toevoeging");
    e.RzButton2Click();
  });
  EXPECT_FALSE(browser::ExecuteContactEditor(Context(), EditorMode::Add));
}

// Picking a title in one list clears the other two and marks the editor changed. The women's list
// gives the digit 2, so "2Mevrouw" is stored.
TEST_F(PersonEditorsTest, ChoosingATitleClearsTheOtherListsAndIsStored) {
  Organization("NL");
  AddContact(organization_, "Jansen");
  Then<TfrmContact>([](TfrmContact& e) {
    e.RzComboBox3->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, so the test emits it to stand for the user's
    // pick.
    emit e.RzComboBox3->activated(0);  // the user picks "Mevrouw"
    EXPECT_EQ(Selection(e.RzComboBox2, e.RzComboBox3, e.RzComboBox4),
              (Titles{"-", "Mevrouw", "-"}));
    EXPECT_TRUE(e.EditorChanged());
    e.RzButton1Click();
  });
  EXPECT_TRUE(browser::ExecuteContactEditor(Context(), EditorMode::Edit));
  EXPECT_EQ(Stored(dm().TzDbf3, "c_greet"), "2Mevrouw");
}

// How a stored greeting comes back in the lists, and what saving makes of
// it (NL titles: men "De heer", "Dhr.", women "Mevrouw", either
// "De heer/mevrouw").
TEST_F(PersonEditorsTest, StoredGreetingsSelectTheirTitle) {
  Organization("NL");
  AddContact(organization_, "Jansen");
  // Each case holds the stored greeting, the selection expected in the three lists and the
  // greeting expected after saving.
  struct Case {
    std::string stored;
    Titles selection;
    std::string saved;
  };
  // "1dhr." matches "Dhr." ignoring case and is saved with the list's spelling. "1Sir" matches no
  // title, so the either-gender default is selected and saved. "3Whoever" selects nothing and is
  // written back as it was. "9Odd", with an unknown digit, falls back like "1Sir".
  const Case cases[] = {
      {"1dhr.", {"Dhr.", "-", "-"}, "1Dhr."},                    // case ignored
      {"1Sir", {"-", "-", "De heer/mevrouw"}, "3De heer/mevrouw"},  // gone
      {"3Whoever", {"-", "-", "-"}, "3Whoever"},                 // kept as is
      {"9Odd", {"-", "-", "De heer/mevrouw"}, "3De heer/mevrouw"},
  };
  for (const Case& c : cases) {
    StoreGreeting(dm().TzDbf3, "c_greet", c.stored);
    Then<TfrmContact>([&c](TfrmContact& e) {
      EXPECT_EQ(Selection(e.RzComboBox2, e.RzComboBox3, e.RzComboBox4), c.selection)
          << c.stored;
      // Loading a greeting, even one replaced by a default, is not an edit. The edit to RzEdit6 is
      // what lets the save go ahead.
      EXPECT_FALSE(e.EditorChanged());
      e.RzEdit6->setText("MSc");
      e.RzButton1Click();
    });
    browser::ExecuteContactEditor(Context(), EditorMode::Edit);
    EXPECT_EQ(Stored(dm().TzDbf3, "c_greet"), c.saved) << c.stored;
  }
}

// XX has no titles, so even the either-gender list is empty and the greeting is stored as an empty
// string.
TEST_F(PersonEditorsTest, CountryWithoutTitlesStoresAnEmptyGreeting) {
  Organization("XX");
  Then<TfrmContact>([](TfrmContact& e) {
    EXPECT_EQ(e.RzComboBox4->count(), 0);
    e.RzEdit1->setText("Nobody");
    e.RzButton1Click();
  });
  browser::ExecuteContactEditor(Context(), EditorMode::Add);
  EXPECT_EQ(Stored(dm().TzDbf3, "c_greet"), "");
}

// Both editors refuse a blank last name. The contact editor's refusal comes first, then its close
// question after the spaces were typed, then the private-person refusal. Closing the untouched
// private-person editor asks nothing.
TEST_F(PersonEditorsTest, BlankLastNameIsRefusedInBothPersonEditors) {
  Organization("NL");
  Then<TfrmContact>([this](TfrmContact& e) {
    e.RzEdit1->setText("  ");
    EXPECT_FALSE(e.RzButton1Click());
    dialogs_.AnswerNo();
    e.RzButton2Click();
  });
  EXPECT_FALSE(browser::ExecuteContactEditor(Context(), EditorMode::Add));
  Then<TfrmPrivateperson>([this](TfrmPrivateperson& e) {
    EXPECT_FALSE(e.RzButton1Click());
    EXPECT_EQ(QApplication::focusWidget(), e.RzEdit1);
    e.RzButton2Click();
  });
  EXPECT_EQ(browser::ExecutePrivatepersonEditor(Context(), EditorMode::Add), "");
  EXPECT_EQ(Messages(), (Titles{"Lastname is mandatory.", "Do you want to save the changes?",
                                 "Lastname is mandatory."}));
  // Neither the contact nor the private-person table gained a record.
  EXPECT_EQ(dm().TzDbf3.GetFilteredCount(), 0);
  EXPECT_EQ(dm().TzDbf4.GetFilteredCount(), 0);
}

// A private person's own country decides its titles and its layout.
TEST_F(PersonEditorsTest, AustralianPrivatePersonInADutchInstallation) {
  Dutch();
  SetDefaultCountry("NL");
  AddPrivatePerson(book_, "Smith");
  // Sets the private person's own country to AU, which then overrides the NL default for titles
  // and layout.
  StoreGreeting(dm().TzDbf4, "pp_c", "AU");
  Then<TfrmPrivateperson>([](TfrmPrivateperson& e) {
    EXPECT_EQ(Items(e.RzComboBox3), (Titles{"Mrs.", "Miss", "Ms."}));
    const browser::AddressRow& a = e.Address;
    EXPECT_EQ(a.number->x(), 154);
    EXPECT_EQ(a.addition->x(), 225);
    EXPECT_EQ(a.street->x(), 297);
    EXPECT_EQ(a.place->x(), 154);
    EXPECT_EQ(a.postcode->x(), 395);
    EXPECT_EQ(Shown(a.streetLabel), "Nummer/Toevoeging/Straat");
    EXPECT_EQ(Shown(a.postcodeLabel), "Plaats/Postcode");
    // Tab order: the titles, then number, addition, street, place, postcode.
    EXPECT_EQ(NextInTabOrder(e.RzComboBox4), a.number);
    EXPECT_EQ(NextInTabOrder(a.number), a.addition);
    EXPECT_EQ(NextInTabOrder(a.addition), a.street);
    EXPECT_EQ(NextInTabOrder(a.street), a.place);
    EXPECT_EQ(NextInTabOrder(a.place), a.postcode);
    // After the postcode, Tab reaches the widget named "pp_tel_1".
    EXPECT_EQ(NextInTabOrder(a.postcode)->objectName(), "pp_tel_1");
    EXPECT_EQ(e.RzEdit21->text(), "AU");
    e.RzButton2Click();
  });
  browser::ExecutePrivatepersonEditor(Context(), EditorMode::Edit);
}

// A new private person starts in the default country AU, and saving without choosing a title still
// stores "3Dear".
TEST_F(PersonEditorsTest, NewPrivatePersonStartsInTheDefaultCountry) {
  Then<TfrmPrivateperson>([](TfrmPrivateperson& e) {
    EXPECT_EQ(e.RzEdit21->text(), "AU");
    EXPECT_EQ(e.RzEdit12->text(), "Australia");
    e.RzEdit1->setText("de Vries");
    e.RzButton1Click();
  });
  EXPECT_EQ(browser::ExecutePrivatepersonEditor(Context(), EditorMode::Add), "DE VRIES");
  TTzDbf& p = dm().TzDbf4;
  EXPECT_EQ(Stored(p, "pp_a_id"), book_);
  EXPECT_EQ(Stored(p, "pp_c"), "AU");
  EXPECT_EQ(Stored(p, "pp_greet"), "3Dear");
}

// Another country refills the titles and resets the selection to the either-gender default,
// dropping the women's pick. The layout chosen at opening stays: the street remains at x 154.
TEST_F(PersonEditorsTest, AnotherCountryRefillsTheTitlesButKeepsTheArrangement) {
  AddPrivatePerson(book_, "Smith");  // NL, in an English (AU) installation
  Then<TfrmPrivateperson>([this](TfrmPrivateperson& e) {
    EXPECT_EQ(e.Address.street->x(), 154);  // NL: street first
    e.RzComboBox3->setCurrentIndex(0);
    emit e.RzComboBox3->activated(0);
    Then<browser::TfrmSelectCountry>([](browser::TfrmSelectCountry& picker) {
      picker.RzStringGrid1->setCurrentCell(0, 0);  // AU
      picker.RzButton2->click();
    });
    e.RzButton3Click();
    EXPECT_EQ(e.RzEdit21->text(), "AU");
    EXPECT_EQ(Items(e.RzComboBox3), (Titles{"Mrs.", "Miss", "Ms."}));
    EXPECT_EQ(Selection(e.RzComboBox2, e.RzComboBox3, e.RzComboBox4),
              (Titles{"-", "-", "Dear"}));
    EXPECT_EQ(e.Address.street->x(), 154);
    e.RzButton1Click();
  });
  EXPECT_EQ(browser::ExecutePrivatepersonEditor(Context(), EditorMode::Edit), "SMITH");
  EXPECT_EQ(Stored(dm().TzDbf4, "pp_greet"), "3Dear");
  EXPECT_EQ(Stored(dm().TzDbf4, "pp_c"), "AU");
}

}  // namespace
}  // namespace browser_test
