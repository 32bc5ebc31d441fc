// What the editors read about a country from the country layout file: its
// name, and where the house number and the postcode stand.

#ifndef VELORIN_BROWSER_EDITORS_COUNTRY_LOOKUP_H_
#define VELORIN_BROWSER_EDITORS_COUNTRY_LOOKUP_H_

#include <string>

#include "settings/address_positions.h"
#include "settings/settings_files.h"

namespace browser {

// The country's CountryName; empty for an empty code or a code without a
// name in the file.
std::string GetCountryName(const SettingsFiles& files, const std::string& code);

struct AddressPositions {
  HouseNumberPlace houseNumber = HouseNumberPlace::AfterStreet;
  PostcodePlace postcode = PostcodePlace::BeforeCity;
};

// HouseNumberPosition and PostcodePosition of `code`. A missing value, and
// both values for an empty code, read as after the street and before the
// city in a Dutch interface, before the street and after the city in an
// English one (the Dutch and the Australian convention).
AddressPositions ReadAddressPositions(const SettingsFiles& files,
                                      const std::string& code, int language);

// DefaultCountry of the general settings file, upper-cased and trimmed.
std::string DefaultCountry(const SettingsFiles& files);

// `text` without leading and trailing blanks / without trailing blanks.
std::string Trimmed(const std::string& text);
std::string TrimmedRight(const std::string& text);

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_COUNTRY_LOOKUP_H_
