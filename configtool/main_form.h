// The main window of the configuration tool: three pages over the shared
// settings files of one installation.
//
// "Settings I" and "Settings II" show system01.ini and write it only on Save.
// "Countries" lists the country layouts of system02.ini with the salutation
// titles of system03.ini; adding, renaming and removing a country and
// editing its titles are written at once, the layout fields of the current
// country on Save. "Envelopes and labels" lists the label sheets and
// envelopes, the built-in ones read-only and the administrator's own of
// formats01.ini, which are written at once.
//
// The controls are public, under their designer names, so that tests drive
// the window as a user would.

#ifndef VELORIN_CONFIGTOOL_MAIN_FORM_H_
#define VELORIN_CONFIGTOOL_MAIN_FORM_H_

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "settings/address_positions.h"
#include "settings/print_formats.h"
#include "settings/settings_files.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace platform {
class DialogService;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `programFile` is the executable's path: its folder holds the settings
  // files and its name decides the language. Writes the default settings
  // before anything is read; throws platform::ProfileWriteError when they
  // cannot be written.
  TForm1(platform::DialogService& dialogs,
         const std::filesystem::path& programFile, QWidget* parent = nullptr);

  // Runs a dialog of the Countries page modally and returns its result.
  // Tests replace it to fill in and answer the dialog.
  using ModalRunner = std::function<int(QDialog&)>;
  void SetModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }

  int Language() const { return language_; }
  const SettingsFiles& Files() const { return files_; }
  // The code last chosen in the default-country list.
  const QString& ChosenDefaultCountry() const { return chosenDefaultCountry_; }

  QTabWidget* PageControl1;
  QPushButton* btnSave;
  QPushButton* btnClose;

  // "Settings I"
  QWidget* tsSettings1;
  QGroupBox* gbDatabase;
  QLabel* lblPath;
  QLineEdit* edtPath;
  QPushButton* btnPath;
  QGroupBox* gbStandard;
  QLabel* lblCountry;
  QComboBox* cbxCountry;
  QLineEdit* edtCountryName;
  QLabel* lblWritingStyle;
  QRadioButton* rbFormal;
  QRadioButton* rbInformal;
  QGroupBox* gbCapitals;
  std::array<QCheckBox*, 7> cbCaps;  // organization ... country
  QGroupBox* gbEmptyLines;
  std::array<QLabel*, 7> lblSpacing;
  std::array<QSpinBox*, 7> seSpacing;
  QGroupBox* gbPersonal;
  QCheckBox* cbPersonalAvailable;
  QCheckBox* cbPersonalSave;
  QGroupBox* gbKix;  // hidden; its values are still loaded and saved
  QCheckBox* cbUseKix;
  QLabel* lblKixDistance1;
  QSpinBox* seKixDistance;
  QLabel* lblKixDistance2;

  // "Settings II"
  QWidget* tsSettings2;
  QGroupBox* gbMoreSettings;
  QCheckBox* cbPlaceDepartment;
  QCheckBox* cbDepartmentPrefix;
  QGroupBox* gbContact;
  QCheckBox* cbPlaceAttention;
  QCheckBox* cbPlaceGender;
  QCheckBox* cbKeepGenderSpelling;
  QCheckBox* cbGenderLowercase;
  QCheckBox* cbGenderWhenInformal;
  QCheckBox* cbPlaceTitles;
  QCheckBox* cbFirstNameForInitials;
  QGroupBox* gbMiscellaneous;
  QCheckBox* cbAlwaysPlaceCountry;
  QGroupBox* gbSender;
  QLabel* lblSenderLine;
  QLineEdit* edtSenderLine;

  // "Countries"
  QWidget* tsCountries;
  QTableWidget* sgCountries;
  QPushButton* btnNew;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QGroupBox* gbPosition;
  QLabel* lblHouseNumberPosition;
  QComboBox* cbxHouseNumberPosition;
  QLabel* lblPostcodePosition;
  QComboBox* cbxPostcodePosition;
  QGroupBox* gbSpaces;
  // street, house number, addition, postcode, city: keys 4 to 8
  std::array<QLabel*, 5> lblSpaces;
  std::array<QSpinBox*, 5> seSpaces;
  QGroupBox* gbCountryMisc;
  QLabel* lblDepartmentText;
  QLineEdit* edtDepartmentText;
  QLabel* lblAttentionText;
  QLineEdit* edtAttentionText;
  QGroupBox* gbGreetings;
  QLabel* lblMale;
  QComboBox* cbxMale;
  QLabel* lblFemale;
  QComboBox* cbxFemale;
  QLabel* lblUnknown;
  QComboBox* cbxUnknown;
  QPushButton* btnEditGreetings;
  // Beside Save and Close, shown with the Countries page only.
  QPushButton* btnAddAllCountries;

  // "Envelopes and labels": name, kind, size and source of every format.
  QWidget* tsFormats;
  QTableWidget* sgFormats;
  QPushButton* btnNewSheet;
  QPushButton* btnNewEnvelope;
  QPushButton* btnEditFormat;  // "View" on a built-in format
  QPushButton* btnDeleteFormat;
  QLabel* lblFormatsFile;
  // The file's formats that are refused, and why.
  QLabel* lblFormatProblems;

 public slots:
  void btnSaveClick();
  void btnCloseClick();
  void btnPathClick();
  // The user chose entry `index` of the default-country list.
  void cbxCountryChange(int index);
  void btnNewClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnEditGreetingsClick();
  // Asks, then writes every country of the built-in list that system02.ini
  // lacks; existing countries stay as they are.
  void btnAddAllCountriesClick();
  void sgCountriesDblClick(int row);
  // The page of formats (formats_page.cpp).
  void btnNewSheetClick();
  void btnNewEnvelopeClick();
  void btnEditFormatClick();
  void btnDeleteFormatClick();

 private:
  // Creating the window (main_form_controls.cpp).
  void CreateControls();
  void CreateSettings1Page();
  void CreateSettings2Page();
  void CreateCountriesPage();
  void SetCaptions();
  void FillPositionLists();
  void HideKixGroup();

  // General settings (main_form.cpp).
  void LoadGeneralSettings();
  void WriteGeneralSettings();
  void WriteCurrentCountryLayout();

  // Default-country list: refilled from system02.ini with `code` selected
  // (the first code when it is not there); `code` becomes the chosen default
  // country. Returns whether `code` was found.
  bool FillDefaultCountryList(const QString& code);
  QStringList SortedCountryCodes() const;
  QString StoredDefaultCountry() const;

  // Countries page (countries_page.cpp).
  void FillCountryGrid(const QString& selectCode);
  void LoadCountryDetails();
  void LoadTitleLists();
  QString CurrentCode() const;
  QString CurrentName() const;
  void RemoveCurrentCountryRow();
  void ShowWriteError(const std::exception& error);

  // Page of formats (formats_page.cpp). A row of the list: a built-in
  // format (fileIndex -1) or one of formats01.ini.
  struct FormatRow {
    FormatKind kind;
    int builtInIndex = -1;
    int fileIndex = -1;
  };
  void CreateFormatsPage();
  // Rereads formats01.ini and refills the list, selecting `name` of `kind`.
  void FillFormatList(FormatKind kind, const std::string& name);
  const FormatRow* CurrentFormatRow() const;
  void UpdateFormatButtons();
  // Names of the file's formats of `kind`, but for the one at `skipIndex`.
  QStringList FileFormatNames(FormatKind kind, int skipIndex) const;
  // Shows the dialog for a new or changed format and writes the file on OK.
  void EditFormat(FormatKind kind, int fileIndex, const SheetFormat& sheet,
                  const EnvelopeFormat& envelope);
  // Writes the file's formats; false (and the reason shown) when refused.
  bool WriteFormats(const std::vector<SheetFormat>& sheets,
                    const std::vector<EnvelopeFormat>& envelopes);

  platform::DialogService& dialogs_;
  ModalRunner runModal_;
  int language_;
  std::filesystem::path programFolder_;
  SettingsFiles files_;
  QString chosenDefaultCountry_;
  // The position values as loaded, kept when the list shows none of its
  // items (a value outside the list) so that Save does not change them.
  HouseNumberPlace loadedHouseNumberPosition_ = HouseNumberPlace::AfterStreet;
  PostcodePlace loadedPostcodePosition_ = PostcodePlace::BeforeCity;
  DefinedFormats fileFormats_;
  std::vector<FormatRow> formatRows_;
};

#endif  // VELORIN_CONFIGTOOL_MAIN_FORM_H_
