/*
 * Trimming helpers, plus lookups of a country's name and address positions in the country layout
 * file and of the default country in the shared settings. The name and position lookups trim the
 * code first, and they answer an empty code without reading the file.
 */
#include "browser/editors/country_lookup.h"

#include "settings/country_layout.h"
#include "settings/language.h"
#include "settings/shared_settings.h"

namespace browser {

// Only spaces count as blanks. For " NL ", first is 1 and the last non-blank is 2, so substr(1, 2)
// gives "NL". An empty or all-blank text gives an empty one.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimmedRight(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string GetCountryName(const SettingsFiles& files, const std::string& code) {
  // An empty code has no name, so the layout file is not read.
  if (Trimmed(code).empty()) return {};
  return ReadCountryLayout(files, Trimmed(code), CountryLayout{}).CountryName;
}

AddressPositions ReadAddressPositions(const SettingsFiles& files,
                                      const std::string& code, int language) {
  // The interface language picks the fallback. Dutch puts the number after the street and the
  // postcode before the city; every other language reverses both.
  const bool dutch = language == kDutch;
  const AddressPositions fallback =
      dutch ? AddressPositions{HouseNumberPlace::AfterStreet, PostcodePlace::BeforeCity}
            : AddressPositions{HouseNumberPlace::BeforeStreet, PostcodePlace::AfterCity};
  if (Trimmed(code).empty()) return fallback;
  // The fallback positions go into ReadCountryLayout as the layout to return values from when the
  // file gives none, and then come back through the result.
  CountryLayout whenMissing;
  whenMissing.HouseNumberPosition = fallback.houseNumber;
  whenMissing.PostcodePosition = fallback.postcode;
  const CountryLayout layout = ReadCountryLayout(files, Trimmed(code), whenMissing);
  return {layout.HouseNumberPosition, layout.PostcodePosition};
}

std::string DefaultCountry(const SettingsFiles& files) {
  // Only trimmed here, so callers get the stored case.
  return Trimmed(LoadSharedSettings(files).DefaultCountry);
}

}  // namespace browser
