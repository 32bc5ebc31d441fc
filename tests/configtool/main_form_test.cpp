// Kelvaro's main window: start-up, the general settings, the folder choice,
// the default country, Save and Close.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "kelvaro_fixture.h"
#include "settings/country_layout.h"

namespace {

using platform::DialogKind;

TEST_F(KelvaroTest, StartInEmptyFolderWritesTheDefaultsBeforeShowingThem) {
  // Each case pairs a program name with the defaults and captions expected for it.
  struct Case {
    const char* program;
    const char* defaultCountry;
    const char* keepGenderSpelling;
    const char* firstTab;
    const char* countryName;
  };
  for (const Case& c : {Case{"Kelvaro", "AU", "1", "Settings I", "Australia"},
                        Case{"Kelvaro_NL", "NL", "0", "Instellingen I",
                             "Netherlands"}}) {
    SCOPED_TRACE(c.program);
    // The folder is emptied before each case because the first case's start leaves its files
    // behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);

    auto form = Start(c.program);

    // A start in an empty folder writes all three files before the window fills its controls;
    // system01.ini gets seven sections.
    EXPECT_EQ(platform::ReadSectionNames(System01()).size(), 7u);
    EXPECT_EQ(Value(System01(), "2", "1"), c.defaultCountry);
    EXPECT_EQ(Value(System01(), "5", "10"), c.keepGenderSpelling);
    EXPECT_EQ(Value(System02(), "NL", "10"), "Afdeling");
    EXPECT_EQ(Value(System02(), "AU", "10"), "Department");
    EXPECT_EQ(Value(System03(), "AU2", "3"), "Ms.");

    // What is shown is what was just written.
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->PageControl1->tabText(0), c.firstTab);
    // The shown path equals the stored value, and both are the vrDatabase folder inside the
    // installation folder.
    EXPECT_EQ(form->edtPath->text().toStdString(),
              Value(System01(), "1", "1"));
    EXPECT_EQ(form->edtPath->text().toStdString(),
              (folder_ / "vrDatabase").string());
    EXPECT_TRUE(form->rbFormal->isChecked());
    EXPECT_EQ(form->cbxCountry->currentText(), c.defaultCountry);
    EXPECT_EQ(form->edtCountryName->text(), c.countryName);
    EXPECT_EQ(GridCodes(*form), QStringList({"AU", "NL"}));
    // The country grid's current row is the default country's row.
    EXPECT_EQ(CurrentGridCode(*form), c.defaultCountry);
    EXPECT_TRUE(form->cbPersonalAvailable->isChecked());
    EXPECT_TRUE(form->cbPlaceAttention->isChecked());
    EXPECT_TRUE(form->cbPlaceDepartment->isChecked());
    EXPECT_EQ(form->seKixDistance->value(), 12);
    // Writing the defaults asks the user nothing.
    EXPECT_TRUE(dialogs_.calls().empty());
  }
}

TEST_F(KelvaroTest, WindowIsAFixedCentredDialogWithTheKixGroupHidden) {
  auto form = Start();
  form->show();
  EXPECT_EQ(form->size(), QSize(512, 474));
  // Equal minimum and maximum sizes make the window fixed in size.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_EQ(form->windowTitle(), "Velorin");
  EXPECT_FALSE(form->gbKix->isVisible());
  EXPECT_TRUE(form->gbPersonal->isVisible());
  EXPECT_EQ(form->gbPersonal->width(), 496);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Centred on the primary screen's available area within a Manhattan distance of 2 pixels, which
  // allows for rounding when the sizes are odd.
  EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 2);
}

