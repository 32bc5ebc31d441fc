// Where the three shared settings files lie: the folder of the program file
// (the add-in library or the configuration tool), never the database folder.

#ifndef VELORIN_SETTINGS_SETTINGS_FILES_H_
#define VELORIN_SETTINGS_SETTINGS_FILES_H_

#include <filesystem>

struct SettingsFiles {
  std::filesystem::path folder;

  // General settings.
  std::filesystem::path System01() const { return folder / "system01.ini"; }
  // Country layouts, one section per country code.
  std::filesystem::path System02() const { return folder / "system02.ini"; }
  // Salutation titles, one section per country code and gender digit.
  std::filesystem::path System03() const { return folder / "system03.ini"; }
};

#endif  // VELORIN_SETTINGS_SETTINGS_FILES_H_
