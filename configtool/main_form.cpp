// Creating the main window, the general settings, the folder choice, the
// default country, Save and Close.

#include "configtool/main_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "configtool/tool_text.h"
#include "platform/dialog_service.h"
#include "platform/profile_file.h"
#include "settings/country_layout.h"
#include "settings/default_settings.h"
#include "settings/language.h"
#include "settings/shared_settings.h"

namespace {

// Pointers to the members of the seven capitals and empty-line settings, in
// the order of the controls: organization ... country.
constexpr bool SharedSettings::*kCaps[] = {
    &SharedSettings::CapsCompany, &SharedSettings::CapsDepartment,
    &SharedSettings::CapsContact, &SharedSettings::CapsStreet,
    &SharedSettings::CapsPostcode, &SharedSettings::CapsCity,
    &SharedSettings::CapsCountry};
// Same order as kCaps and the seSpacing controls; the loops in LoadGeneralSettings and
// WriteGeneralSettings index both tables with the same i.
constexpr int SharedSettings::*kSpacing[] = {
    &SharedSettings::SpacingCompany, &SharedSettings::SpacingDepartment,
    &SharedSettings::SpacingContact, &SharedSettings::SpacingStreet,
    &SharedSettings::SpacingPostcode, &SharedSettings::SpacingCity,
    &SharedSettings::SpacingCountry};

}  // namespace

// runModal_ is set to run a dialog with exec; the formats page runs every format dialog through
// it.
TForm1::TForm1(platform::DialogService& dialogs,
               const std::filesystem::path& programFile, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      runModal_([](QDialog& dialog) { return dialog.exec(); }) {
  CreateControls();
  // Centres the window in the primary screen's available area; without a primary screen the
  // position is left as it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                    screen->availableGeometry()));
  }

  PageControl1->setCurrentIndex(0);

  // The settings files and the language both derive from the program's path, and must be set
  // before any caption or read below.
  programFolder_ = programFile.parent_path();
  language_ = LanguageFromProgramFile(programFile);
  files_ = SettingsFiles{programFolder_};

  sgCountries->setHorizontalHeaderLabels(
      {configtool::ToolText(1047, language_),
       configtool::ToolText(1048, language_)});

  // Every key exists from here on, so the reads below see the files' values.
  WriteDefaultSettings(files_, language_, programFolder_);

  LoadGeneralSettings();
  HideKixGroup();
  SetCaptions();

  // FillDefaultCountryList sets chosenDefaultCountry_, which FillCountryGrid then receives, so
  // these two calls must stay in this order.
  FillDefaultCountryList(StoredDefaultCountry());
  FillCountryGrid(chosenDefaultCountry_);
  FillFormatList(FormatKind::Sheet, {});
}

// Copies the stored values into the controls; the seven capitals and spacing pairs are filled
// through the member-pointer tables.
void TForm1::LoadGeneralSettings() {
  const ConfigToolSettings settings = ReadConfigToolSettings(files_);
  const SharedSettings& shared = settings.Shared;

  edtPath->setText(QString::fromStdString(settings.DatabasePath));
  // Any other value leaves "Formal" checked, as the window starts.
  if (settings.WritingStyle == 0) rbFormal->setChecked(true);
  if (settings.WritingStyle == 1) rbInformal->setChecked(true);

  // Seven matches the entries of kCaps and kSpacing; cbCaps and seSpacing must hold as many
  // controls.
  for (int i = 0; i < 7; ++i) {
    cbCaps[i]->setChecked(shared.*kCaps[i]);
    seSpacing[i]->setValue(shared.*kSpacing[i]);
  }

  cbPlaceDepartment->setChecked(shared.PlaceDepartment);
  cbPlaceAttention->setChecked(shared.PlaceAttention);
  cbPlaceGender->setChecked(shared.PlaceGender);
  cbPlaceTitles->setChecked(shared.PlaceTitles);
  cbFirstNameForInitials->setChecked(shared.FirstNameForInitials);
  cbGenderWhenInformal->setChecked(shared.GenderWhenInformal);
  cbGenderLowercase->setChecked(shared.GenderLowercase);
  cbDepartmentPrefix->setChecked(shared.DepartmentPrefix);
  cbAlwaysPlaceCountry->setChecked(shared.AlwaysPlaceCountry);
  cbKeepGenderSpelling->setChecked(shared.KeepGenderSpelling);

  cbPersonalAvailable->setChecked(shared.PersonalSettingsAvailable);
  cbPersonalSave->setChecked(shared.PersonalSettingsSave);
  cbUseKix->setChecked(shared.UseKixCode);
  seKixDistance->setValue(shared.KixDistance);
  edtSenderLine->setText(QString::fromStdString(shared.SenderLine));
}

