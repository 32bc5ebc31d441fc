// One country of the built-in table: ISO 3166-1 code, names and the facts
// its address layout is made from.

#ifndef VELORIN_COUNTRIES_WORLD_COUNTRY_H_
#define VELORIN_COUNTRIES_WORLD_COUNTRY_H_

#include "settings/address_positions.h"

namespace countries {

// The language of a country's attention and department texts and, where the
// table has them, its salutation titles; countries that speak none of these
// get the English texts.
enum class TextLanguage { Dutch, English, German, French };

struct WorldCountry {
  const char* code;        // ISO 3166-1 alpha-2, capitals
  const char* englishName; // UTF-8
  const char* dutchName;   // UTF-8
  HouseNumberPlace houseNumber;
  PostcodePlace postcode;
  bool hasPostcodes;  // whether the country's address format has a postcode
  TextLanguage textLanguage;
};

}  // namespace countries

#endif  // VELORIN_COUNTRIES_WORLD_COUNTRY_H_
