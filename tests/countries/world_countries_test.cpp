// The built-in table: its size and order, the Dutch and Australian layouts
// equal to the defaults, and the texts and titles by language.

#include "countries/world_countries.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/language.h"
#include "settings/salutation_titles.h"

namespace {

using countries::BuiltInCountryLayout;
using countries::FindWorldCountry;
using countries::WorldCountries;

// Used only with codes the table holds; the EXPECT names the code when the lookup fails.
const countries::WorldCountry& Country(const char* code) {
  const countries::WorldCountry* country = FindWorldCountry(code);
  EXPECT_NE(country, nullptr) << code;
  return *country;
}

// Two-letter codes in strictly ascending order, which also rules out duplicates. Each lookup
// returns the address of that very entry, not a copy.
TEST(WorldCountriesTest, EveryIsoCountryOnceSortedWithBothNames) {
  const auto all = WorldCountries();
  EXPECT_EQ(all.size(), 249u);  // ISO 3166-1 as iso-codes 4.15 lists it
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(std::string(all[i].code).size(), 2u);
    if (i > 0) {
      EXPECT_LT(std::string(all[i - 1].code), all[i].code);
    }
    EXPECT_FALSE(std::string(all[i].englishName).empty()) << all[i].code;
    EXPECT_FALSE(std::string(all[i].dutchName).empty()) << all[i].code;
    EXPECT_EQ(FindWorldCountry(all[i].code), &all[i]);
  }
}

// Any letter case finds a two-letter code, but a three-letter code or an empty string finds
// nothing, unlike CountryCodeForName, which accepts "nld".
TEST(WorldCountriesTest, FindsCodesInAnyCaseOnly) {
  EXPECT_EQ(std::string(Country("de").code), "DE");
  EXPECT_EQ(FindWorldCountry("XX"), nullptr);
  EXPECT_EQ(FindWorldCountry("NLD"), nullptr);
  EXPECT_EQ(FindWorldCountry(""), nullptr);
}

TEST(WorldCountriesTest, NameFollowsLanguage) {
  EXPECT_EQ(countries::CountryName(Country("DE"), kDutch), "Duitsland");
  EXPECT_EQ(countries::CountryName(Country("DE"), kEnglish), "Germany");
  EXPECT_EQ(countries::CountryName(Country("BE"), kDutch), "Belgi\xC3\xAB");
}

// The NL entry in English equals DutchCountryLayout; in Dutch only the country name differs.
TEST(WorldCountriesTest, DutchAndAustralianLayoutsAreTheDefaults) {
  CountryLayout netherlands = DutchCountryLayout();
  EXPECT_EQ(BuiltInCountryLayout(Country("NL"), kEnglish), netherlands);
  netherlands.CountryName = "Nederland";
  EXPECT_EQ(BuiltInCountryLayout(Country("NL"), kDutch), netherlands);
  EXPECT_EQ(BuiltInCountryLayout(Country("AU"), kEnglish),
            AustralianCountryLayout());

  // Belgium writes as the Netherlands do.
  CountryLayout belgium = DutchCountryLayout();
  belgium.CountryName = "Belgium";
  EXPECT_EQ(BuiltInCountryLayout(Country("BE"), kEnglish), belgium);
}

// All cases use kDutch, yet the texts follow each country's language. Countries without texts of
// their own, such as GB and JP, get the English ones.
TEST(WorldCountriesTest, TextsInTheCountrysLanguage) {
  struct Case {
    const char* code;
    const char* attention;
    const char* department;
  };
  for (const Case& c : {Case{"NL", "T.a.v.", "Afdeling"},
                        Case{"BE", "T.a.v.", "Afdeling"},
                        Case{"DE", "z. Hd.", "Abteilung"},
                        Case{"CH", "z. Hd.", "Abteilung"},
                        Case{"FR", "\xC3\x80 l'attention de", "Service"},
                        Case{"LU", "\xC3\x80 l'attention de", "Service"},
                        Case{"GB", "Attn:", "Department"},
                        Case{"JP", "Attn:", "Department"}}) {
    const CountryLayout layout = BuiltInCountryLayout(Country(c.code), kDutch);
    EXPECT_EQ(layout.AttentionText, c.attention) << c.code;
    EXPECT_EQ(layout.DepartmentText, c.department) << c.code;
  }
}

// The result is empty, and tests false, where the table holds no titles for the country. A
// bilingual country lists the titles of both its languages.
TEST(WorldCountriesTest, OwnTitlesWhereTheTableHasThem) {
  using countries::OwnSalutationTitles;
  EXPECT_EQ(OwnSalutationTitles(Country("NL"), kGenderMale),
            (std::vector<std::string>{"De heer", "Dhr."}));
  EXPECT_EQ(OwnSalutationTitles(Country("BE"), kGenderFemale),
            (std::vector<std::string>{"Mevrouw", "Madame", "Mme"}));
  EXPECT_EQ(OwnSalutationTitles(Country("AT"), kGenderMale),
            (std::vector<std::string>{"Herr"}));
  EXPECT_EQ(OwnSalutationTitles(Country("FR"), kGenderUnknown),
            (std::vector<std::string>{"Madame, Monsieur"}));
  EXPECT_FALSE(OwnSalutationTitles(Country("GB"), kGenderMale));
  EXPECT_FALSE(OwnSalutationTitles(Country("ES"), kGenderMale));
}

}  // namespace