TEST_F(KelvaroTest, CaptionsFollowTheLanguageOfTheProgramFile) {
  // Two windows on the same folder; only the program name differs, and it chooses Dutch or English
  // captions.
  auto dutch = Start("Kelvaro_NL");
  auto english = Start("Kelvaro");
  EXPECT_EQ(dutch->gbCapitals->title(), " Hoofdletters ");
  EXPECT_EQ(english->gbCapitals->title(), " Capitals ");
  EXPECT_EQ(dutch->gbSpaces->title(), " Aantal spaties na");
  EXPECT_EQ(english->gbContact->title(), " Contact or privat contact ");
  EXPECT_EQ(dutch->lblWritingStyle->text(), "Schrijfwijze contactpersoon");
  EXPECT_EQ(english->rbInformal->text(), "Informal");
  EXPECT_EQ(dutch->cbCaps[4]->text(), "Postcode");
  EXPECT_EQ(english->lblSpacing[4]->text(), "Zipcode");
  EXPECT_EQ(dutch->cbKeepGenderSpelling->text(),
            "Schrijfwijze geslacht ongemoeid laten");
  EXPECT_EQ(english->gbMiscellaneous->title(), " Miscellenous ");
  EXPECT_EQ(dutch->btnSave->text(), "Bewaren");
  EXPECT_EQ(english->btnClose->text(), "Close");
  EXPECT_EQ(dutch->sgCountries->horizontalHeaderItem(0)->text(), "Landcode");
  EXPECT_EQ(english->sgCountries->horizontalHeaderItem(1)->text(),
            "Country name");
  EXPECT_EQ(english->sgCountries->columnWidth(0), 96);
  EXPECT_EQ(english->sgCountries->columnWidth(1), 316);
  EXPECT_EQ(dutch->btnEditGreetings->text(), "Wijzig aanspreektitels");
  // The second KIX label is empty in Dutch but reads "KIX-code" in English.
  EXPECT_EQ(dutch->lblKixDistance2->text(), "");
  EXPECT_EQ(english->lblKixDistance2->text(), "KIX-code");

  // The position lists have fixed entries: four for the postcode and two for the house number.
  ASSERT_EQ(dutch->cbxPostcodePosition->count(), 4);
  EXPECT_EQ(dutch->cbxPostcodePosition->itemText(3), "Onder het land");
  ASSERT_EQ(english->cbxHouseNumberPosition->count(), 2);
  EXPECT_EQ(english->cbxHouseNumberPosition->itemText(1), "Before the street");
}

TEST_F(KelvaroTest, SaveWritesTheGeneralSettingsAndTheShownCountry) {
  // The first start writes the defaults; the window is destroyed so the files can be edited by
  // hand.
  Start().reset();
  // A country added by hand with its name only, made the default.
  platform::WriteString(System02(), "BE", "1", "Belgium");
  platform::WriteString(System01(), "2", "1", "BE");
  // NL's layout and the whole titles file are read before the save so they can be compared after
  // it.
  const CountryLayout netherlands = ReadCountryLayout(
      SettingsFiles{folder_}, "NL", CountryLayout{});
  const std::string titles = Contents(System03());

  auto form = Start();
  // BE is the stored default, so its row is the one shown.
  ASSERT_EQ(CurrentGridCode(*form), "BE");
  form->cbCaps[6]->setChecked(true);
  form->seSpacing[2]->setValue(3);
  form->cbAlwaysPlaceCountry->setChecked(true);
  form->rbInformal->setChecked(true);
  dialogs_.AnswerYes();
  // Save writes the general settings to system01.ini and the shown country's layout to
  // system02.ini.
  form->btnSave->click();

  // Only the confirmation is asked; a successful save shows nothing more.
  ASSERT_EQ(dialogs_.calls().size(), 1u);
  EXPECT_EQ(dialogs_.calls()[0].kind, DialogKind::QuestionYesNo);
  EXPECT_EQ(dialogs_.calls()[0].caption, "Velorin");
  EXPECT_EQ(dialogs_.calls()[0].text, "Are you sure?");
  EXPECT_EQ(Value(System01(), "3", "7"), "1");
  EXPECT_EQ(Value(System01(), "4", "3"), "3");
  EXPECT_EQ(Value(System01(), "5", "9"), "1");
  EXPECT_EQ(Value(System01(), "2", "2"), "1");
  EXPECT_EQ(Value(System01(), "2", "1"), "BE");
  // The KIX group is hidden, but its distance is saved all the same, here the default 12.
  EXPECT_EQ(Value(System01(), "7", "2"), "12");  // hidden, still saved
  // The shown country gets its whole layout, as the page shows it.
  const char* const expected[] = {"Belgium", "0", "0", "0", "0",
                                  "0",       "0", "0", "",  ""};
  // Keys run from 1 to 10, so expected is indexed at key - 1.
  for (int key = 1; key <= 10; ++key) {
    EXPECT_EQ(Value(System02(), "BE", std::to_string(key)), expected[key - 1])
        << key;
  }
  // Other countries and the titles stay as they were.
  const CountryLayout after =
      ReadCountryLayout(SettingsFiles{folder_}, "NL", CountryLayout{});
  EXPECT_EQ(after.CountryName, netherlands.CountryName);
  EXPECT_EQ(after.SpacesAfterPostcode, netherlands.SpacesAfterPostcode);
  // Save does not touch other countries in system02.ini or the titles file.
  EXPECT_EQ(Contents(System03()), titles);
}

