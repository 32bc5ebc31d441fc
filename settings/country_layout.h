// Country layouts in system02.ini: one section per country code, keys 1 to
// 10. Every use reads the file again, so changes made by the configuration
// tool are seen at once.

#ifndef VELORIN_SETTINGS_COUNTRY_LAYOUT_H_
#define VELORIN_SETTINGS_COUNTRY_LAYOUT_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_file.h"
#include "settings/address_positions.h"
#include "settings/settings_files.h"

struct CountryLayout {
  std::string CountryName;         // 1
  HouseNumberPlace HouseNumberPosition = HouseNumberPlace::AfterStreet;  // 2
  PostcodePlace PostcodePosition = PostcodePlace::BeforeCity;            // 3
  int SpacesAfterStreet = 0;       // 4
  int SpacesAfterHouseNumber = 0;  // 5
  int SpacesAfterAddition = 0;     // 6
  int SpacesAfterPostcode = 0;     // 7
  int SpacesAfterCity = 0;         // 8
  std::string AttentionText;       // 9
  std::string DepartmentText;      // 10

  friend bool operator==(const CountryLayout&, const CountryLayout&) = default;
};

// The built-in layouts written by default for "NL" and "AU".
CountryLayout DutchCountryLayout();
CountryLayout AustralianCountryLayout();

// The layout of a country; each key that is missing (or, for a number, not a
// number) takes its value from `whenMissing`, since callers differ in their
// defaults. Codes match without regard to case.
CountryLayout ReadCountryLayout(const SettingsFiles& files,
                                std::string_view countryCode,
                                const CountryLayout& whenMissing);
// The same from system02.ini as already read.
CountryLayout ReadCountryLayout(const platform::ProfileDocument& system02,
                                std::string_view countryCode,
                                const CountryLayout& whenMissing);

bool CountryExists(const SettingsFiles& files, std::string_view countryCode);

// The country codes: section names of system02.ini in file order, each once.
// Callers sort them.
std::vector<std::string> ReadCountryList(const SettingsFiles& files);

// Writes keys 1 to 10 of the country's section in one atomic rewrite,
// creating the section when missing. Throws platform::ProfileWriteError.
void WriteCountryLayout(const SettingsFiles& files, std::string_view countryCode,
                        const CountryLayout& layout);

// Keys 1 to 10 of the country's section as WriteCountryLayout writes them,
// in order, for callers that write several countries in one rewrite.
std::vector<platform::ProfileEntry> CountryLayoutEntries(std::string_view countryCode,
                                                         const CountryLayout& layout);

// Writes key 1 only. Throws platform::ProfileWriteError.
void WriteCountryName(const SettingsFiles& files, std::string_view countryCode,
                      std::string_view countryName);

// Removes the country's section from system02.ini and its title sections
// (code + "1", "2", "3") from system03.ini. Throws platform::ProfileWriteError.
void DeleteCountry(const SettingsFiles& files, std::string_view countryCode);

#endif  // VELORIN_SETTINGS_COUNTRY_LAYOUT_H_
