/*
 * Checks salutation titles kept in the System03 file, one section per country and gender with keys
 * numbered from 1. Reading stops at the first missing number. Writing drops blank titles,
 * renumbers the rest and removes the section when none are left.
 */
#include "settings/salutation_titles.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "tests/settings/settings_fixture.h"

namespace {

using Titles = std::vector<std::string>;

TEST_F(SettingsTest, TitleListEndsAtTheFirstGap) {
  // Key 3 is absent, so the male list stops after two titles. The female section starts at key 2,
  // so it reads as empty.
  WriteFileText(files_.System03(), "[NL1]\n1=De heer\n2=Dhr.\n4=Heer\n[NL2]\n2=Mevrouw\n");
  EXPECT_EQ(ReadSalutationTitles(files_, "nl", kGenderMale), (Titles{"De heer", "Dhr."}));
  // Lower-case "nl" above and upper-case "NL" here reach the same sections.
  EXPECT_EQ(ReadSalutationTitles(files_, "NL", kGenderFemale), Titles{});
  EXPECT_EQ(ReadSalutationTitles(files_, "NL", kGenderUnknown), Titles{});
}

TEST_F(SettingsTest, WrittenTitlesHaveNoBlanksAndNoGaps) {
  WriteFileText(files_.System03(), "[AU1]\n1=a\n2=b\n3=c\n5=e\n[AU2]\n1=Mrs.\n");
  // The empty and all-blank entries are dropped. The old keys 3 and 5 go too, leaving only keys 1
  // and 2.
  WriteSalutationTitles(files_, "AU", kGenderMale, {"Mr.", "", "   ", "Sir"});
  EXPECT_EQ(ReadSalutationTitles(files_, "AU", kGenderMale), (Titles{"Mr.", "Sir"}));
  EXPECT_EQ(platform::ReadSectionKeys(files_.System03(), "AU1"), (Titles{"1", "2"}));
  EXPECT_EQ(ReadSalutationTitles(files_, "AU", kGenderFemale), Titles{"Mrs."});

  // A list holding only blanks removes the whole section rather than leaving it empty.
  WriteSalutationTitles(files_, "AU", kGenderFemale, {" "});
  EXPECT_FALSE(platform::SectionExists(files_.System03(), "AU2"));
}

TEST_F(SettingsTest, WritingNoTitlesLeavesAMissingFileMissing) {
  // Neither an empty write nor a delete creates the file when it does not exist.
  WriteSalutationTitles(files_, "NL", kGenderMale, {});
  DeleteSalutationTitles(files_, "NL");
  EXPECT_FALSE(std::filesystem::exists(files_.System03()));
}

}  // namespace
