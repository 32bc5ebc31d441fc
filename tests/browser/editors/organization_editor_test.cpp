// The organization editor over a real organization table: opening, the
// address arrangement, the list columns, saving and closing.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "browser/editors/country_picker.h"
#include "browser/editors/organization_editor.h"
#include "tests/common/failing_random_source.h"
#include "window_test_fixture.h"

namespace browser_test {
namespace {

using browser::EditorMode;
using browser::TfrmOrganization;

// Each test starts with one book named "Customers", whose id is kept in book_. Organizations are
// added to that book, and the editor is run through Open.
class OrganizationEditorTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    book_ = AddBook("Customers");
  }
  // Runs the editor modally through Context(), so the steps queued with Then drive it. Page -1 is
  // the default and opens on page 0. The result is empty when the dialog closes without saving,
  // and the upper-cased name after a save: "Acme Ltd" gives "ACME LTD".
  std::string Open(EditorMode mode, int page = -1) {
    return browser::ExecuteOrganizationEditor(Context(), mode, page);
  }
  std::string book_;
};

// Loading a record must not count as an edit. Save stays disabled and the second button reads
// Close until the first keystroke; after it the button reads Cancel and closing asks the save
// question.
TEST_F(OrganizationEditorTest, OpeningChangesNothingAndTheFirstKeystrokeDoes) {
  AddOrganization(book_, "Acme");
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    EXPECT_EQ(e.RzEdit1->text(), "Acme");
    EXPECT_EQ(e.RzEdit1->maxLength(), 50);  // the width of o_name_1
    EXPECT_EQ(e.Addresses[0].street->maxLength(), 40);
    EXPECT_EQ(e.RzEdit14->text(), "NL");
    EXPECT_EQ(e.RzEdit8->text(), "Netherlands");
    EXPECT_FALSE(e.EditorChanged());
    EXPECT_FALSE(e.RzButton1->isEnabled());
    EXPECT_EQ(e.RzButton2->text(), "Close");
    QTest::keyClicks(e.RzEdit2, "x");
    EXPECT_TRUE(e.EditorChanged());
    EXPECT_TRUE(e.RzButton1->isEnabled());
    EXPECT_EQ(e.RzButton2->text(), "Cancel");
    e.RzButton2Click();  // asks; the default answer keeps it open
    EXPECT_TRUE(e.isVisible());
    // No is queued only before the second click. The first click gets the default answer and stays
    // open, so the question appears twice, and nothing is written: o_name_2 is still empty.
    dialogs_.AnswerNo();
    e.RzButton2Click();
  });
  EXPECT_EQ(Open(EditorMode::Edit), "");
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Do you want to save the changes?",
                            "Do you want to save the changes?"}));
  // Stored trims the field, so a field that was never written compares equal to "".
  EXPECT_EQ(Stored(dm().TzDbf2, "o_name_2"), "");
}

TEST_F(OrganizationEditorTest, ClosingWithoutChangesAsksNothing) {
  AddOrganization(book_, "Acme");
  Then<TfrmOrganization>([](TfrmOrganization& e) { e.RzButton2Click(); });
  EXPECT_EQ(Open(EditorMode::Edit), "");
  // Without an edit the close path shows no message at all.
  EXPECT_TRUE(Messages().empty());
}

