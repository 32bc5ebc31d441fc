// "Add all countries": what it writes to system02.ini and system03.ini, and
// that it never touches a section that exists.

#include "countries/new_country_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "countries/world_countries.h"
#include "platform/profile_file.h"
#include "settings/country_layout.h"
#include "settings/default_settings.h"
#include "settings/language.h"
#include "settings/salutation_titles.h"
#include "tests/settings/settings_fixture.h"

namespace {

using countries::AddMissingCountries;
using Titles = std::vector<std::string>;

// Binary mode reads every byte unchanged, so the byte-for-byte comparisons also see line endings.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AddMissingCountriesTest : public SettingsTest {
 protected:
  // Dutch defaults first, then hand edits. The section "de" is written in small letters, so the
  // test proves that an existing section is found whatever its case.
  void SetUp() override {
    WriteDefaultSettings(files_, kDutch, folder_.path());
    // An administrator's edits: the Dutch layout changed, a country of the
    // table added by hand in small letters with one key only, and a code of
    // the office's own.
    platform::WriteString(files_.System02(), "NL", "7", "1");
    platform::WriteString(files_.System02(), "NL", "1", "Holland");
    platform::WriteString(files_.System02(), "de", "1", "Duitsland (eigen)");
    platform::WriteString(files_.System02(), "XYZ", "1", "Eigen land");
    // GB gets titles but no System02 section, so GB is still added and its hand-written male title
    // must survive.
    WriteSalutationTitles(files_, "GB", kGenderMale, {"Sir"});
  }
};

TEST_F(AddMissingCountriesTest, AddsOnlyMissingCountriesAndKeepsTheRest) {
  const std::string before02 = ReadText(files_.System02());
  const std::string before03 = ReadText(files_.System03());

  const std::vector<std::string> added = AddMissingCountries(files_, kDutch);

  // Minus three: NL and AU from the defaults and the hand-written "de". XYZ is not in the table,
  // so it adds nothing to the count.
  EXPECT_EQ(added.size(), countries::WorldCountries().size() - 3);  // NL AU DE
  for (const char* kept : {"NL", "AU", "DE"}) {
    EXPECT_EQ(std::count(added.begin(), added.end(), kept), 0) << kept;
  }
  // Everything that was there stays byte for byte; the new sections follow.
  const std::string after02 = ReadText(files_.System02());
  const std::string after03 = ReadText(files_.System03());
  EXPECT_EQ(after02.substr(0, before02.size()), before02);
  EXPECT_EQ(after03.substr(0, before03.size()), before03);

  // BE takes the table's layout with the Dutch name, since the run is in Dutch.
  const CountryLayout belgium = ReadCountryLayout(files_, "BE", CountryLayout{});
  CountryLayout expected =
      countries::BuiltInCountryLayout(*countries::FindWorldCountry("BE"), kDutch);
  EXPECT_EQ(belgium, expected);
  EXPECT_EQ(belgium.CountryName, "Belgi\xC3\xAB");
  // The hand edit of NL key 7 survives as SpacesAfterPostcode.
  EXPECT_EQ(ReadCountryLayout(files_, "NL", CountryLayout{}).SpacesAfterPostcode, 1);
  // Every table country plus the office's own XYZ; "de" counts as DE, not as an extra country.
  EXPECT_EQ(ReadCountryList(files_).size(), countries::WorldCountries().size() + 1);

  // New countries get the table's own titles; DE gets none because its section already existed.
  EXPECT_EQ(ReadSalutationTitles(files_, "BE", kGenderMale),
            (Titles{"De heer", "Dhr.", "Monsieur", "M."}));
  EXPECT_EQ(ReadSalutationTitles(files_, "DE", kGenderMale), Titles{});  // not added
  // GB keeps its hand-written male title, while the missing female titles are added.
  EXPECT_EQ(ReadSalutationTitles(files_, "CH", kGenderFemale), Titles{"Frau"});
  EXPECT_EQ(ReadSalutationTitles(files_, "GB", kGenderMale), Titles{"Sir"});
  EXPECT_EQ(ReadSalutationTitles(files_, "GB", kGenderFemale),
            (Titles{"Mrs.", "Miss", "Ms."}));
  // JP has no own titles, so it falls back to the English ones.
  EXPECT_EQ(ReadSalutationTitles(files_, "JP", kGenderUnknown), Titles{"Dear"});
}

// After one English run a second run returns an empty list and leaves both files byte for byte;
// names come from the language of the first run.
TEST_F(AddMissingCountriesTest, SecondRunChangesNothing) {
  AddMissingCountries(files_, kEnglish);
  const std::string once02 = ReadText(files_.System02());
  const std::string once03 = ReadText(files_.System03());
  EXPECT_TRUE(AddMissingCountries(files_, kEnglish).empty());
  EXPECT_EQ(ReadText(files_.System02()), once02);
  EXPECT_EQ(ReadText(files_.System03()), once03);
  EXPECT_EQ(ReadCountryLayout(files_, "BE", CountryLayout{}).CountryName, "Belgium");
}

// A null country also falls back to the English titles.
TEST(NewCountryTitlesTest, OwnTitlesElseEnglish) {
  EXPECT_EQ(countries::NewCountryTitles(countries::FindWorldCountry("LU"), kGenderMale),
            (Titles{"Monsieur", "M."}));
  EXPECT_EQ(countries::NewCountryTitles(countries::FindWorldCountry("US"), kGenderFemale),
            (Titles{"Mrs.", "Miss", "Ms."}));
  EXPECT_EQ(countries::NewCountryTitles(nullptr, kGenderUnknown), Titles{"Dear"});
}

}  // namespace
