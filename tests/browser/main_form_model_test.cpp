// The address-book window's logic without widgets: the enabling rules as a
// table of cases, the restriction conditions, and the cascade, the refresh
// counting and the delete-rule probes over a small database with the data
// sources attached as the window attaches them.

#include "browser/main_form_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_form_fixture.h"
#include "platform/db/data_source.h"

namespace browser_test {
namespace {

using browser::MainFormModel;
using browser::MenuFacts;
using browser::MenuItems;

// --- Enabling rules --------------------------------------------------------------

struct MenuCase {
  const char* name;
  MenuFacts facts;
  bool bookHasRecords;
  MenuItems books, organizations, contacts, privatePersons;
};

MenuFacts Facts(bool writable, bool book, bool organization, bool contact,
                bool privatePerson, bool standard = false) {
  return {writable, book, organization, contact, privatePerson, standard};
}

MenuItems Items(bool add, bool edit, bool remove) { return {add, edit, remove}; }

MenuItems ContactItems(bool add, bool edit, bool visible, bool checked, bool writable) {
  return {add, edit, edit, writable, visible, checked};
}

TEST(MenuRulesTest, EachMenuFollowsItsTable) {
  const MenuCase cases[] = {
      {"read-only table: nothing", Facts(false, true, true, true, true, true), false,
       Items(false, false, false), Items(false, false, false),
       ContactItems(false, false, true, true, false), Items(false, false, false)},
      {"no book at all", Facts(true, false, false, false, false), false,
       Items(true, false, false), Items(false, false, false),
       ContactItems(false, false, false, false, true), Items(false, false, false)},
      {"an empty book", Facts(true, true, false, false, false), false,
       Items(true, true, true), Items(true, false, false),
       ContactItems(false, false, false, false, true), Items(true, false, false)},
      {"an empty list, records hidden by a letter", Facts(true, true, false, false, false),
       true, Items(true, true, false), Items(true, false, false),
       ContactItems(false, false, false, false, true), Items(true, false, false)},
      {"an organization without contacts", Facts(true, true, true, false, false), false,
       Items(true, true, false), Items(true, true, true),
       ContactItems(true, false, false, false, true), Items(true, false, false)},
      {"an organization with its default contact", Facts(true, true, true, true, false, true),
       false, Items(true, true, false), Items(true, true, false),
       ContactItems(true, true, true, true, true), Items(true, false, false)},
      {"a contact that is not the default", Facts(true, true, true, true, false, false), false,
       Items(true, true, false), Items(true, true, false),
       ContactItems(true, true, true, false, true), Items(true, false, false)},
      {"a private person", Facts(true, true, false, false, true), false,
       Items(true, true, false), Items(true, false, false),
       ContactItems(false, false, false, false, true), Items(true, true, true)},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    int probes = 0;
    const auto probe = [&] {
      ++probes;
      return c.bookHasRecords;
    };
    EXPECT_EQ(browser::AddressbookMenuItems(c.facts, probe), c.books);
    EXPECT_EQ(browser::OrganizationMenuItems(c.facts), c.organizations);
    EXPECT_EQ(browser::ContactMenuItems(c.facts), c.contacts);
    EXPECT_EQ(browser::PrivatepersonMenuItems(c.facts), c.privatePersons);
    // The tables are counted only when the lists show the book empty.
    const bool listsEmpty = c.facts.writable && c.facts.book && !c.facts.organization &&
                            !c.facts.privatePerson;
    EXPECT_EQ(probes, listsEmpty ? 1 : 0);
  }
}

TEST(MenuRulesTest, RestrictionConditionsFollowTheLetterStrip) {
  const std::string book = "{B}";
  struct Case {
    int row;
    const char* expected;
  };
  const Case cases[] = {
      {0, "o_a_id='{B}'"},
      {1, "o_a_id='{B}' .AND. UPPER(o_name_1)=\"A\""},
      {26, "o_a_id='{B}' .AND. UPPER(o_name_1)=\"Z\""},
      {27, "o_a_id='{B}' .AND. ((SubStr(o_name_1,1,1)>=\"0\") .AND. "
           "(SubStr(o_name_1,1,1)<=\"9\"))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(browser::RestrictionCondition(book, c.row, "o_a_id", "o_name_1"), c.expected)
        << "row " << c.row;
  }
  EXPECT_EQ(browser::RestrictionCondition("it's", 0, "pp_a_id", "pp_ln"), "pp_a_id=\"it's\"");
}

// --- Over a database ---------------------------------------------------------------

// The controls as a test sets them, counting what the logic asks of them.
class FakeView : public browser::MainFormView {
 public:
  std::string ChosenBookId() const override { return chosenBook; }
  int LetterRow() const override { return letterRow; }
  void SetLetterRow(int row) override {
    letterRow = row;
    ++letterResets;
  }
  int OrganizationSort() const override { return 0; }
  int PrivatePersonSort() const override { return 0; }
  void ComposePreview() override { ++previews; }
  void ReportError(const std::exception& error) override { errors.push_back(error.what()); }

  std::string chosenBook;
  int letterRow = 0;
  int letterResets = 0;
  int previews = 0;
  std::vector<std::string> errors;
};

class MainFormModelTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    books_ = AddBook("Customers");
    other_ = AddBook("Suppliers");
    acme_ = AddOrganization(books_, "Acme");
    AddContact(acme_, "Anders");
    AddContact(acme_, "Bakker", /*standard=*/true);
    AddOrganization(books_, "Zenith");
    AddOrganization(other_, "Other");
    AddPrivatePerson(books_, "Jansen");
    model_ = std::make_unique<MainFormModel>(dm(), view_);
    // As the window attaches its data sources: the handlers last.
    sources_[0].SetDataSet(&dm().TzDbf1);
    sources_[1].SetDataSet(&dm().TzDbf2);
    sources_[2].SetDataSet(&dm().TzDbf3);
    sources_[3].SetDataSet(&dm().TzDbf4);
    sources_[0].OnDataChange = [this](TField*) { model_->BookChanged(); };
    sources_[1].OnDataChange = [this](TField*) { model_->OrganizationChanged(); };
    sources_[2].OnDataChange = [this](TField*) { model_->ContactChanged(); };
    sources_[3].OnDataChange = [this](TField*) { model_->PrivatePersonChanged(); };
  }
  void TearDown() override {
    for (TDataSource& source : sources_) source.SetDataSet(nullptr);
    model_.reset();
    MainFormTest::TearDown();
  }

