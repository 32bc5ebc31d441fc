// The letter strip, the sort choices, the search boxes with their
// placeholder, and the view reset.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "main_form_fixture.h"

namespace browser_test {
namespace {

using browser::EditorMode;

// Each organization is given a name, a zipcode and a street, and the two private persons get a
// name only. The names cover two cases: "beta" is lower-case, so the B letter has to match without
// regard to case. "Bravo" sorts after "beta" because 'e' comes before 'r'. The zipcodes and
// streets are chosen so that each sort order ranks the three organizations differently.
class SearchSortTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    book_ = AddBook("Customers");
    AddOrganization(book_, "Alpha", "1011 AA", "Zuidweg");
    AddOrganization(book_, "beta", "AB 12", "Noordweg");
    AddOrganization(book_, "Bravo", "2022 BB", "Oostweg");
    AddPrivatePerson(book_, "Adams");
    AddPrivatePerson(book_, "Brown");
  }
  // Letter-strip columns: 0 shows every record, and 1 to 26 are the letters A to Z, so B is 2 and
  // M is 13. Column 27 holds the keys that begin with a digit.
  static constexpr int kAll = 0;
  static constexpr int kLetterB = 2;
  static constexpr int kLetterM = 13;
  static constexpr int kDigits = 27;
  std::string book_;
};

// Choosing a letter filters the organization list and the private-person list at the same time.
TEST_F(SearchSortTest, ALetterRestrictsBothListsAndAllShowsEverything) {
  browser::TfrmMainForm& form = Start();
  form.RzStringGrid1->setCurrentCell(kLetterB, 0);
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            (std::vector<std::string>{"beta", "Bravo"}));
  EXPECT_EQ(PrivatePersonRows(), std::vector<std::string>{"Brown"});
  form.RzStringGrid1->setCurrentCell(kAll, 0);
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            (std::vector<std::string>{"Alpha", "beta", "Bravo"}));
  // A letter without records empties the lists.
  form.RzStringGrid1->setCurrentCell(kLetterM, 0);
  EXPECT_TRUE(Rows(form.dbAdvSGOrganizations).empty());
}

TEST_F(SearchSortTest, DigitsByZipcodeAndSortingKeepTheLetter) {
  browser::TfrmMainForm& form = Start();
  // Sorting by zipcode compares "1011 AA" < "2022 BB" < "AB 12", so the order becomes Alpha,
  // Bravo, beta.
  form.RzComboBox1->setCurrentIndex(2);  // by zipcode
  form.RzComboBox1Change();
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            (std::vector<std::string>{"Alpha", "Bravo", "beta"}));
  // The letter strip filters on the current sort key, here the zipcode. Only "1011 AA" and "2022
  // BB" begin with a digit, so only Alpha and Bravo remain.
  form.RzStringGrid1->setCurrentCell(kDigits, 0);
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            (std::vector<std::string>{"Alpha", "Bravo"}));
  // Changing the sort order keeps the digits column chosen, and it is now applied to streets. No
  // street begins with a digit.
  form.RzComboBox1->setCurrentIndex(1);  // by street: Noordweg, Oostweg, Zuidweg
  form.RzComboBox1Change();
  // The book's first organization by street does not begin with a digit.
  EXPECT_TRUE(Rows(form.dbAdvSGOrganizations).empty());
  EXPECT_EQ(form.LetterRow(), kDigits);
}

// A search jumps to the first record whose name begins with the typed text, ignoring case. When
// nothing matches, the cursor stays on the last record in name order, which is Bravo.
TEST_F(SearchSortTest, SearchFindsTheBeginningOrStandsOnTheLast) {
  browser::TfrmMainForm& form = Start();
  form.RzButtonEdit1->setText("bra");
  form.RzButtonEdit1ButtonClick();
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Bravo");
  form.RzButtonEdit1->setText("zzz");
  form.RzButtonEdit1ButtonClick();
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Bravo");
  form.RzButtonEdit1->setText("alp");
  QTest::keyClick(form.RzButtonEdit1, Qt::Key_Return);  // Enter searches too
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Alpha");
  // A text no table can store is found nowhere.
  form.RzButtonEdit1->setText(QString::fromUtf8("\xe6\xbc\xa2"));
  form.RzButtonEdit1ButtonClick();
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Bravo");
  // A text that cannot be stored in a table is not treated as an error, so no message box appears.
  EXPECT_TRUE(Messages().empty());

  // The private-person list has its own search box, RzButtonEdit3.
  form.RzButtonEdit3->setText("b");
  form.RzButtonEdit3ButtonClick();
  EXPECT_EQ(CurrentText(form.dbAdvSGPrivatepersons), "Brown");
}

