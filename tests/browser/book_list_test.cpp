// The book list: the placeholder of an empty table, books sorted by
// description, a book kept selected after an edit, deleting books, and the
// lists following the chosen book.

#include <QAction>
#include <QMenu>

#include "main_form_fixture.h"

namespace browser_test {
namespace {

using browser::EditorMode;

TEST_F(MainFormTest, EmptyBookTableShowsThePlaceholderAndOffersOnlyCreate) {
  browser::BrowserHooks hooks;
  // The hook stands in for the editor: it checks that an add was asked for and returns the
  // identifier of the book it creates.
  hooks.ExecuteAddressbookEditor = [this](EditorMode mode) {
    EXPECT_EQ(mode, EditorMode::Add);
    return AddBook("Customers");
  };
  browser::TfrmMainForm& form = Start(hooks);
  // With no books the list holds a single placeholder entry and the organization grid stays empty.
  EXPECT_EQ(BookEntries(), std::vector<std::string>{"<< No addressbooks >>"});
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations).size(), 0u);

  // Each popup handler sets the enabled state of its actions when called, so every check follows
  // its call; with no book only creating one is offered.
  form.pmAddressbooksPopup();
  EXPECT_TRUE(form.ToevoegenAdresboek1->isEnabled());
  EXPECT_FALSE(form.EditAddressbook1->isEnabled());
  EXPECT_FALSE(form.DeleteAddressbook1->isEnabled());
  form.pmOrganizationsPopup();
  EXPECT_FALSE(form.AddOrganization1->isEnabled());
  form.pmPrivatepersonsPopup();
  EXPECT_FALSE(form.AddPrivateperson1->isEnabled());

  // Adding through the hook replaces the placeholder with the new book, chooses it and leaves the
  // book table's controls enabled.
  form.ToevoegenAdresboek();
  EXPECT_EQ(BookEntries(), std::vector<std::string>{"Customers"});
  EXPECT_EQ(ChosenBook(), "Customers");
  EXPECT_FALSE(dm().TzDbf1.ControlsDisabled());
  form.pmOrganizationsPopup();
  EXPECT_TRUE(form.AddOrganization1->isEnabled());
}

TEST_F(MainFormTest, BooksAreSortedByDescriptionAndStaySelectedAfterAnEdit) {
  // The books are added out of order, so the order shown comes from sorting by description, not
  // from insertion.
  AddBook("zeta");
  AddBook("Alpha");
  AddBook("Mid");
  browser::BrowserHooks hooks;
  hooks.ExecuteAddressbookEditor = [this](EditorMode mode) {
    EXPECT_EQ(mode, EditorMode::Edit);
    // The editor changes the description of the current book under the
    // window's lock.
    TTzDbf& books = dm().TzDbf1;
    books.PutFieldStr("a_name", "Aardvark");
    books.ReplaceRec();
    // The hook returns the identifier of the edited record so the window can find it again after
    // re-sorting.
    return books.GetFieldStr("a_id");
  };
  browser::TfrmMainForm& form = Start(hooks);
  EXPECT_EQ(BookEntries(), (std::vector<std::string>{"Alpha", "Mid", "zeta"}));
  EXPECT_EQ(ChosenBook(), "Alpha");

  ChooseBook("zeta");
  // "zeta" is last before the edit; renamed to "Aardvark" it moves to the top and is still the
  // chosen book.
  form.EditAddressbook();
  EXPECT_EQ(BookEntries(),
            (std::vector<std::string>{"Aardvark", "Alpha", "Mid"}));
  EXPECT_EQ(ChosenBook(), "Aardvark");
  EXPECT_EQ(TrimmedField(dm().TzDbf1, "a_name"), "Aardvark");
}

TEST_F(MainFormTest, DeletingABookSelectsTheFirstInOrderAndTheLastLeavesThePlaceholder) {
  AddBook("Beta");
  AddBook("Alpha");
  AddBook("Gamma");
  browser::TfrmMainForm& form = Start();
  ChooseBook("Gamma");
  dialogs_.AnswerYes();
  form.DeleteAddressbook();
  EXPECT_EQ(BookEntries(), (std::vector<std::string>{"Alpha", "Beta"}));
  // After the chosen book is deleted, the first book in sorted order is chosen, not a neighbour of
  // the deleted one.
  EXPECT_EQ(ChosenBook(), "Alpha");

  dialogs_.AnswerNo();  // No deletes nothing
  form.DeleteAddressbook();
  EXPECT_EQ(BookEntries().size(), 2u);
  // The two remaining books are deleted one by one, each after its own confirmation.
  for (int i = 0; i < 2; ++i) {
    dialogs_.AnswerYes();
    form.DeleteAddressbook();
  }
  // Deleting the last book brings the placeholder back.
  EXPECT_EQ(BookEntries(), std::vector<std::string>{"<< No addressbooks >>"});
  EXPECT_EQ(Messages().back(), "Do you want to delete this record?");
}

TEST_F(MainFormTest, ChoosingABookShowsItsOrganizationsAndPrivatePersons) {
  // AddBook returns the book's identifier, which links organizations and private persons to that
  // book.
  const std::string home = AddBook("Home");
  const std::string work = AddBook("Work");
  AddOrganization(work, "Acme");
  AddOrganization(home, "Bakery");
  AddPrivatePerson(home, "Smith");
  browser::TfrmMainForm& form = Start();
  // "Home" sorts first, so it is chosen at start and only its records are listed.
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations), std::vector<std::string>{"Bakery"});
  EXPECT_EQ(PrivatePersonRows(), std::vector<std::string>{"Smith"});
  ChooseBook("Work");
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations), std::vector<std::string>{"Acme"});
  EXPECT_TRUE(PrivatePersonRows().empty());
}

}  // namespace
}  // namespace browser_test