  // The user chose `book`: the list's choice, then the table's move.
  void ChooseBook(const std::string& book) {
    view_.chosenBook = book;
    dm().TzDbf1.Find(book);
  }

  FakeView view_;
  std::unique_ptr<MainFormModel> model_;
  TDataSource sources_[4];
  std::string books_, other_, acme_;
};

TEST_F(MainFormModelTest, ABookChangeCascadesDownAndRefreshesThePreviewOnce) {
  view_.letterRow = 5;
  ChooseBook(books_);
  // The lists show the book, the contacts the first organization's, on its
  // default contact; the strip is back on "All".
  EXPECT_EQ(TrimmedField(dm().TzDbf2, "o_name_1"), "Acme");
  EXPECT_EQ(TrimmedField(dm().TzDbf3, "c_ln"), "Bakker");
  EXPECT_EQ(TrimmedField(dm().TzDbf4, "pp_ln"), "Jansen");
  EXPECT_EQ(view_.letterRow, 0);
  EXPECT_EQ(view_.previews, 1);
  EXPECT_EQ(model_->DataChangeOrigin(), 0);

  // The other book: its one organization, no contacts, no private persons.
  ChooseBook(other_);
  EXPECT_EQ(TrimmedField(dm().TzDbf2, "o_name_1"), "Other");
  EXPECT_TRUE(dm().TzDbf3.IsEmpty());
  EXPECT_TRUE(dm().TzDbf4.IsEmpty());
  EXPECT_EQ(view_.previews, 2);
  EXPECT_TRUE(view_.errors.empty());
}

TEST_F(MainFormModelTest, OneActionRefreshesOnceHoweverManyChangesItCauses) {
  ChooseBook(books_);
  const int before = view_.previews;
  {
    MainFormModel::ActionScope action(*model_);
    dm().TzDbf2.Next();   // Zenith
    dm().TzDbf2.First();  // Acme again
    {
      MainFormModel::ActionScope inner(*model_);
      dm().TzDbf3.First();
    }
    EXPECT_EQ(view_.previews, before);  // nothing until the action ends
  }
  EXPECT_EQ(view_.previews, before + 1);
  {
    MainFormModel::ActionScope quiet(*model_);  // no change: no refresh
  }
  EXPECT_EQ(view_.previews, before + 1);
  model_->RefreshPreview();  // outside an action: at once
  EXPECT_EQ(view_.previews, before + 2);
}

TEST_F(MainFormModelTest, ProbesCountTheWholeTableAndLeaveTheListsAsTheyWere) {
  const std::string empty = AddBook("Empty");
  ChooseBook(books_);
  view_.letterRow = 26;  // "Z": Acme and Jansen are hidden, Zenith shows
  model_->FilterOrganizations();
  model_->FilterPrivatepersons();
  ASSERT_EQ(TrimmedField(dm().TzDbf2, "o_name_1"), "Zenith");
  const int previews = view_.previews;

  EXPECT_TRUE(model_->BookHasRecords(books_));
  EXPECT_FALSE(model_->BookHasRecords(empty));
  // The lists where they were, and no cascade ran.
  EXPECT_EQ(TrimmedField(dm().TzDbf2, "o_name_1"), "Zenith");
  EXPECT_EQ(view_.previews, previews);
  EXPECT_EQ(dm().TzDbf2.GetFieldStr("o_a_id"), books_);
  EXPECT_FALSE(model_->OrganizationHasContacts(dm().TzDbf2.GetFieldStr("o_id")));

  // The menus over the tables: the book's list shows Zenith, so the book
  // cannot go; Zenith has no contacts, so it can.
  EXPECT_FALSE(model_->AddressbookMenu().remove);
  EXPECT_TRUE(model_->OrganizationMenu().remove);
  EXPECT_EQ(view_.previews, previews);

  // Acme's contacts are found although another organization is current.
  EXPECT_TRUE(model_->OrganizationHasContacts(acme_));
}

}  // namespace
}  // namespace browser_test
