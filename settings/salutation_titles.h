// Salutation titles in system03.ini: one section per country code and gender
// digit ("NL1" male, "NL2" female, "NL3" unknown), keys "1", "2", ... The
// list ends at the first missing key, so a gap hides every title behind it.

#ifndef VELORIN_SETTINGS_SALUTATION_TITLES_H_
#define VELORIN_SETTINGS_SALUTATION_TITLES_H_

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_files.h"

// Gender digits of the salutation field and of the title sections.
inline constexpr char kGenderMale = '1';
inline constexpr char kGenderFemale = '2';
inline constexpr char kGenderUnknown = '3';

std::vector<std::string> ReadSalutationTitles(const SettingsFiles& files,
                                              std::string_view countryCode,
                                              char genderDigit);

// Replaces the title list of one gender: the section is erased and the
// titles that are not blank are written unchanged as keys "1", "2", ...
// without gaps; with no such title the section stays erased. One atomic
// rewrite. Throws platform::ProfileWriteError.
void WriteSalutationTitles(const SettingsFiles& files, std::string_view countryCode,
                           char genderDigit, const std::vector<std::string>& titles);

// Erases the three title sections of a country.
void DeleteSalutationTitles(const SettingsFiles& files, std::string_view countryCode);

#endif  // VELORIN_SETTINGS_SALUTATION_TITLES_H_