TEST_F(SearchSortTest, NotFoundStandsOnTheLastOfTheRestrictedListWhateverFollows) {
  // Books whose records lie before and after this book's in every order.
  const std::string before =
      AddBook("Before", "{00000000-0000-4000-8000-000000000000}");
  const std::string after =
      AddBook("After", "{FFFFFFFF-0000-4000-8000-000000000000}");
  AddOrganization(before, "Zulu");
  AddOrganization(after, "Aardvark");
  AddOrganization(book_, "Charlie");
  AddPrivatePerson(after, "Aalders");
  browser::TfrmMainForm& form = Start();
  ChooseBook("Customers");
  // The cursor is moved back to the start first, so landing on the last record proves the
  // not-found jump happened, rather than the cursor simply staying where it was.
  form.dbAdvSGOrganizations->MoveBy(-10);
  form.RzButtonEdit1->setText("zzz");
  form.RzButtonEdit1ButtonClick();
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            (std::vector<std::string>{"Alpha", "beta", "Bravo", "Charlie"}));
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Charlie");

  // While B is chosen, a failed search stops on Bravo, the last record of the B run, and not on
  // Charlie.
  form.RzStringGrid1->setCurrentCell(kLetterB, 0);
  form.RzButtonEdit1->setText("bz");
  form.RzButtonEdit1ButtonClick();
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            (std::vector<std::string>{"beta", "Bravo"}));
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Bravo");

  // The letter is reset to all first. The private-person search must then stop on Brown, not on
  // Aalders from another book.
  form.RzStringGrid1->setCurrentCell(kAll, 0);
  form.RzButtonEdit3->setText("zzz");
  form.RzButtonEdit3ButtonClick();
  EXPECT_EQ(PrivatePersonRows(), (std::vector<std::string>{"Adams", "Brown"}));
  EXPECT_EQ(CurrentText(form.dbAdvSGPrivatepersons), "Brown");

  // The End key goes to the same record.
  form.dbAdvSGOrganizations->MoveBy(-10);
  QTest::keyClick(form.dbAdvSGOrganizations, Qt::Key_End);
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Charlie");

  // This book's records come last in the index. The not-found jump must still stay on its single
  // record.
  ChooseBook("After");  // the last run of the index
  form.RzButtonEdit1->setText("zzz");
  form.RzButtonEdit1ButtonClick();
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            std::vector<std::string>{"Aardvark"});
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Aardvark");
  form.RzStringGrid1->setCurrentCell(kLetterM, 0);  // an empty run
  // Searching inside a run that has no records leaves the list empty.
  form.RzButtonEdit1ButtonClick();
  EXPECT_TRUE(Rows(form.dbAdvSGOrganizations).empty());
}

// The placeholder is compared without regard to case: the upper-case variant is cleared on enter
// just as the real one is. Leaving the box with only spaces in it restores the placeholder.
TEST_F(SearchSortTest, PlaceholderComesBackOnLeavingAnEmptyBox) {
  browser::TfrmMainForm& form = Start();
  QLineEdit* box = form.RzButtonEdit1;
  EXPECT_EQ(box->text(), "<< Search text >>");
  form.RzButtonEdit1Enter();
  EXPECT_EQ(box->text(), "");
  box->setText("   ");
  form.RzButtonEdit1Exit();
  EXPECT_EQ(box->text(), "<< Search text >>");
  box->setText("<< SEARCH TEXT >>");
  form.RzButtonEdit1Enter();
  EXPECT_EQ(box->text(), "");
  // Searching the placeholder does nothing.
  ClickRow(form.dbAdvSGOrganizations, 1);
  box->setText("<< search text >>");
  form.RzButtonEdit1ButtonClick();
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "beta");
}

TEST_F(SearchSortTest, AddingWhileALetterIsChosenShowsAllAgain) {
  browser::BrowserHooks hooks;
  // This hook stands in for the editor. It appends "Mike" directly and returns its identifier in
  // capitals.
  hooks.ExecuteOrganizationEditor = [this](EditorMode mode, int page) {
    EXPECT_EQ(mode, EditorMode::Add);
    EXPECT_EQ(page, -1);
    AddOrganization(book_, "Mike");
    return std::string("MIKE");
  };
  browser::TfrmMainForm& form = Start(hooks);
  form.RzStringGrid1->setCurrentCell(kLetterM, 0);
  form.AddOrganization();
  // After an add, the letter goes back to all, even though Mike would also be shown under M.
  EXPECT_EQ(form.LetterRow(), kAll);
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            (std::vector<std::string>{"Alpha", "beta", "Bravo", "Mike"}));
  EXPECT_EQ(PrivatePersonRows(),
            (std::vector<std::string>{"Adams", "Brown"}));
}

