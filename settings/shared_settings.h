// The general settings of system01.ini as the programs hold them in memory.
//
// system01.ini: [1] 1 database folder; [2] 1 default country, [2] 2 writing
// style; [3] 1-7 capitals and [4] 1-7 empty lines after organization,
// department, contact, street, postcode, city, country; [5] 1-10 the
// name-line switches below in member order; [6] 1-2 personal settings
// switches; [7] 1-2 KIX code; [8] 1 the sender line printed on envelopes
// (files written before it lack it). Booleans are stored as "1" and "0".

#ifndef VELORIN_SETTINGS_SHARED_SETTINGS_H_
#define VELORIN_SETTINGS_SHARED_SETTINGS_H_

#include <string>

#include "settings/settings_files.h"

// The add-in's in-memory settings. Member initialisers are the add-in's read
// defaults. Sections 3, 4, 5 and 7 may be overridden by the user's personal
// settings (personal_settings.h).
struct SharedSettings {
  std::string DefaultCountry;  // [2] 1, upper-cased by LoadSharedSettings

  bool CapsCompany = false;  // [3] 1 ... [3] 7
  bool CapsDepartment = false;
  bool CapsContact = false;
  bool CapsStreet = false;
  bool CapsPostcode = false;
  bool CapsCity = false;
  bool CapsCountry = false;

  int SpacingCompany = 0;  // [4] 1 ... [4] 7, empty lines after the element
  int SpacingDepartment = 0;
  int SpacingContact = 0;
  int SpacingStreet = 0;
  int SpacingPostcode = 0;
  int SpacingCity = 0;
  int SpacingCountry = 0;

  bool PlaceDepartment = false;  // [5] 1 ... [5] 10
  bool PlaceAttention = true;
  bool PlaceGender = true;
  bool PlaceTitles = true;
  bool FirstNameForInitials = false;
  bool GenderWhenInformal = false;
  bool GenderLowercase = false;
  bool DepartmentPrefix = true;
  bool AlwaysPlaceCountry = false;
  bool KeepGenderSpelling = false;

  bool PersonalSettingsAvailable = false;  // [6] 1
  bool PersonalSettingsSave = false;       // [6] 2

  bool UseKixCode = false;  // [7] 1
  int KixDistance = 12;     // [7] 2, font size of the blank line before KIX

  // [8] 1: the office's own address as one line, printed above the address
  // on envelopes; empty (the default) prints none. Never personal.
  std::string SenderLine;
};

// Reads the add-in's settings from system01.ini; a key that is missing or
// not a number reads as the member's initial value above. `writingStyle`,
// when given, receives [2] 2 (0 formal, 1 informal; read default 0).
SharedSettings LoadSharedSettings(const SettingsFiles& files,
                                  int* writingStyle = nullptr);

// system01.ini as the configuration tool reads and writes it. The tool's
// read defaults differ from the add-in's: integers -1, section 3 false,
// section 5 as written by default except KeepGenderSpelling false, and
// PersonalSettingsAvailable, PersonalSettingsSave and UseKixCode true.
struct ConfigToolSettings {
  std::string DatabasePath;  // [1] 1
  int WritingStyle = -1;     // [2] 2 as stored
  // [2] 1 as stored (not upper-cased) in Shared.DefaultCountry, and
  // sections 3 to 7.
  SharedSettings Shared;
};

ConfigToolSettings ReadConfigToolSettings(const SettingsFiles& files);

// Writes every general setting to system01.ini in the tool's order: [1] 1,
// [2] 1, [2] 2, [3] 1-7, [4] 1-7, [6] 1-2, [7] 1-2, [5] 1-10, then [8] 1 when
// it is filled in or the file has it already, in one atomic rewrite (all or
// nothing). Throws platform::ProfileWriteError on failure, and
// std::invalid_argument for a value that cannot be stored on one line.
void WriteConfigToolSettings(const SettingsFiles& files,
                             const ConfigToolSettings& settings);

#endif  // VELORIN_SETTINGS_SHARED_SETTINGS_H_