// The Australian layout: number before the street, place before the
// postcode, on every page, whatever the organization's own country.
TEST_F(OrganizationEditorTest, AustralianDefaultCountryArrangesEveryPage) {
  // Dutch must be set before the first window opens. Here it changes only the label texts, not the
  // positions.
  Dutch();
  SetDefaultCountry("AU");
  AddOrganization(book_, "Acme");  // its own country is NL
  Then<TfrmOrganization>([](TfrmOrganization& e) {
    // The arrangement follows the default country, not the record's NL. It is applied to every
    // page in Addresses, not just the first.
    for (const browser::AddressRow& row : e.Addresses) {
      EXPECT_EQ(row.number->x(), 149);
      EXPECT_EQ(row.addition->x(), 221);
      EXPECT_EQ(row.street->x(), 293);
      EXPECT_EQ(row.place->x(), 149);
      EXPECT_EQ(row.postcode->x(), 390);
      EXPECT_EQ(Shown(row.streetLabel), "Nummer/Toevoeging/Straat");
      EXPECT_EQ(Shown(row.postcodeLabel), "Plaats/Postcode");
      // Tab order has to follow the new on-screen order, so it is rearranged together with the x
      // positions.
      EXPECT_EQ(NextInTabOrder(row.number), row.addition);
      EXPECT_EQ(NextInTabOrder(row.addition), row.street);
      EXPECT_EQ(NextInTabOrder(row.street), row.place);
      EXPECT_EQ(NextInTabOrder(row.place), row.postcode);
    }
    e.RzButton2Click();
  });
  Open(EditorMode::Edit);
}

// With NL as the default, street sits left of number and postcode left of place, the reverse of
// the AU arrangement. The page tab text is also in Dutch.
TEST_F(OrganizationEditorTest, DutchDefaultCountryKeepsStreetFirst) {
  Dutch();
  SetDefaultCountry("NL");
  AddOrganization(book_, "Acme");
  Then<TfrmOrganization>([](TfrmOrganization& e) {
    const browser::AddressRow& row = e.Addresses[1];
    EXPECT_EQ(row.street->x(), 149);
    EXPECT_LT(row.street->x(), row.number->x());
    EXPECT_LT(row.postcode->x(), row.place->x());
    EXPECT_EQ(Shown(row.streetLabel), "Straat/Nummer/Toevoeging");
    EXPECT_EQ(Shown(row.postcodeLabel), "Postcode/Plaats");
    EXPECT_EQ(e.RzPageControl1->tabText(1), "Postadres");
    e.RzButton2Click();
  });
  Open(EditorMode::Edit);
}

// The list columns come from the first address that has a street, all
// three from that one address.
TEST_F(OrganizationEditorTest, ListColumnsComeFromOneAddress) {
  // Each case gives three address pages as street, postcode and place, plus the three list columns
  // expected after saving.
  struct Case {
    const char* name;
    std::array<std::array<const char*, 3>, 3> addresses;  // street, pc, place
    std::array<const char*, 3> columns;
  };
  // In "physical without postcode" page 0 has a street. All three columns come from page 0, even
  // though its postcode is empty and page 1 has one. In "no street" every column stays empty
  // although postcodes and places are filled.
  const Case cases[] = {
      {"billing only", {{{"", "", ""}, {"", "", ""}, {"Dock 4", "3000", "Perth"}}},
       {"Dock 4", "3000", "Perth"}},
      {"physical without postcode",
       {{{"Main St", "", "Sydney"}, {"PO Box 1", "2000", "Sydney"}, {"", "", ""}}},
       {"Main St", "", "Sydney"}},
      {"no street", {{{"", "1000", "Here"}, {"", "2000", "There"}, {"", "", ""}}},
       {"", "", ""}},
  };
  for (const Case& c : cases) {
    // A new organization is added for each case, so each case's columns are checked after a save
    // of its own.
    AddOrganization(book_, c.name, "9999", "Old street");
    Then<TfrmOrganization>([&c](TfrmOrganization& e) {
      // All three pages are overwritten, blanks included, so nothing the added record held stays
      // in the address fields.
      for (int page = 0; page < 3; ++page) {
        e.Addresses[page].street->setText(c.addresses[page][0]);
        e.Addresses[page].postcode->setText(c.addresses[page][1]);
        e.Addresses[page].place->setText(c.addresses[page][2]);
      }
      // Saving closes the dialog, so Open returns the upper-cased name that is checked next.
      e.RzButton1Click();
    });
    EXPECT_EQ(Open(EditorMode::Edit), QString(c.name).toUpper().toStdString());
    EXPECT_EQ(Stored(dm().TzDbf2, "o_grid_s"), c.columns[0]) << c.name;
    EXPECT_EQ(Stored(dm().TzDbf2, "o_grid_pc"), c.columns[1]) << c.name;
    EXPECT_EQ(Stored(dm().TzDbf2, "o_grid_pl"), c.columns[2]) << c.name;
  }
}