TEST_F(SearchSortTest, TheHouseResetsTheView) {
  // "Archive" sorts before "Customers", so the reset has to choose it.
  AddBook("Archive");  // first in order
  browser::TfrmMainForm& form = Start();
  ChooseBook("Customers");
  form.btnPrivatepersonsClick();
  form.RzComboBox3->setCurrentIndex(2);
  form.RzComboBox3Change();
  form.RzComboBox1->setCurrentIndex(3);
  form.RzComboBox1Change();
  form.RzStringGrid1->setCurrentCell(kLetterB, 0);
  form.RzButtonEdit1->setText("bra");
  form.RzButtonEdit3->setText("b");

  // Clicking the image resets everything set above: the page, the book, the letter, all three sort
  // boxes and all three search boxes.
  form.Image1Click();
  EXPECT_EQ(form.ActivePage(), 0);
  EXPECT_EQ(ChosenBook(), "Archive");
  EXPECT_EQ(form.LetterRow(), kAll);
  for (QComboBox* sort : {form.RzComboBox1, form.RzComboBox2, form.RzComboBox3}) {
    EXPECT_EQ(sort->currentIndex(), 0);
  }
  for (QLineEdit* box : {form.RzButtonEdit1, form.RzButtonEdit2, form.RzButtonEdit3}) {
    EXPECT_EQ(box->text(), "<< Search text >>");
  }
  ChooseBook("Customers");
  // Name order for Customers confirms that the sort was really reset to index 0.
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations),
            (std::vector<std::string>{"Alpha", "beta", "Bravo"}));
}

// Identifiers and names may hold the quote characters of the expression
// language (a table written by another program, an import) and brackets:
// each book still shows exactly its organizations, under a letter too, each
// organization its contacts, and a search finds such names. (Identifiers in
// capitals, as every identifier is: the list keys are upper-cased.)
TEST_F(MainFormTest, QuotesAndBracketsInIdentifiersAndNamesKeepTheListsRight) {
  // The identifiers mix single quotes, double quotes and brackets, and the last one has no braces.
  // Each organization and each contact reuses its book's identifier as both its own key and its
  // link, so every book should show exactly one organization and one contact.
  const std::vector<std::string> ids = {"{IT'S}", "{SAY \"HI\"}", "{[IT'S] \"BOTH\"}",
                                        "{'\"'\"[]}", "'\""};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    AddBook("Book " + n, ids[i]);
    Append(dm().TzDbf2, {{"o_id", ids[i]}, {"o_a_id", ids[i]}, {"o_name_1", "Org " + n}});
    Append(dm().TzDbf3, {{"c_id", ids[i]}, {"c_o_id", ids[i]}, {"c_ln", "Contact " + n}});
  }
  const std::string book = AddBook("Names");
  for (const char* name : {"O'Brien", "\"Quoted\" Ltd", "[Bracket] Co", "Plain"}) {
    AddOrganization(book, name);
  }
  browser::TfrmMainForm& form = Start();
  // O is the fifteenth letter, and every "Org n" name begins with it.
  constexpr int kLetterO = 15;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE(ids[i]);
    ChooseBook("Book " + n);
    EXPECT_EQ(Rows(form.dbAdvSGOrganizations), std::vector<std::string>{"Org " + n});
    EXPECT_EQ(Rows(form.dbAdvSGContacts), std::vector<std::string>{"Contact " + n});
    form.RzStringGrid1->setCurrentCell(kLetterO, 0);
    EXPECT_EQ(Rows(form.dbAdvSGOrganizations), std::vector<std::string>{"Org " + n});
    // Column 0 is the all column again. kAll belongs to another fixture and cannot be used here.
    form.RzStringGrid1->setCurrentCell(0, 0);
  }
  ChooseBook("Names");
  // Each typed prefix is checked against the current name without regard to case. Messages() must
  // stay empty, meaning no quoting error was raised.
  for (const char* typed : {"o'b", "\"quo", "[br", "pla"}) {
    form.RzButtonEdit1->setText(typed);
    form.RzButtonEdit1ButtonClick();
    EXPECT_EQ(QString::fromStdString(CurrentText(form.dbAdvSGOrganizations))
                  .startsWith(QString(typed), Qt::CaseInsensitive),
              true)
        << typed;
  }
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace browser_test
