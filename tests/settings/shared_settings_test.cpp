/*
 * Checks how the shared settings in the System01 file are loaded by the add-in and read and
 * written by the configuration tool. Each program has its own defaults for missing or unreadable
 * values. Values flattens sections 3 to 7 through the GeneralSettingFields list, so whole settings
 * compare in one assertion.
 */
#include "settings/shared_settings.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "settings/default_settings.h"
#include "settings/general_setting_fields.h"
#include "settings/language.h"
#include "tests/settings/settings_fixture.h"

namespace {

using platform::ReadSectionNames;
using platform::WriteString;

// Every value of sections 3 to 7 as a list, for whole comparisons.
std::vector<int> Values(const SharedSettings& s) {
  std::vector<int> values;
  // The order follows GeneralSettingFields, so every expected vector below must list its values in
  // that same order.
  for (const GeneralSettingField& f : GeneralSettingFields()) values.push_back(f.Get(s));
  return values;
}

TEST_F(SettingsTest, AddinLoadsTheWrittenDefaults) {
  WriteDefaultSettings(files_, kDutch, folder_.path());
  // Seeded with -5 so that the check proves the load overwrote it.
  int writingStyle = -5;
  const SharedSettings s = LoadSharedSettings(files_, &writingStyle);
  EXPECT_EQ(s.DefaultCountry, "NL");
  EXPECT_EQ(writingStyle, 0);
  //                          [3] caps        [4] spacing     [5] switches
  EXPECT_EQ(Values(s), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         1, 1, 1, 1, 0, 0, 0, 1, 0, 0,
                                         /*[6]*/ 1, 1, /*[7]*/ 0, 12}));
}

TEST_F(SettingsTest, AddinReadDefaultsApplyToMissingAndDamagedValues) {
  // With nothing written yet, every field takes the SharedSettings member defaults.
  EXPECT_EQ(Values(LoadSharedSettings(files_)), Values(SharedSettings{}));
  const SharedSettings d = LoadSharedSettings(files_);
  EXPECT_FALSE(d.PlaceDepartment);
  EXPECT_TRUE(d.PlaceAttention && d.PlaceGender && d.PlaceTitles && d.DepartmentPrefix);
  EXPECT_FALSE(d.PersonalSettingsAvailable);
  EXPECT_EQ(d.KixDistance, 12);

  // Section 2 key 1 holds the country: surrounding blanks are trimmed and it is upper-cased, so "
  // au " loads as AU.
  WriteString(files_.System01(), "2", "1", " au ");
  // A non-numeric writing style falls back to 0.
  WriteString(files_.System01(), "2", "2", "x");
  WriteString(files_.System01(), "3", "1", "2");    // any non-zero is true
  WriteString(files_.System01(), "4", "1", "one");  // not a number: default
  // Exponent notation is not read as a number, so KixDistance keeps its default of 12.
  WriteString(files_.System01(), "7", "2", "1e3");
  // Writing 0 to section 5 key 2 turns off PlaceAttention, which defaults to true.
  WriteString(files_.System01(), "5", "2", "0");
  int writingStyle = -5;
  const SharedSettings s = LoadSharedSettings(files_, &writingStyle);
  EXPECT_EQ(s.DefaultCountry, "AU");
  EXPECT_EQ(writingStyle, 0);
  EXPECT_TRUE(s.CapsCompany);
  EXPECT_EQ(s.SpacingCompany, 0);
  EXPECT_EQ(s.KixDistance, 12);
  EXPECT_FALSE(s.PlaceAttention);
}

TEST_F(SettingsTest, ConfigToolHasItsOwnReadDefaults) {
  const ConfigToolSettings c = ReadConfigToolSettings(files_);
  EXPECT_EQ(c.DatabasePath, "");
  EXPECT_EQ(c.Shared.DefaultCountry, "");
  EXPECT_EQ(c.WritingStyle, -1);
  // Against the add-in's defaults, the tool reads -1 for the last seven values of sections 3 and 4
  // and for KixDistance. It also reads 1 where the add-in's first section-7 value is 0.
  EXPECT_EQ(Values(c.Shared),
            (std::vector<int>{0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1,
                              1, 1, 1, 1, 0, 0, 0, 1, 0, 0,
                              /*[6]*/ 1, 1, /*[7]*/ 1, -1}));

  // Unlike the add-in, the tool does not upper-case the stored country.
  WriteString(files_.System01(), "2", "1", "nl");
  WriteString(files_.System01(), "2", "2", "5");
  const ConfigToolSettings stored = ReadConfigToolSettings(files_);
  EXPECT_EQ(stored.Shared.DefaultCountry, "nl") << "the tool shows it as stored";
  EXPECT_EQ(stored.WritingStyle, 5);
}

TEST_F(SettingsTest, ConfigToolWritesEverySettingInItsOrder) {
  ConfigToolSettings c;
  c.DatabasePath = "/srv/velorin/db";
  c.WritingStyle = 1;
  c.Shared.DefaultCountry = "BE";
  c.Shared.CapsCity = true;
  c.Shared.SpacingStreet = 3;
  c.Shared.KeepGenderSpelling = true;
  c.Shared.UseKixCode = true;
  c.Shared.KixDistance = 20;
  WriteConfigToolSettings(files_, c);

  // Sections come out in the tool's writing order, with 6 and 7 before 5, not in numeric order.
  EXPECT_EQ(ReadSectionNames(files_.System01()),
            (std::vector<std::string>{"1", "2", "3", "4", "6", "7", "5"}));
  const ConfigToolSettings back = ReadConfigToolSettings(files_);
  EXPECT_EQ(back.DatabasePath, c.DatabasePath);
  EXPECT_EQ(back.WritingStyle, 1);
  EXPECT_EQ(back.Shared.DefaultCountry, "BE");
  // Every field set above, and every one left at its default, must survive the write and read
  // back.
  EXPECT_EQ(Values(back.Shared), Values(c.Shared));
}

}  // namespace