// In Add mode a name made only of spaces counts as blank. Saving returns false, shows one message,
// puts focus on the name field and keeps the dialog open.
TEST_F(OrganizationEditorTest, BlankNameIsRefusedAndTheDialogStaysOpen) {
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    e.RzEdit1->setText("   ");
    EXPECT_FALSE(e.RzButton1Click());
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Company name is mandatory."});
    EXPECT_EQ(QApplication::focusWidget(), e.RzEdit1);
    // Clearing the name is still an edit, so closing asks the question; No discards it, and no
    // record is appended.
    e.RzEdit1->setText("");
    dialogs_.AnswerNo();
    e.RzButton2Click();
  });
  EXPECT_EQ(Open(EditorMode::Add), "");
  // An empty table and enabled controls show that the refused save left neither a partial record
  // nor disabled controls behind.
  EXPECT_EQ(dm().TzDbf2.GetFilteredCount(), 0);
  EXPECT_FALSE(dm().TzDbf2.ControlsDisabled());
}

// Without SetDefaultCountry a new organization starts in AU, as the first checks show. It is
// linked to the book through o_a_id, and its list street comes from page 0.
TEST_F(OrganizationEditorTest, AddingLinksToTheBookWithTheDefaultCountry) {
  Then<TfrmOrganization>([](TfrmOrganization& e) {
    EXPECT_EQ(e.RzEdit14->text(), "AU");
    EXPECT_EQ(e.RzEdit8->text(), "Australia");
    e.RzEdit1->setText("New Co");
    e.Addresses[0].street->setText("George St");
    e.RzButton1Click();
  });
  EXPECT_EQ(Open(EditorMode::Add), "NEW CO");
  TTzDbf& t = dm().TzDbf2;
  ASSERT_EQ(t.GetFilteredCount(), 1);
  EXPECT_EQ(Stored(t, "o_a_id"), book_);
  EXPECT_EQ(Stored(t, "o_id").size(), 38u);
  EXPECT_EQ(Stored(t, "o_c"), "AU");
  EXPECT_EQ(Stored(t, "o_grid_s"), "George St");
}

// Without an identifier no link could find the new record: the editor says
// so, stores nothing and keeps what was typed; a later save stores it.
TEST_F(OrganizationEditorTest, NewRecordWithoutAnIdentifierIsRefusedAndNothingIsStored) {
  // FailingRandomSource lives only inside the inner block, so only the first save fails to get an
  // identifier. The second save, after the block, succeeds with the typed text still in place.
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    e.RzEdit1->setText("New Co");
    {
      test_support::FailingRandomSource failing;
      EXPECT_FALSE(e.RzButton1Click());
    }
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.RzEdit1->text(), "New Co");
    // The failed save appended nothing to the table.
    EXPECT_EQ(dm().TzDbf2.GetFilteredCount(), 0);
    EXPECT_TRUE(e.RzButton1Click());
  });
  EXPECT_EQ(Open(EditorMode::Add), "NEW CO");
  ASSERT_EQ(Messages().size(), 1u);
  // rfind with position 0 returns 0 only when the message starts with this text, so whatever
  // follows the prefix is not checked.
  EXPECT_EQ(Messages()[0].rfind("The system cannot make an identifier for the new record. "
                                "Nothing was stored.\rNo identifier for a new record: getrandom",
                                0),
            0u)
      << Messages()[0];
  ASSERT_EQ(dm().TzDbf2.GetFilteredCount(), 1);
  EXPECT_EQ(Stored(dm().TzDbf2, "o_id").size(), 38u);
}

