// Finding a country by the name someone wrote: in Dutch, in English or in
// the country's own language(s), with or without accents, in any letter
// case; the ISO codes (two and three letters) and a few common names
// ("Holland", "UK", "USA") work too. The import of addresses and the
// configuration tool use this one lookup.

#ifndef VELORIN_COUNTRIES_COUNTRY_NAMES_H_
#define VELORIN_COUNTRIES_COUNTRY_NAMES_H_

#include <string>
#include <string_view>

namespace countries {

// The ISO 3166-1 code of the country named `name` (UTF-8), or an empty text
// when no country, or more than one, has that name.
std::string CountryCodeForName(std::string_view name);

// The form in which names are compared: accents and other marks removed
// ("België" -> "belgie", "Straße" -> "strasse"), letters in small letters,
// blanks, punctuation and symbols left out ("Guinea-Bissau" ->
// "guineabissau"). Letters of other scripts stay (Greek and Cyrillic in small
// letters). Bytes that are not UTF-8 are left out.
std::string CountryNameKey(std::string_view name);

}  // namespace countries

#endif  // VELORIN_COUNTRIES_COUNTRY_NAMES_H_
