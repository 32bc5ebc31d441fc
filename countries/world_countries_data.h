// The rows of the built-in country table, generated into
// world_countries_data.cpp. Only world_countries.cpp and country_names.cpp
// read them; everyone else uses the functions of world_countries.h and
// country_names.h.

#ifndef VELORIN_COUNTRIES_WORLD_COUNTRIES_DATA_H_
#define VELORIN_COUNTRIES_WORLD_COUNTRIES_DATA_H_

#include <cstddef>
#include <iterator>

#include "countries/world_country.h"

namespace countries {

// A name as CountryNameKey() makes it, and the code it stands for.
struct NameKeyEntry {
  const char* key;
  const char* code;
};

// What the name key makes of one letter (or mark): its replacement, which may
// be empty.
struct LetterFold {
  char32_t codePoint;
  const char* replacement;
};

extern const WorldCountry kWorldCountries[];
extern const std::size_t kWorldCountryCount;
extern const NameKeyEntry kCountryNameKeys[];
extern const std::size_t kCountryNameKeyCount;
extern const LetterFold kLetterFolds[];
extern const std::size_t kLetterFoldCount;

}  // namespace countries

#endif  // VELORIN_COUNTRIES_WORLD_COUNTRIES_DATA_H_
