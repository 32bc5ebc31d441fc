// What a country added on the Countries page starts with: a layout by the
// tool's language and English salutation titles, whatever the language.

#ifndef VELORIN_CONFIGTOOL_NEW_COUNTRY_TEMPLATE_H_
#define VELORIN_CONFIGTOOL_NEW_COUNTRY_TEMPLATE_H_

#include <string>
#include <vector>

#include "settings/country_layout.h"

// The layout of a new country named `countryName`. The Dutch template is not
// a copy of "NL" (one space after the house number, no attention or
// department text), nor the English one of "AU" (two spaces after the city).
CountryLayout NewCountryLayout(int language, const std::string& countryName);

// The titles of a new country for gender digit '1', '2' or '3'.
std::vector<std::string> NewCountryTitles(char genderDigit);

#endif  // VELORIN_CONFIGTOOL_NEW_COUNTRY_TEMPLATE_H_