TEST_F(KelvaroTest, SaveAnsweredNoAndCloseWithoutSaveChangeNothing) {
  Start().reset();
  // Whole-file contents are compared byte for byte, so any rewrite would fail the test even with
  // equal values.
  const std::string before01 = Contents(System01());
  const std::string before02 = Contents(System02());
  const std::string before03 = Contents(System03());

  auto form = Start();
  form->show();
  form->cbCaps[0]->setChecked(true);
  form->seSpaces[0]->setValue(7);
  ChooseDefaultCountry(*form, "NL");
  // The answer to the folder box changes only the path field; nothing is written until Save.
  dialogs_.AnswerFolder("/srv/velorin-data");
  form->btnPath->click();
  EXPECT_EQ(form->edtPath->text(), "/srv/velorin-data");

  dialogs_.AnswerNo();
  form->btnSave->click();
  // Close hides the window without saving or asking.
  form->btnClose->click();

  EXPECT_FALSE(form->isVisible());
  // Only the folder box and the Save question were shown.
  EXPECT_EQ(dialogs_.calls().size(), 2u);  // the folder and the Save question
  EXPECT_EQ(Contents(System01()), before01);
  EXPECT_EQ(Contents(System02()), before02);
  EXPECT_EQ(Contents(System03()), before03);
}

TEST_F(KelvaroTest, FolderButtonAsksWithItsTitleAndWritesOnlyOnSave) {
  auto form = Start("Kelvaro_NL");
  const std::string oldPath = Value(System01(), "1", "1");

  // An empty optional stands for the user cancelling the folder box, which leaves the field as it
  // was.
  const std::optional<std::string> cancelled;
  dialogs_.AnswerFolder(cancelled);  // nothing changes
  form->btnPath->click();
  EXPECT_EQ(form->edtPath->text().toStdString(), oldPath);

  dialogs_.AnswerFolder("/srv/velorin-data");
  form->btnPath->click();
  ASSERT_EQ(dialogs_.calls().size(), 2u);
  EXPECT_EQ(dialogs_.calls()[1].kind, DialogKind::ChooseFolder);
  EXPECT_EQ(dialogs_.calls()[1].caption, "Selecteer een pad");
  // The recorded text of a folder request is its starting folder, here the path shown in the
  // window.
  EXPECT_EQ(dialogs_.calls()[1].text, oldPath);  // starts at the shown folder
  EXPECT_EQ(form->edtPath->text(), "/srv/velorin-data");
  // The chosen folder is not stored until Save is answered with Yes.
  EXPECT_EQ(Value(System01(), "1", "1"), oldPath);

  dialogs_.AnswerYes();
  form->btnSave->click();
  EXPECT_EQ(Value(System01(), "1", "1"), "/srv/velorin-data");
}

TEST_F(KelvaroTest, WritingStyleOutsideZeroAndOneShowsFormalAndSavesZero) {
  Start().reset();
  // A stored 5 for the writing style is shown as formal, and Save then writes "0".
  platform::WriteString(System01(), "2", "2", "5");
  auto form = Start();
  EXPECT_TRUE(form->rbFormal->isChecked());
  EXPECT_FALSE(form->rbInformal->isChecked());
  dialogs_.AnswerYes();
  form->btnSave->click();
  EXPECT_EQ(Value(System01(), "2", "2"), "0");
}

TEST_F(KelvaroTest, StoredValuesFillTheirControls) {
  Start().reset();
  platform::WriteString(System01(), "2", "2", "1");
  platform::WriteString(System01(), "3", "2", "1");
  platform::WriteString(System01(), "4", "7", "4");
  platform::WriteString(System01(), "5", "1", "0");
  platform::WriteString(System01(), "6", "2", "0");
  platform::WriteString(System01(), "7", "1", "1");
  // A KIX distance of 30 stored in the file is loaded into the hidden group's control and written
  // back by Save.
  platform::WriteString(System01(), "7", "2", "30");
  auto form = Start();
  EXPECT_TRUE(form->rbInformal->isChecked());
  EXPECT_TRUE(form->cbCaps[1]->isChecked());
  EXPECT_FALSE(form->cbCaps[0]->isChecked());
  EXPECT_EQ(form->seSpacing[6]->value(), 4);
  EXPECT_FALSE(form->cbPlaceDepartment->isChecked());
  EXPECT_FALSE(form->cbPersonalSave->isChecked());
  // The KIX group is hidden, but its values are loaded and saved back.
  EXPECT_TRUE(form->cbUseKix->isChecked());
  EXPECT_EQ(form->seKixDistance->value(), 30);
  dialogs_.AnswerYes();
  form->btnSave->click();
  EXPECT_EQ(Value(System01(), "7", "1"), "1");
  EXPECT_EQ(Value(System01(), "7", "2"), "30");
  EXPECT_EQ(Value(System01(), "4", "7"), "4");
}