// Builds the settings fresh from the controls and writes them in one call. Only Informal gives
// writing style 1; everything else stores 0. The default country comes from the combo box's text,
// and only the sender line is trimmed.
void TForm1::WriteGeneralSettings() {
  ConfigToolSettings settings;
  SharedSettings& shared = settings.Shared;

  settings.DatabasePath = edtPath->text().toStdString();
  shared.DefaultCountry = cbxCountry->currentText().toStdString();
  settings.WritingStyle = rbInformal->isChecked() ? 1 : 0;

  for (int i = 0; i < 7; ++i) {
    shared.*kCaps[i] = cbCaps[i]->isChecked();
    shared.*kSpacing[i] = seSpacing[i]->value();
  }

  shared.PlaceDepartment = cbPlaceDepartment->isChecked();
  shared.PlaceAttention = cbPlaceAttention->isChecked();
  shared.PlaceGender = cbPlaceGender->isChecked();
  shared.PlaceTitles = cbPlaceTitles->isChecked();
  shared.FirstNameForInitials = cbFirstNameForInitials->isChecked();
  shared.GenderWhenInformal = cbGenderWhenInformal->isChecked();
  shared.GenderLowercase = cbGenderLowercase->isChecked();
  shared.DepartmentPrefix = cbDepartmentPrefix->isChecked();
  shared.AlwaysPlaceCountry = cbAlwaysPlaceCountry->isChecked();
  shared.KeepGenderSpelling = cbKeepGenderSpelling->isChecked();

  shared.PersonalSettingsAvailable = cbPersonalAvailable->isChecked();
  shared.PersonalSettingsSave = cbPersonalSave->isChecked();
  shared.UseKixCode = cbUseKix->isChecked();
  shared.KixDistance = seKixDistance->value();
  shared.SenderLine = edtSenderLine->text().trimmed().toStdString();

  WriteConfigToolSettings(files_, settings);
}

// Writes the layout of the country currently selected; with no current code nothing is written.
void TForm1::WriteCurrentCountryLayout() {
  const QString code = CurrentCode();
  if (code.isEmpty()) return;

  CountryLayout layout;
  layout.CountryName = CurrentName().toStdString();
  const int houseNumber = cbxHouseNumberPosition->currentIndex();
  // A combo box with no choice (index -1) keeps the position that was loaded. Otherwise the index
  // becomes the enum value, so the items must be in the enum's order.
  layout.HouseNumberPosition =
      houseNumber >= 0 ? HouseNumberPlace{houseNumber} : loadedHouseNumberPosition_;
  const int postcode = cbxPostcodePosition->currentIndex();
  layout.PostcodePosition = postcode >= 0 ? PostcodePlace{postcode} : loadedPostcodePosition_;
  // seSpaces holds the five spacing fields in the order street, house number, addition, postcode,
  // city.
  layout.SpacesAfterStreet = seSpaces[0]->value();
  layout.SpacesAfterHouseNumber = seSpaces[1]->value();
  layout.SpacesAfterAddition = seSpaces[2]->value();
  layout.SpacesAfterPostcode = seSpaces[3]->value();
  layout.SpacesAfterCity = seSpaces[4]->value();
  layout.AttentionText = edtAttentionText->text().toStdString();
  layout.DepartmentText = edtDepartmentText->text().toStdString();
  WriteCountryLayout(files_, code.toStdString(), layout);
}

