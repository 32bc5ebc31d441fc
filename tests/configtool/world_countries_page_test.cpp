// The built-in list of the world's countries in Kelvaro: the proposals of the
// New dialog and "Add all countries".

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "configtool/add_edit_country_dialog.h"
#include "kelvaro_fixture.h"

namespace {

// Clearing first makes the key clicks replace the text instead of adding to it, and each click
// goes through the field's text handlers as real typing would.
void Type(QLineEdit* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

// Reads column 0 of the list's current row, so a proposal can be checked against the row the list
// selected; with no current row it gives an empty string.
QString CurrentListCode(const TfrmAddEditCountry& dialog) {
  const QTreeWidgetItem* row = dialog.lvCountries->currentItem();
  return row != nullptr ? row->text(0) : QString();
}

// Only rows that are not hidden count, in the list's order, so this shows the result of filtering
// while topLevelItemCount still counts every row.
QStringList VisibleCodes(const TfrmAddEditCountry& dialog) {
  QStringList codes;
  for (int i = 0; i < dialog.lvCountries->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = dialog.lvCountries->topLevelItem(i);
    if (!row->isHidden()) codes << row->text(0);
  }
  return codes;
}

// Started in Dutch, so proposed names and the layout label come in Dutch.
TEST_F(KelvaroTest, NewDialogProposesCountriesByCodeOrName) {
  auto form = Start("Kelvaro_NL");
  TfrmAddEditCountry dialog(TfrmAddEditCountry::Mode::New, form->Language(),
                            form->Files(), dialogs_);
  ASSERT_NE(dialog.lvCountries, nullptr);
  // One row for each of the 249 entries of the built-in table.
  EXPECT_EQ(dialog.lvCountries->topLevelItemCount(), 249);

  // A code proposes the country with its Dutch name; the next code replaces
  // that name, since the user did not type it.
  Type(dialog.edtCode, "de");
  EXPECT_EQ(dialog.edtName->text(), "Duitsland");
  EXPECT_EQ(CurrentListCode(dialog), "DE");
  // The label spells out the proposed country's layout in the tool's language. The attention text
  // here has a UTF-8 no-break space between its two parts.
  EXPECT_EQ(dialog.lblLayout->text(),
            QString::fromUtf8("Indeling: Huisnummer achter de straat, Postcode voor "
                              "de plaats, z.\xC2\xA0Hd."));
  Type(dialog.edtCode, "gb");
  EXPECT_EQ(dialog.edtName->text(), "Verenigd Koninkrijk");
  EXPECT_EQ(dialog.lblLayout->text(),
            "Indeling: Huisnummer voor de straat, Postcode onder de plaats, Attn:");

  // A name the user typed stays; a code of the office's own works as today.
  Type(dialog.edtName, "Engeland en Wales");
  // A three-letter code is not in the table: nothing is proposed, no list row is current and the
  // layout label goes empty, while the user's name stays.
  Type(dialog.edtCode, "ENG");
  EXPECT_EQ(dialog.edtName->text(), "Engeland en Wales");
  EXPECT_EQ(dialog.ProposedCode(), "");
  EXPECT_EQ(CurrentListCode(dialog), "");
  EXPECT_EQ(dialog.lblLayout->text(), "");
}

// The default start gives English texts, as the expected "Austria" and "Belgium" show.
TEST_F(KelvaroTest, NewDialogFindsNamesInEveryLanguageAndFilters) {
  auto form = Start();
  TfrmAddEditCountry dialog(TfrmAddEditCountry::Mode::New, form->Language(),
                            form->Files(), dialogs_);
  // A native name finds its code while typing, but the typed text is not replaced until the field
  // is left.
  Type(dialog.edtName, "\xC3\x96sterreich");
  EXPECT_EQ(dialog.edtCode->text(), "AT");
  EXPECT_EQ(CurrentListCode(dialog), "AT");
  EXPECT_EQ(dialog.edtName->text(), "\xC3\x96sterreich");  // while typing
  // Leaving the field gives the name in the tool's language, once.
  emit dialog.edtName->editingFinished();
  EXPECT_EQ(dialog.edtName->text(), "Austria");
  Type(dialog.edtName, "\xC3\x96sterreich");
  emit dialog.edtName->editingFinished();
  EXPECT_EQ(dialog.edtName->text(), "\xC3\x96sterreich");
  EXPECT_EQ(dialog.edtCode->text(), "AT");

  // Part of a name filters the list (in either language) and proposes
  // nothing: the code filled before goes again.
  Type(dialog.edtName, "guin");
  EXPECT_EQ(dialog.edtCode->text(), "");
  EXPECT_EQ(VisibleCodes(dialog), QStringList({"GN", "GQ", "GW", "PG"}));

  // Picking a row fills code and name in the tool's language.
  QTreeWidgetItem* belgium = dialog.lvCountries->findItems("BE", Qt::MatchExactly).first();
  // Emitting the signal stands for a click on the row's first column.
  emit dialog.lvCountries->itemClicked(belgium, 0);
  EXPECT_EQ(dialog.edtCode->text(), "BE");
  EXPECT_EQ(dialog.edtName->text(), "Belgium");
}

// Edit mode builds no list, and the dialog gets the small fixed size.
TEST_F(KelvaroTest, EditDialogHasNoList) {
  auto form = Start();
  TfrmAddEditCountry dialog(TfrmAddEditCountry::Mode::Edit, form->Language(),
                            form->Files(), dialogs_, "AU", "Australia");
  EXPECT_EQ(dialog.lvCountries, nullptr);
  EXPECT_EQ(dialog.size(), QSize(320, 120));
}

// The callback is set up before btnNew is clicked, so it runs on the dialog that click opens. It
// types a listed code and then a name of the user's own.
TEST_F(KelvaroTest, NewCountryOfTheListGetsItsLayoutAndTitles) {
  auto form = Start("Kelvaro_NL");
  OnDialog<TfrmAddEditCountry>(*form, [](TfrmAddEditCountry& dialog) {
    Type(dialog.edtCode, "de");
    Type(dialog.edtName, "Duitsland (BRD)");  // still the user's to change
    dialog.btnSave->click();
  });
  form->btnNew->click();
  // Keys 1 to 10 of section DE in System02: key 1 is the typed name, not the table's; keys 9 and
  // 10 hold the German attention and department texts.
  const char* const expected[] = {"Duitsland (BRD)", "0", "0", "1", "0", "0",
                                  "1", "0", "z. Hd.", "Abteilung"};
  for (int key = 1; key <= 10; ++key) {
    EXPECT_EQ(Value(System02(), "DE", std::to_string(key)), expected[key - 1])
        << "key " << key;
  }
  // The titles go to System03 under the code followed by a digit, with the first title at key 1.
  EXPECT_EQ(Value(System03(), "DE1", "1"), "Herr");
  EXPECT_EQ(Value(System03(), "DE2", "1"), "Frau");
  EXPECT_EQ(CurrentGridCode(*form), "DE");
  EXPECT_EQ(form->edtAttentionText->text(), "z. Hd.");
}

TEST_F(KelvaroTest, AddAllCountriesAsksAndAddsOnlyWhatIsMissing) {
  auto form = Start("Kelvaro_NL");
  // The button shows only while the countries tab is the current page.
  EXPECT_FALSE(form->btnAddAllCountries->isVisibleTo(form.get()));
  form->PageControl1->setCurrentWidget(form->tsCountries);
  EXPECT_TRUE(form->btnAddAllCountries->isVisibleTo(form.get()));
  EXPECT_EQ(form->btnAddAllCountries->text(), "Alle landen toevoegen");

  // The administrator's Dutch layout.
  platform::WriteString(System02(), "NL", "7", "1");
  const std::string before = Contents(System02());

  // Answering No leaves the file unchanged and the grid with only the two default countries.
  dialogs_.AnswerNo();
  form->btnAddAllCountries->click();
  EXPECT_EQ(Contents(System02()), before);
  EXPECT_EQ(GridCodes(*form), QStringList({"AU", "NL"}));

  // NL is selected so the test can check that the selection and its editors stay on it after
  // adding.
  ClickRow(*form, "NL");
  dialogs_.AnswerYes();
  form->btnAddAllCountries->click();
  const std::string after = Contents(System02());
  // The old contents stay as a prefix: new sections are only appended.
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(Value(System02(), "NL", "7"), "1");
  EXPECT_EQ(Value(System02(), "BE", "1"), "Belgi\xC3\xAB");
  EXPECT_EQ(form->sgCountries->rowCount(), 249);
  EXPECT_EQ(form->cbxCountry->count(), 249);
  EXPECT_EQ(CurrentGridCode(*form), "NL");
  EXPECT_EQ(form->seSpaces[3]->value(), 1);
  // Three dialog calls: the question of the refused run, the question of this run, then the
  // report. 247 is 249 minus NL and AU.
  ASSERT_EQ(dialogs_.calls().size(), 3u);
  EXPECT_EQ(dialogs_.calls()[1].text,
            "Alle landen van de ingebouwde lijst toevoegen die nog ontbreken? "
            "Bestaande landen blijven zoals ze zijn.");
  EXPECT_EQ(dialogs_.calls()[2].text, "247 landen toegevoegd.");

  // A third run writes nothing and reports that every country is already there.
  dialogs_.AnswerYes();
  form->btnAddAllCountries->click();
  EXPECT_EQ(Contents(System02()), after);
  EXPECT_EQ(dialogs_.calls().back().text, "Alle landen van de lijst zijn er al.");
}

}  // namespace
