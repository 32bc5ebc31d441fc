// The country code an imported address stores.

#ifndef VELORIN_EXCHANGE_COUNTRY_FIELD_H_
#define VELORIN_EXCHANGE_COUNTRY_FIELD_H_

#include <string>
#include <vector>

namespace exchange {

// The code for the country `text` names: an ISO 3166 code or a name in
// Dutch, English or the country's own language (through the built-in
// country table); no text gives `defaultCountry`. A text that names no
// country gives `defaultCountry` too, and a note says so.
std::string CountryCodeFor(const std::string& text, const std::string& defaultCountry,
                           std::vector<std::string>& notes);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_COUNTRY_FIELD_H_
