// The settings of sections 3 to 7 of system01.ini as a table: where each is
// stored, which member holds it, and its defaults. Shared by the default
// writer, both programs' reads and the personal settings, so that a key is
// named in one place only.

#ifndef VELORIN_SETTINGS_GENERAL_SETTING_FIELDS_H_
#define VELORIN_SETTINGS_GENERAL_SETTING_FIELDS_H_

#include <span>
#include <string_view>

#include "settings/shared_settings.h"

struct GeneralSettingField {
  std::string_view section;
  std::string_view key;
  bool SharedSettings::*flag;   // set for booleans
  int SharedSettings::*number;  // set for integers
  int writtenDefault;           // what the default writer puts in
  int configToolReadDefault;    // the configuration tool's read default

  // The registry value name of a personal setting: section and key together.
  bool HasName(std::string_view name) const {
    return name.size() == section.size() + key.size() &&
           name.substr(0, section.size()) == section &&
           name.substr(section.size()) == key;
  }
  int Get(const SharedSettings& s) const {
    return flag ? (s.*flag ? 1 : 0) : s.*number;
  }
  // Booleans: any non-zero number is true.
  void Set(SharedSettings& s, int value) const {
    if (flag) {
      s.*flag = value != 0;
    } else {
      s.*number = value;
    }
  }
};

// Sections 3, 4, 5, 6, 7 in file order. [5] 10's written default depends on
// the language and is decided by the default writer.
std::span<const GeneralSettingField> GeneralSettingFields();

#endif  // VELORIN_SETTINGS_GENERAL_SETTING_FIELDS_H_