// Asks for confirmation first, and a No writes nothing. General settings are written before the
// country layout.
void TForm1::btnSaveClick() {
  if (!dialogs_.QuestionYesNo(configtool::kProductName,
                              configtool::ToolText(1077, language_)
                                  .toStdString())) {
    return;
  }
  try {
    WriteGeneralSettings();
    WriteCurrentCountryLayout();
  } catch (const std::exception&) {
    // What was written before the failure stays written.
    dialogs_.Information(configtool::kProductName, "Error");
  }
  // The stored default country may have changed: it must not be deletable.
  const QString code = CurrentCode();
  // Recomputed even after a failure, from the value now in the file.
  btnDelete->setEnabled(!code.isEmpty() &&
                        !configtool::SameCode(code, StoredDefaultCountry()));
}

void TForm1::btnCloseClick() { close(); }

void TForm1::btnPathClick() {
  const std::optional<std::string> folder =
      dialogs_.ChooseFolder(configtool::ToolText(1026, language_).toStdString(),
                            edtPath->text().toStdString());
  // When no folder comes back, the path stays unchanged.
  if (folder) edtPath->setText(QString::fromStdString(*folder));
}

// Read straight from system01.ini each time, not from the controls, so it reflects the last save.
QString TForm1::StoredDefaultCountry() const {
  return QString::fromStdString(
      platform::ReadString(files_.System01(), "2", "1", ""));
}

// Sorted by ASCII upper case with a stable sort, so "nl", "BE", "de" become BE, de, nl, and codes
// equal apart from case keep the file's order.
QStringList TForm1::SortedCountryCodes() const {
  std::vector<std::string> codes = ReadCountryList(files_);
  std::stable_sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
    return ascii::ToUpper(a) < ascii::ToUpper(b);
  });
  QStringList result;
  for (const std::string& code : codes) result << QString::fromStdString(code);
  return result;
}

// Refills the combo box and selects `code`, trying an exact match first and then one equal after
// AsciiUpper. Returns whether it was found. If not, the first entry is chosen; with no entries at
// all, chosenDefaultCountry_ keeps `code` and the country name is cleared.
bool TForm1::FillDefaultCountryList(const QString& code) {
  const QStringList codes = SortedCountryCodes();
  cbxCountry->clear();
  cbxCountry->addItems(codes);

  int index = codes.indexOf(code);
  if (index < 0) {
    // Section names match without regard to case.
    const QString upper = configtool::AsciiUpper(code);
    for (int i = 0; i < codes.size() && index < 0; ++i) {
      if (configtool::AsciiUpper(codes[i]) == upper) index = i;
    }
  }
  const bool found = index >= 0;
  if (!found && !codes.isEmpty()) index = 0;
  cbxCountry->setCurrentIndex(index);

  if (index >= 0) {
    chosenDefaultCountry_ = codes[index];
    // The name field shows the chosen country's name from its layout, with an empty layout as the
    // fallback.
    const CountryLayout layout =
        ReadCountryLayout(files_, codes[index].toStdString(), CountryLayout{});
    edtCountryName->setText(QString::fromStdString(layout.CountryName));
  } else {
    chosenDefaultCountry_ = code;
    edtCountryName->clear();
  }
  return found;
}

// A negative index means no item is current and is ignored. After refilling, the grid row whose
// first cell equals the chosen code exactly becomes current.
void TForm1::cbxCountryChange(int index) {
  if (index < 0) return;
  FillDefaultCountryList(cbxCountry->itemText(index));
  for (int row = 0; row < sgCountries->rowCount(); ++row) {
    const QTableWidgetItem* item = sgCountries->item(row, 0);
    if (item != nullptr && item->text() == chosenDefaultCountry_) {
      sgCountries->setCurrentCell(row, 0);
      break;
    }
  }
}
