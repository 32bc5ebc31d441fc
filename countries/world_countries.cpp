/*
 * Reads the generated country rows and derives from each one a system02.ini layout and, for Dutch,
 * German and French countries, salutation titles. FindWorldCountry finds a row by binary search
 * over the rows, which are sorted by code. BuiltInCountryLayout sets the spacing from where the
 * house number and the postcode go. It takes the attention and department texts from the country's
 * text language. English-language countries get the English texts and no titles of their own.
 */
#include "countries/world_countries.h"

#include <algorithm>
#include <cstring>

#include "base/ascii.h"
#include "countries/world_countries_data.h"
#include "settings/language.h"
#include "settings/salutation_titles.h"

namespace countries {

namespace {

struct CountryTexts {
  const char* attention;
  const char* department;
};

CountryTexts TextsOf(TextLanguage language) {
  switch (language) {
    case TextLanguage::Dutch:
      return {"T.a.v.", "Afdeling"};
    case TextLanguage::German:
      return {"z. Hd.", "Abteilung"};
    case TextLanguage::French:
      return {"\xC3\x80 l'attention de", "Service"};  // "À l'attention de"
    case TextLanguage::English:
      break;
  }
  // English, and any value the switch does not name, gets the English texts.
  return {"Attn:", "Department"};
}

// One language's titles: the list of gender digit '1', '2' or else '3'.
std::vector<std::string> TitlesOf(char genderDigit, std::vector<std::string> male,
                                  std::vector<std::string> female,
                                  std::vector<std::string> unknown) {
  // Any digit that is neither '1' nor '2' gets the unknown list.
  if (genderDigit == kGenderMale) return male;
  if (genderDigit == kGenderFemale) return female;
  return unknown;
}

std::vector<std::string> DutchTitles(char genderDigit) {
  return TitlesOf(genderDigit, {"De heer", "Dhr."}, {"Mevrouw"}, {"De heer/mevrouw"});
}

std::vector<std::string> GermanTitles(char genderDigit) {
  return TitlesOf(genderDigit, {"Herr"}, {"Frau"}, {"Frau/Herr"});
}

std::vector<std::string> FrenchTitles(char genderDigit) {
  return TitlesOf(genderDigit, {"Monsieur", "M."}, {"Madame", "Mme"},
                  {"Madame, Monsieur"});
}

// Compares the code text exactly, so "be" does not match "BE".
bool IsCountry(const WorldCountry& country, const char* code) {
  return std::strcmp(country.code, code) == 0;
}

}  // namespace

std::span<const WorldCountry> WorldCountries() {
  return {kWorldCountries, kWorldCountryCount};
}

const WorldCountry* FindWorldCountry(std::string_view code) {
  // Only two-letter codes are searched; a three-letter code returns nullptr at once.
  if (code.size() != 2) return nullptr;
  const std::string upper = ascii::ToUpper(code);
  const auto countries = WorldCountries();
  const auto it = std::lower_bound(
      countries.begin(), countries.end(), upper,
      [](const WorldCountry& c, const std::string& u) { return c.code < u; });
  return it != countries.end() && it->code == upper ? &*it : nullptr;
}

std::string CountryName(const WorldCountry& country, int language) {
  // Any language other than kDutch gets the English name.
  return language == kDutch ? country.dutchName : country.englishName;
}

CountryLayout BuiltInCountryLayout(const WorldCountry& country, int language) {
  CountryLayout layout;
  layout.CountryName = CountryName(country, language);
  layout.HouseNumberPosition = country.houseNumber;
  layout.PostcodePosition = country.postcode;
  if (country.houseNumber == HouseNumberPlace::AfterStreet) {
    // "Hoofdstraat 12A": the addition follows the number directly.
    layout.SpacesAfterStreet = 1;
    layout.SpacesAfterHouseNumber = 0;
    layout.SpacesAfterAddition = 0;
  } else {
    // "12 A Main Street".
    layout.SpacesAfterStreet = 0;
    layout.SpacesAfterHouseNumber = 1;
    layout.SpacesAfterAddition = 1;
  }
  // Spaces only between postcode and place on one line, as in the "NL" and
  // "AU" defaults; PostNL's two spaces in the Netherlands and Belgium.
  const bool dutchConvention = IsCountry(country, "NL") || IsCountry(country, "BE");
  // For example, a country whose postcode comes before the city gets 2 spaces in NL and BE and 1
  // elsewhere; when the postcode comes after the city it gets 0 here and 1 after the city.
  layout.SpacesAfterPostcode =
      country.postcode == PostcodePlace::BeforeCity ? (dutchConvention ? 2 : 1) : 0;
  layout.SpacesAfterCity = country.postcode == PostcodePlace::AfterCity ? 1 : 0;
  const CountryTexts texts = TextsOf(country.textLanguage);
  layout.AttentionText = texts.attention;
  layout.DepartmentText = texts.department;
  return layout;
}

std::optional<std::vector<std::string>> OwnSalutationTitles(
    const WorldCountry& country, char genderDigit) {
  switch (country.textLanguage) {
    case TextLanguage::Dutch: {
      std::vector<std::string> titles = DutchTitles(genderDigit);
      if (IsCountry(country, "BE")) {
        // Belgium writes in Dutch and in French.
        for (std::string& title : FrenchTitles(genderDigit)) {
          titles.push_back(std::move(title));
        }
      }
      return titles;
    }
    case TextLanguage::German:
      return GermanTitles(genderDigit);
    case TextLanguage::French:
      return FrenchTitles(genderDigit);
    case TextLanguage::English:
      break;
  }
  // English-language countries yield nullopt, not an empty list.
  return std::nullopt;
}

}  // namespace countries
