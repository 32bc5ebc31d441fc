// The built-in table of the world's countries (ISO 3166-1): names in Dutch
// and English and the address layout of each, in the terms of the country
// sections of system02.ini. Constant data: nothing to set up, nothing that
// changes while a program runs.

#ifndef VELORIN_COUNTRIES_WORLD_COUNTRIES_H_
#define VELORIN_COUNTRIES_WORLD_COUNTRIES_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "countries/world_country.h"
#include "settings/country_layout.h"

namespace countries {

// Every country, sorted by code.
std::span<const WorldCountry> WorldCountries();

// The country of an ISO code, letter case ignored; nullptr when the table
// has none.
const WorldCountry* FindWorldCountry(std::string_view code);

// The name in the program's language (kDutch or kEnglish).
std::string CountryName(const WorldCountry& country, int language);

// The layout of the country with its name in `language`. The Dutch layout is
// PostNL's ("Hoofdstraat 12A", postcode, two spaces, place) and the same as
// the "NL" default; Belgium writes its addresses the same way.
CountryLayout BuiltInCountryLayout(const WorldCountry& country, int language);

// The salutation titles in the country's own language for gender digit '1',
// '2' or '3', where the table has them (Dutch, German, French; Belgium Dutch
// and French); nullopt otherwise.
std::optional<std::vector<std::string>> OwnSalutationTitles(
    const WorldCountry& country, char genderDigit);

}  // namespace countries

#endif  // VELORIN_COUNTRIES_WORLD_COUNTRIES_H_
