/*
 * Tests reading, writing, renaming and deleting the per-country address layouts kept in the
 * country settings file, one section per country code. A layout is read whole against a fallback
 * layout from the caller, whose fields fill any key that is absent or unreadable. Country codes
 * match without regard to case, and deleting a country also removes its salutation title sections.
 */
#include "settings/country_layout.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "settings/default_settings.h"
#include "settings/salutation_titles.h"
#include "tests/settings/settings_fixture.h"

namespace {

TEST_F(SettingsTest, CountryLayoutsReadBackTheDefaults) {
  WriteDefaultSettings(files_, 1, folder_.path());
  const CountryLayout none{"?", HouseNumberPlace{-1}, PostcodePlace{-1}, -1, -1, -1, -1, -1, "?",
                           "?"};
  EXPECT_TRUE(ReadCountryLayout(files_, "nl", none) == DutchCountryLayout());
  EXPECT_TRUE(ReadCountryLayout(files_, "AU", none) == AustralianCountryLayout());
  // BE has no section in the default file, so the whole fallback comes back.
  EXPECT_TRUE(ReadCountryLayout(files_, "BE", none) == none);
  EXPECT_TRUE(CountryExists(files_, "au"));
  EXPECT_FALSE(CountryExists(files_, "BE"));
}

// Key 2 holds x, which is not a number, and key 4 is empty, so both take the fallback values 9 and
// 7, while key 7=3 overrides the fallback 4. The empty text key 9 stays empty instead of taking Zu
// Hd. The quotes around key 10 are removed, and its trailing space is kept.
TEST_F(SettingsTest, EachMissingOrDamagedKeyTakesTheCallersDefault) {
  WriteFileText(files_.System02(),
                "[DE]\n1=Deutschland\n2=x\n4=\n7=3\n9=\n10=\"Abteilung \"\n");
  const CountryLayout whenMissing{
      "?", HouseNumberPlace{9}, PostcodePlace{8}, 7, 6, 5, 4, 3, "Zu Hd.", "?"};
  const CountryLayout layout = ReadCountryLayout(files_, "DE", whenMissing);
  EXPECT_TRUE(layout == (CountryLayout{"Deutschland", HouseNumberPlace{9}, PostcodePlace{8}, 7, 6,
                                       5, 3, 3, "", "Abteilung "}));
}

TEST_F(SettingsTest, CountryListIsInFileOrderIncludingHandAddedSections) {
  WriteDefaultSettings(files_, 2, folder_.path());
  EXPECT_EQ(ReadCountryList(files_), (std::vector<std::string>{"NL", "AU"}));
  // A hand-added section header with spaces inside the brackets is listed as BE, after the
  // defaults.
  WriteFileText(files_.System02(), ReadFileText(files_.System02()) + "[ BE ]\n1=Belgium\n");
  EXPECT_EQ(ReadCountryList(files_), (std::vector<std::string>{"NL", "AU", "BE"}));
}

TEST_F(SettingsTest, CountriesAreWrittenRenamedAndDeleted) {
  WriteDefaultSettings(files_, 2, folder_.path());
  const CountryLayout be{
      "Belgium", HouseNumberPlace::AfterStreet, PostcodePlace::BeforeCity, 1, 1, 0, 2, 0, "", ""};
  WriteCountryLayout(files_, "BE", be);
  WriteSalutationTitles(files_, "BE", kGenderMale, {"Mr."});
  EXPECT_TRUE(ReadCountryLayout(files_, "BE", {}) == be);

  WriteCountryName(files_, "be", "Belgique");
  CountryLayout renamed = be;
  renamed.CountryName = "Belgique";
  EXPECT_TRUE(ReadCountryLayout(files_, "BE", {}) == renamed);

  // Deleting by the lower-case code removes the BE section and the BE1 titles written above, and
  // leaves AU's titles in place.
  DeleteCountry(files_, "be");
  EXPECT_EQ(ReadCountryList(files_), (std::vector<std::string>{"NL", "AU"}));
  EXPECT_FALSE(platform::SectionExists(files_.System03(), "BE1"));
  EXPECT_TRUE(platform::SectionExists(files_.System03(), "AU1"));
}

}  // namespace