TEST_F(KelvaroTest, AFailingWriteShowsErrorAndWritesNoLayout) {
  auto form = Start();
  const std::string layouts = Contents(System02());
  // A folder where the file should be: the file cannot be replaced.
  std::filesystem::remove(System01());
  std::filesystem::create_directory(System01());
  form->seSpaces[0]->setValue(9);

  dialogs_.AnswerYes();
  form->btnSave->click();

  // The second dialog is the "Error" information box that follows the confirmation.
  ASSERT_EQ(dialogs_.calls().size(), 2u);
  EXPECT_EQ(dialogs_.calls()[1].kind, DialogKind::Information);
  EXPECT_EQ(dialogs_.calls()[1].caption, "Velorin");
  EXPECT_EQ(dialogs_.calls()[1].text, "Error");
  // After the failed general write the layout file is left as it was: system02.ini is not
  // rewritten.
  EXPECT_EQ(Contents(System02()), layouts);
}

TEST_F(KelvaroTest, StartFailsWithTheFileNamedWhenDefaultsCannotBeWritten) {
  // A directory at system02.ini makes writing the defaults fail during start-up.
  std::filesystem::create_directory(System02());
  try {
    Start();
    // Reached only if Start did not throw.
    FAIL() << "no error";
  } catch (const platform::ProfileWriteError& error) {
    // The error's text names the file that could not be written.
    EXPECT_NE(std::string(error.what()).find("system02.ini"), std::string::npos);
  }
}

TEST_F(KelvaroTest, ChoosingADefaultCountryMovesTheGridAndSavesTheChoice) {
  auto form = Start();
  ASSERT_EQ(CurrentGridCode(*form), "AU");
  // Picking NL in the list moves the grid to NL and fills the country details from its layout.
  ChooseDefaultCountry(*form, "NL");
  EXPECT_EQ(form->ChosenDefaultCountry(), "NL");
  EXPECT_EQ(form->cbxCountry->currentText(), "NL");
  EXPECT_EQ(form->edtCountryName->text(), "Netherlands");
  EXPECT_EQ(CurrentGridCode(*form), "NL");
  EXPECT_EQ(form->edtAttentionText->text(), "T.a.v.");  // NL's details
  // The choice is stored only by Save; until then the file still holds AU.
  EXPECT_EQ(Value(System01(), "2", "1"), "AU");          // not before Save

  dialogs_.AnswerYes();
  form->btnSave->click();
  EXPECT_EQ(Value(System01(), "2", "1"), "NL");
}

TEST_F(KelvaroTest, ADefaultCountryWithoutLayoutIsReplacedByTheFirstCode) {
  Start().reset();
  // "ZZ" has no layout in system02.ini, so the window takes the first code in sorted order, AU,
  // and Save stores it.
  platform::WriteString(System01(), "2", "1", "ZZ");
  auto form = Start();
  EXPECT_EQ(form->cbxCountry->currentText(), "AU");
  EXPECT_EQ(form->edtCountryName->text(), "Australia");
  EXPECT_EQ(CurrentGridCode(*form), "AU");
  dialogs_.AnswerYes();
  form->btnSave->click();
  EXPECT_EQ(Value(System01(), "2", "1"), "AU");
}

TEST_F(KelvaroTest, CountriesAreListedSortedWhateverTheirFileOrder) {
  Start().reset();
  // GB and BE are written after the defaults, so they do not come in sorted order in the file.
  platform::WriteString(System02(), "GB", "1", "United Kingdom");
  platform::WriteString(System02(), "BE", "1", "Belgium");
  auto form = Start();
  const QStringList sorted = {"AU", "BE", "GB", "NL"};
  EXPECT_EQ(GridCodes(*form), sorted);
  QStringList listed;
  for (int i = 0; i < form->cbxCountry->count(); ++i) {
    listed << form->cbxCountry->itemText(i);
  }
  EXPECT_EQ(listed, sorted);
  // Row 2 of the sorted grid is GB, and column 1 shows its name.
  EXPECT_EQ(form->sgCountries->item(2, 1)->text(), "United Kingdom");
}

}  // namespace
