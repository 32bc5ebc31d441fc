// Kelvaro's Countries page and its two dialogs.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "configtool/add_edit_country_dialog.h"
#include "configtool/salutation_titles_dialog.h"
#include "kelvaro_fixture.h"

namespace {

using platform::DialogKind;

// Returns every item text in list order. An empty combo gives an empty list.
QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Types `text` into a field key by key, as a user does.
void Type(QLineEdit* field, const QString& text) {
  // The field is cleared first so the typed keys make up the whole text. The field's per-key
  // handling (capitals, refused characters) is applied to each character.
  field->clear();
  QTest::keyClicks(field, text);
}

// Selecting a row loads that country's layout, greeting texts and titles into the detail controls.
TEST_F(KelvaroTest, RowChangesLoadTheDetailsOfTheRow) {
  auto form = Start();
  ClickRow(*form, "NL");
  EXPECT_EQ(form->cbxHouseNumberPosition->currentIndex(), 0);
  EXPECT_EQ(form->cbxPostcodePosition->currentIndex(), 0);
  EXPECT_EQ(form->seSpaces[0]->value(), 1);  // after the street
  EXPECT_EQ(form->seSpaces[3]->value(), 2);  // after the postcode
  EXPECT_EQ(form->edtAttentionText->text(), "T.a.v.");
  EXPECT_EQ(form->edtDepartmentText->text(), "Afdeling");
  EXPECT_EQ(Items(form->cbxMale), QStringList({"De heer", "Dhr."}));
  EXPECT_EQ(form->cbxMale->currentText(), "De heer");
  EXPECT_EQ(form->cbxFemale->currentText(), "Mevrouw");

  ClickRow(*form, "AU");
  EXPECT_EQ(form->cbxHouseNumberPosition->currentIndex(), 1);
  EXPECT_EQ(form->cbxPostcodePosition->currentIndex(), 1);
  EXPECT_EQ(form->seSpaces[4]->value(), 1);
  EXPECT_EQ(form->edtAttentionText->text(), "Attn:");
  EXPECT_EQ(Items(form->cbxFemale), QStringList({"Mrs.", "Miss", "Ms."}));
}

// Detail edits are kept only by Save. Clicking another row reloads the stored values, so the
// spaces go back to 0 and AU's key 4 in the file stays "0".
TEST_F(KelvaroTest, EditsOfOneCountryAreLostWhenAnotherRowIsClicked) {
  auto form = Start();
  ASSERT_EQ(CurrentGridCode(*form), "AU");
  form->seSpaces[0]->setValue(5);
  form->edtAttentionText->setText("Att.");
  ClickRow(*form, "NL");
  ClickRow(*form, "AU");
  EXPECT_EQ(form->seSpaces[0]->value(), 0);
  EXPECT_EQ(form->edtAttentionText->text(), "Attn:");
  EXPECT_EQ(Value(System02(), "AU", "4"), "0");
}

// Key 3 holds the postcode position. A stored 7 has no matching list entry, so the combo shows
// index -1, and Save writes the 7 back unchanged.
TEST_F(KelvaroTest, PositionOutsideTheListShowsNoneAndSaveKeepsIt) {
  Start().reset();
  platform::WriteString(System02(), "AU", "3", "7");
  auto form = Start();
  EXPECT_EQ(form->cbxPostcodePosition->currentIndex(), -1);
  dialogs_.AnswerYes();
  form->btnSave->click();
  EXPECT_EQ(Value(System02(), "AU", "3"), "7");
}

// The Delete button compares the selected row with the default stored in the file, not with the
// default currently chosen in the combo.
TEST_F(KelvaroTest, DeleteIsDisabledOnTheStoredDefaultCountryOnly) {
  auto form = Start();  // stored default AU
  EXPECT_FALSE(form->btnDelete->isEnabled());
  EXPECT_TRUE(form->btnEdit->isEnabled());

  // Another default chosen but not saved: AU is still the stored one.
  ChooseDefaultCountry(*form, "NL");
  EXPECT_TRUE(form->btnDelete->isEnabled());
  ClickRow(*form, "AU");
  EXPECT_FALSE(form->btnDelete->isEnabled());

  // Once saved, NL is the one that cannot be removed.
  ClickRow(*form, "NL");
  dialogs_.AnswerYes();
  form->btnSave->click();
  EXPECT_FALSE(form->btnDelete->isEnabled());
  ClickRow(*form, "AU");
  EXPECT_TRUE(form->btnDelete->isEnabled());
}

// Three refusals are each shown as an Information dialog, and the dialog stays open (Rejected). A
// name of only spaces counts as empty. "nl" is capitalized as it is typed, so it matches the
// existing NL.
TEST_F(KelvaroTest, NewRefusesEmptyFieldsAndAnExistingCodeTypedInSmallLetters) {
  auto form = Start();
  const std::string layouts = Contents(System02());
  OnDialog<TfrmAddEditCountry>(*form, [this](TfrmAddEditCountry& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Velorin");
    EXPECT_TRUE(dialog.edtCode->isEnabled());
    dialog.btnSave->click();  // both empty
    Type(dialog.edtCode, "nl");
    EXPECT_EQ(dialog.edtCode->text(), "NL");
    Type(dialog.edtName, "   ");
    dialog.btnSave->click();  // name blank
    Type(dialog.edtName, "Nederland");
    dialog.btnSave->click();  // code exists
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.btnClose->click();
  });
  form->btnNew->click();

  ASSERT_EQ(dialogsRun_, 1);
  ASSERT_EQ(dialogs_.calls().size(), 3u);
  for (const platform::DialogCall& call : dialogs_.calls()) {
    EXPECT_EQ(call.kind, DialogKind::Information);
    EXPECT_EQ(call.caption, "Velorin");
  }
  EXPECT_EQ(dialogs_.calls()[0].text, "Mandatory field");
  EXPECT_EQ(dialogs_.calls()[1].text, "Mandatory field");
  EXPECT_EQ(dialogs_.calls()[2].text, "Country already exists.");
  // A refused save writes nothing to the file and adds no row to the grid.
  EXPECT_EQ(Contents(System02()), layouts);
  EXPECT_EQ(GridCodes(*form), QStringList({"AU", "NL"}));
}

// Starting the program under its Dutch name switches the labels and messages to Dutch.
TEST_F(KelvaroTest, DutchValidationMessages) {
  auto form = Start("Kelvaro_NL");
  OnDialog<TfrmAddEditCountry>(*form, [](TfrmAddEditCountry& dialog) {
    EXPECT_EQ(dialog.lblCode->text(), "Landcode");
    dialog.btnSave->click();
    Type(dialog.edtCode, "au");
    Type(dialog.edtName, "Australie");
    dialog.btnSave->click();
  });
  form->btnNew->click();
  ASSERT_EQ(dialogs_.calls().size(), 2u);
  EXPECT_EQ(dialogs_.calls()[0].text, "Verplicht veld");
  EXPECT_EQ(dialogs_.calls()[1].text, "Land bestaat al.");
}

TEST_F(KelvaroTest, CountryCodeFieldTakesCapitalsAndNoBrackets) {
  auto form = Start();
  // The dialog is built directly so that key handling can be tested without the page.
  TfrmAddEditCountry dialog(TfrmAddEditCountry::Mode::New, 2, form->Files(),
                            dialogs_);
  // Brackets are dropped and letters are capitalized as they are typed.
  QTest::keyClicks(dialog.edtCode, "b]e[x");
  EXPECT_EQ(dialog.edtCode->text(), "BEX");
  // Only two more of the three letters fit, so "w" is refused.
  QTest::keyClicks(dialog.edtCode, "yzw");
  EXPECT_EQ(dialog.edtCode->text(), "BEXYZ");  // five characters at most
}

// A code that the built-in list of countries does not have.
TEST_F(KelvaroTest, NewCountryGetsTheTemplateOfTheLanguageAndEnglishTitles) {
  // Each entry in keys is the expected value of file key 2 to 10, so key k is read from keys[k -
  // 2].
  struct Case {
    const char* program;
    const char* keys[9];  // keys 2 to 10
  };
  const Case cases[] = {
      {"Kelvaro_NL", {"0", "0", "1", "1", "0", "2", "0", "", ""}},
      {"Kelvaro", {"1", "1", "0", "1", "1", "0", "2", "Attn:", "Department"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    // Each case starts from an empty folder, so the first program's files and dialog calls cannot
    // leak into the second case.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    dialogs_.ClearCalls();

    auto form = Start(c.program);
    const QString defaultCountry = form->cbxCountry->currentText();
    OnDialog<TfrmAddEditCountry>(*form, [](TfrmAddEditCountry& dialog) {
      Type(dialog.edtCode, "xq");
      Type(dialog.edtName, "Testland");
      dialog.btnSave->click();
    });
    form->btnNew->click();

    EXPECT_TRUE(dialogs_.calls().empty());
    EXPECT_EQ(Value(System02(), "XQ", "1"), "Testland");
    // The seeded layout differs by language. Under Kelvaro_NL, for example, key 9 is empty, while
    // under Kelvaro it is "Attn:".
    for (int key = 2; key <= 10; ++key) {
      EXPECT_EQ(Value(System02(), "XQ", std::to_string(key)), c.keys[key - 2])
          << "key " << key;
    }
    // The titles are English in both languages. The male list has one title, so its key 2 is
    // expected to be absent.
    EXPECT_EQ(Value(System03(), "XQ1", "1"), "Mr.");
    EXPECT_EQ(Value(System03(), "XQ1", "2"), "<missing>");
    EXPECT_EQ(Value(System03(), "XQ2", "1"), "Mrs.");
    EXPECT_EQ(Value(System03(), "XQ2", "2"), "Miss");
    EXPECT_EQ(Value(System03(), "XQ2", "3"), "Ms.");
    EXPECT_EQ(Value(System03(), "XQ3", "1"), "Dear");

    // The new row is selected with its details; the default stays chosen.
    EXPECT_EQ(GridCodes(*form), QStringList({"AU", "NL", "XQ"}));
    EXPECT_EQ(CurrentGridCode(*form), "XQ");
    EXPECT_EQ(form->sgCountries->item(2, 1)->text(), "Testland");
    // seSpaces[i] shows key i + 4, so seSpaces[4] is key 8: "2" under Kelvaro and "0" under
    // Kelvaro_NL.
    EXPECT_EQ(form->seSpaces[4]->value(), std::stoi(c.keys[6]));
    EXPECT_EQ(form->cbxUnknown->currentText(), "Dear");
    EXPECT_TRUE(form->btnDelete->isEnabled());
    EXPECT_EQ(Items(form->cbxCountry), QStringList({"AU", "NL", "XQ"}));
    EXPECT_EQ(form->cbxCountry->currentText(), defaultCountry);
  }
}

// Closing after typing must write neither file and add no grid row.
TEST_F(KelvaroTest, NewClosedWithoutSaveChangesNothing) {
  auto form = Start();
  const std::string layouts = Contents(System02());
  const std::string titles = Contents(System03());
  OnDialog<TfrmAddEditCountry>(*form, [](TfrmAddEditCountry& dialog) {
    Type(dialog.edtCode, "be");
    Type(dialog.edtName, "Belgium");
    dialog.btnClose->click();
  });
  form->btnNew->click();
  EXPECT_EQ(dialogsRun_, 1);
  EXPECT_EQ(Contents(System02()), layouts);
  EXPECT_EQ(Contents(System03()), titles);
  EXPECT_EQ(GridCodes(*form), QStringList({"AU", "NL"}));
}

// A name that differs only in capitals counts as unchanged: nothing is written and the grid keeps
// "Netherlands".
TEST_F(KelvaroTest, RenameStoresTheNameOnlyWhenItDiffersInCapitals) {
  auto form = Start();
  ClickRow(*form, "NL");
  const std::string layouts = Contents(System02());

  OnDialog<TfrmAddEditCountry>(*form, [](TfrmAddEditCountry& dialog) {
    EXPECT_FALSE(dialog.edtCode->isEnabled());
    EXPECT_EQ(dialog.edtCode->text(), "NL");
    EXPECT_EQ(dialog.edtName->text(), "Netherlands");
    Type(dialog.edtName, "NETHERLANDS");
    dialog.btnSave->click();
  });
  form->btnEdit->click();
  EXPECT_EQ(Contents(System02()), layouts);
  EXPECT_EQ(form->sgCountries->item(RowOf(*form, "NL"), 1)->text(),
            "Netherlands");

  OnDialog<TfrmAddEditCountry>(*form, [](TfrmAddEditCountry& dialog) {
    Type(dialog.edtName, "Holland");
    dialog.btnSave->click();
  });
  // A real rename writes only key 1. The other keys, such as key 9, keep their values.
  form->btnEdit->click();
  EXPECT_EQ(Value(System02(), "NL", "1"), "Holland");
  EXPECT_EQ(Value(System02(), "NL", "9"), "T.a.v.");
  EXPECT_EQ(form->sgCountries->item(RowOf(*form, "NL"), 1)->text(), "Holland");
  EXPECT_TRUE(dialogs_.calls().empty());
}

// Double-clicking a row that has a name opens the dialog in Edit mode for that row.
TEST_F(KelvaroTest, DoubleClickOnARowWithANameEdits) {
  auto form = Start();
  OnDialog<TfrmAddEditCountry>(*form, [](TfrmAddEditCountry& dialog) {
    EXPECT_EQ(dialog.mode(), TfrmAddEditCountry::Mode::Edit);
    EXPECT_EQ(dialog.edtCode->text(), "NL");
    dialog.btnClose->click();
  });
  const int row = RowOf(*form, "NL");
  form->sgCountries->setCurrentCell(row, 0);
  form->sgCountriesDblClick(row);
  EXPECT_EQ(dialogsRun_, 1);
}

TEST_F(KelvaroTest, DeleteRemovesLayoutAndTitlesAndMovesTheRowsUp) {
  // BE and DE are written between the two starts, so the grid, sorted by code, reads AU, BE, DE,
  // NL.
  Start().reset();
  platform::WriteString(System02(), "BE", "1", "Belgium");
  platform::WriteString(System02(), "DE", "1", "Germany");
  platform::WriteString(System03(), "BE1", "1", "Mr.");
  auto form = Start();
  ClickRow(*form, "BE");

  // Answering No leaves both the file and the grid as they were. The second call is the Yes
  // answer, checked below.
  dialogs_.AnswerNo();
  form->btnDelete->click();
  EXPECT_EQ(GridCodes(*form), QStringList({"AU", "BE", "DE", "NL"}));
  EXPECT_EQ(Value(System02(), "BE", "1"), "Belgium");

  dialogs_.AnswerYes();
  form->btnDelete->click();
  ASSERT_EQ(dialogs_.calls().size(), 2u);
  EXPECT_EQ(dialogs_.calls()[1].kind, DialogKind::QuestionYesNo);
  EXPECT_EQ(dialogs_.calls()[1].text, "Are you sure?");
  // Deleting a country removes its layout section and its title sections.
  EXPECT_FALSE(platform::SectionExists(System02(), "BE"));
  EXPECT_FALSE(platform::SectionExists(System03(), "BE1"));
  EXPECT_EQ(GridCodes(*form), QStringList({"AU", "DE", "NL"}));
  // The row below moved up into the deleted one's place, with its details.
  EXPECT_EQ(CurrentGridCode(*form), "DE");
  EXPECT_TRUE(form->btnDelete->isEnabled());
  EXPECT_EQ(Items(form->cbxCountry), QStringList({"AU", "DE", "NL"}));
  EXPECT_EQ(form->cbxCountry->currentText(), "AU");
}

// NL is chosen as the default but not saved, so it can be deleted. The default combo then falls
// back to the stored AU, whose details are shown.
TEST_F(KelvaroTest, DeletingTheLastCountryButTheDefaultLeavesOnlyTheDefault) {
  auto form = Start();  // AU stored default
  ChooseDefaultCountry(*form, "NL");  // chosen, not saved
  ASSERT_EQ(CurrentGridCode(*form), "NL");
  dialogs_.AnswerYes();
  form->btnDelete->click();

  EXPECT_FALSE(platform::SectionExists(System02(), "NL"));
  for (const char* section : {"NL1", "NL2", "NL3"}) {
    EXPECT_FALSE(platform::SectionExists(System03(), section)) << section;
  }
  EXPECT_EQ(GridCodes(*form), QStringList({"AU"}));
  EXPECT_EQ(CurrentGridCode(*form), "AU");
  EXPECT_FALSE(form->btnDelete->isEnabled());
  // The chosen code is gone: the list falls back to the stored default.
  EXPECT_EQ(Items(form->cbxCountry), QStringList({"AU"}));
  EXPECT_EQ(form->cbxCountry->currentText(), "AU");
  EXPECT_EQ(form->edtCountryName->text(), "Australia");
  EXPECT_EQ(form->edtAttentionText->text(), "Attn:");
}

TEST_F(KelvaroTest, DeletingTheOnlyCountryLeavesOneEmptyRow) {
  // AU is removed directly from the file. Adding BE rebuilds the grid from the file, so only BE
  // and NL remain to be deleted.
  auto form = Start();  // AU stored default
  // Another program removes AU; adding a country rebuilds the grid.
  platform::DeleteSection(System02(), "AU");
  OnDialog<TfrmAddEditCountry>(*form, [](TfrmAddEditCountry& dialog) {
    Type(dialog.edtCode, "BE");
    Type(dialog.edtName, "Belgium");
    dialog.btnSave->click();
  });
  form->btnNew->click();
  ASSERT_EQ(GridCodes(*form), QStringList({"BE", "NL"}));
  for (const char* code : {"NL", "BE"}) {
    ClickRow(*form, code);
    dialogs_.AnswerYes();
    form->btnDelete->click();
  }

  // With no countries left, the grid keeps a single blank row. Edit, Delete and the lists are all
  // left empty.
  EXPECT_EQ(GridCodes(*form), QStringList({""}));
  EXPECT_EQ(CurrentGridCode(*form), "");
  EXPECT_FALSE(form->btnEdit->isEnabled());
  EXPECT_FALSE(form->btnDelete->isEnabled());
  EXPECT_EQ(form->cbxCountry->count(), 0);
  EXPECT_EQ(form->edtCountryName->text(), "");
  EXPECT_EQ(form->cbxMale->count(), 0);

  // Save writes the general settings, and no layout for the empty row.
  dialogs_.AnswerYes();
  // Saving now writes the general settings with an empty default country. No layout section is
  // written for the blank row.
  form->btnSave->click();
  EXPECT_TRUE(platform::ReadSectionNames(System02()).empty());
  EXPECT_EQ(Value(System01(), "2", "1"), "");
}

TEST_F(KelvaroTest, TitlesAreStoredWithoutBlankLinesOrGaps) {
  // Key 3 is deleted and key 4 is written. Titles are read only up to the first gap, so "Dr." is
  // never loaded.
  Start().reset();
  // A list with a gap: only "Mrs." and "Miss" are in it.
  platform::DeleteKey(System03(), "AU2", "3");
  platform::WriteString(System03(), "AU2", "4", "Dr.");
  auto form = Start();
  ASSERT_EQ(CurrentGridCode(*form), "AU");

  OnDialog<TfrmAanspreektitels>(*form, [](TfrmAanspreektitels& dialog) {
    EXPECT_EQ(dialog.windowTitle(), " Greetings ");
    EXPECT_EQ(dialog.lblHeading->text(), " Greetings ");
    EXPECT_EQ(dialog.mmMale->toPlainText(), "Mr.");
    EXPECT_EQ(dialog.mmFemale->toPlainText(), "Mrs.\nMiss");
    // Empty lines and lines of only spaces are dropped. The titles left are renumbered from key 1,
    // and any higher keys from before are removed.
    dialog.mmMale->setPlainText("Mr.\n\n   \nSir");
    dialog.btnSave->click();
  });
  form->btnEditGreetings->click();

  EXPECT_EQ(Value(System03(), "AU1", "1"), "Mr.");
  EXPECT_EQ(Value(System03(), "AU1", "2"), "Sir");
  EXPECT_EQ(Value(System03(), "AU1", "3"), "<missing>");
  EXPECT_EQ(Value(System03(), "AU2", "2"), "Miss");
  EXPECT_EQ(Value(System03(), "AU2", "4"), "<missing>");
  EXPECT_EQ(Value(System03(), "AU3", "1"), "Dear");
  EXPECT_EQ(Items(form->cbxMale), QStringList({"Mr.", "Sir"}));
}

// Closing the dialog leaves the file and the female combo as they were.
TEST_F(KelvaroTest, TitlesDialogClosedWithoutSaveChangesNothing) {
  auto form = Start("Kelvaro_NL");
  const std::string titles = Contents(System03());
  OnDialog<TfrmAanspreektitels>(*form, [](TfrmAanspreektitels& dialog) {
    EXPECT_EQ(dialog.windowTitle(), " Aanspreektitels ");
    EXPECT_EQ(dialog.lblUnknown->text(), "Niet bekend");
    dialog.mmFemale->setPlainText("");
    dialog.btnClose->click();
  });
  form->btnEditGreetings->click();
  EXPECT_EQ(dialogsRun_, 1);
  EXPECT_EQ(Contents(System03()), titles);
  EXPECT_EQ(form->cbxFemale->currentText(), "Mevrouw");
}

// A text of only a newline holds no titles, so the AU3 section is removed and the combo has no
// current index.
TEST_F(KelvaroTest, AllTitlesOfAGenderRemovedLeaveItsListEmpty) {
  auto form = Start();
  OnDialog<TfrmAanspreektitels>(*form, [](TfrmAanspreektitels& dialog) {
    dialog.mmUnknown->setPlainText("\n");
    dialog.btnSave->click();
  });
  form->btnEditGreetings->click();
  EXPECT_FALSE(platform::SectionExists(System03(), "AU3"));
  EXPECT_EQ(form->cbxUnknown->count(), 0);
  EXPECT_EQ(form->cbxUnknown->currentIndex(), -1);
}

}  // namespace
