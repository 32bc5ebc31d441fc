// Names to codes: every name of the table, the two languages, native names,
// accents, letter case, punctuation, and what must find nothing.

#include "countries/country_names.h"

#include <gtest/gtest.h>

#include "countries/world_countries.h"

namespace {

using countries::CountryCodeForName;

// For each table entry, its English name, its Dutch name and its code all lead back to that code.
TEST(CountryNamesTest, EveryTableNameFindsItsCountry) {
  for (const countries::WorldCountry& country : countries::WorldCountries()) {
    EXPECT_EQ(CountryCodeForName(country.englishName), country.code)
        << country.englishName;
    EXPECT_EQ(CountryCodeForName(country.dutchName), country.code)
        << country.dutchName;
    EXPECT_EQ(CountryCodeForName(country.code), country.code);
  }
}

// Spellings beyond the table: any letter case, a three-letter code, names without accents, another
// apostrophe, a space for a hyphen, surrounding spaces, and native names in other languages and
// scripts.
TEST(CountryNamesTest, NamesInEveryFormFindTheirCountry) {
  struct Case {
    const char* name;
    const char* code;
  };
  for (const Case& c : {
           Case{"Nederland", "NL"}, Case{"the netherlands", "NL"},
           Case{"HOLLAND", "NL"}, Case{"nld", "NL"},
           Case{"Belgi\xC3\xAB", "BE"}, Case{"Belgie", "BE"},
           Case{"BELGI\xC3\x8B", "BE"}, Case{"Belgique", "BE"},
           Case{"Belgien", "BE"},
           Case{"Duitsland", "DE"}, Case{"Deutschland", "DE"},
           Case{"germany", "DE"},
           Case{"\xC3\x96sterreich", "AT"}, Case{"osterreich", "AT"},
           Case{"Frankrijk", "FR"},
           Case{"Verenigd Koninkrijk", "GB"}, Case{"United Kingdom", "GB"},
           Case{"UK", "GB"},
           Case{"Verenigde Staten", "US"}, Case{"U.S.A.", "US"},
           Case{"C\xC3\xB4te d\xE2\x80\x99Ivoire", "CI"},
           Case{"cote d'ivoire", "CI"}, Case{"Ivoorkust", "CI"},
           Case{"Cura\xC3\xA7" "ao", "CW"}, Case{"CURACAO", "CW"},
           Case{"Guinea-Bissau", "GW"}, Case{"guinea bissau", "GW"},
           Case{"  Zwitserland ", "CH"}, Case{"Schweiz", "CH"},
           Case{"Suisse", "CH"}, Case{"Espa\xC3\xB1" "a", "ES"},
           Case{"Spanje", "ES"}, Case{"\xE6\x97\xA5\xE6\x9C\xAC", "JP"},
           Case{"Zuid-Korea", "KR"}, Case{"South Korea", "KR"},
       }) {
    EXPECT_EQ(CountryCodeForName(c.name), c.code) << c.name;
  }
}

// Lookup needs a whole match: a prefix or a name with one extra letter finds nothing, and so do
// blank input and punctuation alone.
TEST(CountryNamesTest, UnknownOrEmptyNamesFindNothing) {
  for (const char* name : {"", "   ", "Atlantis", "Neder", "-", "\xFF\xFE",
                           "Nederlandd"}) {
    EXPECT_EQ(CountryCodeForName(name), "") << name;
  }
}

// The key lowercases, expands the sharp s to "ss" and drops the hyphen.
TEST(CountryNamesTest, KeyFoldsAccentsCaseAndPunctuation) {
  using countries::CountryNameKey;
  EXPECT_EQ(CountryNameKey("Stra\xC3\x9F" "e"), "strasse");
  EXPECT_EQ(CountryNameKey("\xC3\x85land-Inseln"), "alandinseln");
  // A letter and a combining accent count as the letter.
  EXPECT_EQ(CountryNameKey("Belgie\xCC\x88"), "belgie");
  // Case folding is not limited to Latin letters: both arguments must give the same key.
  EXPECT_EQ(CountryNameKey("\xD0\xA0\xD0\x9E\xD0\xA1\xD0\xA1\xD0\x98\xD0\xAF"),
            CountryNameKey("\xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F"));
}

}  // namespace