// The save question's three answers.
TEST_F(OrganizationEditorTest, SaveQuestionYesSavesCancelStaysNoDiscards) {
  // Cancel keeps the dialog and the typed text. Yes while pressing Esc saves. No on a later run
  // discards.
  AddOrganization(book_, "Acme");
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    e.RzEdit1->setText("Acme Ltd");
    dialogs_.AnswerCancel();
    e.RzButton2Click();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.RzEdit1->text(), "Acme Ltd");
    dialogs_.AnswerYes();
    // Esc goes through the same save question as the Close button; the Yes queued just before
    // makes it save.
    e.reject();  // Esc
  });
  EXPECT_EQ(Open(EditorMode::Edit), "ACME LTD");
  EXPECT_EQ(Stored(dm().TzDbf2, "o_name_1"), "Acme Ltd");

  // A second run on the same record: No leaves the name saved in the first run.
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    e.RzEdit1->setText("Other");
    dialogs_.AnswerNo();
    e.RzButton2Click();
  });
  EXPECT_EQ(Open(EditorMode::Edit), "");
  EXPECT_EQ(Stored(dm().TzDbf2, "o_name_1"), "Acme Ltd");
}

// Yes with a blank name runs the same check as Save, so the dialog stays open and the
// mandatory-name message is the last one shown.
TEST_F(OrganizationEditorTest, YesToTheSaveQuestionWithABlankNameKeepsTheDialog) {
  AddOrganization(book_, "Acme");
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    e.RzEdit1->clear();
    dialogs_.AnswerYes();
    e.RzButton2Click();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(Messages().back(), "Company name is mandatory.");
    e.RzEdit1->setText("Acme");
    e.RzButton1Click();
  });
  EXPECT_EQ(Open(EditorMode::Edit), "ACME");
}

// Esc pressed inside the multi-line remarks field reaches the close path, which asks the save
// question exactly once.
TEST_F(OrganizationEditorTest, EscInTheRemarksRunsClose) {
  AddOrganization(book_, "Acme");
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    QTest::keyClicks(e.RzMemo1, "note");
    dialogs_.AnswerNo();
    QTest::keyClick(e.RzMemo1, Qt::Key_Escape);
  });
  EXPECT_EQ(Open(EditorMode::Edit), "");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Do you want to save the changes?"});
}

TEST_F(OrganizationEditorTest, OpensOnTheRequestedAddressPage) {
  AddOrganization(book_, "Acme");
  // -1 opens on page 0; 0, 1 and 2 open on that same page.
  for (int page : {-1, 0, 1, 2}) {
    Then<TfrmOrganization>([page](TfrmOrganization& e) {
      EXPECT_EQ(e.RzPageControl1->currentIndex(), page < 0 ? 0 : page);
      e.RzButton2Click();
    });
    Open(EditorMode::Edit, page);
  }
}

// Remarks keep their bytes when nobody touches them, and a user's line
// breaks are stored as CR LF without one added at the end.
TEST_F(OrganizationEditorTest, RemarksStayByteForByte) {
  // The remarks mix a CR LF and a bare LF, written straight into the table before any editor run.
  AddOrganization(book_, "Acme");
  TTzDbf& t = dm().TzDbf2;
  t.RLock();
  t.PutFieldStr("o_remarks", "first\r\nsecond\nthird");
  t.ReplaceRec();
  t.UnLock();
  // Two saves in a row that touch another field. The memo shows plain LF breaks, yet each time the
  // stored bytes, mixed line ends included, come back unchanged.
  for (int save = 0; save < 2; ++save) {
    Then<TfrmOrganization>([](TfrmOrganization& e) {
      EXPECT_EQ(e.RzMemo1->toPlainText(), "first\nsecond\nthird");
      e.RzEdit2->setText("branch");
      e.RzButton1Click();
    });
    Open(EditorMode::Edit);
    EXPECT_EQ(t.GetFieldStr("o_remarks"), "first\r\nsecond\nthird");
  }
  Then<TfrmOrganization>([](TfrmOrganization& e) {
    // Once the user replaces the text, each LF becomes CR LF and no break is added at the end:
    // "one\ntwo" is stored as "one\r\ntwo".
    e.RzMemo1->setPlainText("one\ntwo");
    e.RzButton1Click();
  });
  Open(EditorMode::Edit);
  EXPECT_EQ(t.GetFieldStr("o_remarks"), "one\r\ntwo");
}

// A save is refused as a whole when any field holds characters the table cannot store. The message
// names only those characters, so the storable "Zürich" is not written either, and o_pa_pl keeps
// "Amsterdam".
TEST_F(OrganizationEditorTest, CharactersTheTableCannotHoldAreNamedAndNothingIsWritten) {
  AddOrganization(book_, "Acme");
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    e.RzEdit1->setText("Acme \u4e2d\u6587");
    e.Addresses[0].place->setText("Z\u00fcrich");  // can be stored
    EXPECT_FALSE(e.RzButton1Click());
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.RzEdit1->text(), "Acme \u4e2d\u6587");
    dialogs_.AnswerNo();
    e.RzButton2Click();
  });
  EXPECT_EQ(Open(EditorMode::Edit), "");
  EXPECT_EQ(Messages().front(), "These characters cannot be stored: \u4e2d\u6587");
  EXPECT_EQ(Stored(dm().TzDbf2, "o_name_1"), "Acme");
  EXPECT_EQ(Stored(dm().TzDbf2, "o_pa_pl"), "Amsterdam");
  // The refused write leaves the table's controls enabled again.
  EXPECT_FALSE(dm().TzDbf2.ControlsDisabled());
}

// The copy button asks first. The default answer copies nothing and leaves the editor unchanged;
// Yes copies page 0's street, number, postcode and place to pages 1 and 2 and marks the editor
// changed.
TEST_F(OrganizationEditorTest, CopyingThePhysicalAddressAsksAndCounts) {
  AddOrganization(book_, "Acme");
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    e.RzButton3Click();  // No: nothing copied
    EXPECT_EQ(e.Addresses[2].street->text(), "");
    EXPECT_FALSE(e.EditorChanged());
    dialogs_.AnswerYes();
    e.RzButton3Click();
    for (int page : {1, 2}) {
      EXPECT_EQ(e.Addresses[page].street->text(), "Hoofdstraat");
      EXPECT_EQ(e.Addresses[page].number->text(), "12");
      EXPECT_EQ(e.Addresses[page].postcode->text(), "1234 AB");
      EXPECT_EQ(e.Addresses[page].place->text(), "Amsterdam");
    }
    EXPECT_TRUE(e.EditorChanged());
    e.RzButton1Click();
  });
  Open(EditorMode::Edit);
  // The copied place reaches the stored o_ba_pl field after saving.
  EXPECT_EQ(Stored(dm().TzDbf2, "o_ba_pl"), "Amsterdam");
}

// Picking a country updates the code, its name and Positions(), but the fields keep the
// arrangement made at opening. Number stays at x 149 while Positions() already reports
// AfterStreet.
TEST_F(OrganizationEditorTest, ChoosingACountryShowsItsNameButMovesNoField) {
  AddOrganization(book_, "Acme");  // default country AU: number first
  Then<TfrmOrganization>([this](TfrmOrganization& e) {
    EXPECT_EQ(e.Positions().houseNumber, HouseNumberPlace::BeforeStreet);
    Then<browser::TfrmSelectCountry>([](browser::TfrmSelectCountry& picker) {
      EXPECT_EQ(picker.SelectedCode(), "NL");  // the current code
      picker.RzButton2->click();
    });
    e.RzButton4Click();
    EXPECT_EQ(e.RzEdit8->text(), "Netherlands");
    EXPECT_EQ(e.Positions().houseNumber, HouseNumberPlace::AfterStreet);
    EXPECT_EQ(e.Addresses[0].number->x(), 149);
    EXPECT_TRUE(e.EditorChanged());
    Then<browser::TfrmSelectCountry>(
        [](browser::TfrmSelectCountry& picker) { picker.RzButton3->click(); });
    e.RzButton4Click();  // closed: nothing changes
    EXPECT_EQ(e.RzEdit14->text(), "NL");
    e.RzButton1Click();
  });
  Open(EditorMode::Edit);
  EXPECT_EQ(Stored(dm().TzDbf2, "o_c"), "NL");
}

}  // namespace
}  // namespace browser_test
