/*
 * Tests the per-user settings stored in a Software\Velorin section of the current user's store,
 * which overlay the shared settings from the settings files. Loading applies values in the fixed
 * order of PersonalValueNames and stops at the first value that is missing or unreadable. Nothing
 * loads when personal settings are unavailable. Saving writes every value in that order, but only
 * when saving is on and the store can be written. The fixture points XDG_CONFIG_HOME into the test
 * folder, so the store lives there.
 */
#include "settings/personal_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/profile_file.h"
#include "settings/default_settings.h"
#include "settings/general_setting_fields.h"
#include "tests/settings/settings_fixture.h"

namespace {

// A linear search over all general setting fields. A name that has no field throws, which fails
// the test.
const GeneralSettingField& FieldNamed(std::string_view name) {
  for (const GeneralSettingField& f : GeneralSettingFields())
    if (f.HasName(name)) return f;
  throw std::logic_error("no field");
}

// A value for every personal setting that differs from the shared one.
int OtherValue(const GeneralSettingField& f, const SharedSettings& shared) {
  // A flag becomes 0 when the shared value is set and 5 when it is not, and a number gets 7 added,
  // so the result always differs from the shared value; a shared 12, for example, becomes 19.
  return f.flag ? (f.Get(shared) ? 0 : 5) : f.Get(shared) + 7;
}

class PersonalSettingsTest : public SettingsTest {
 protected:
  // Writes the default settings into the test folder and keeps them as the shared baseline that
  // every comparison uses.
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    WriteDefaultSettings(files_, 1, folder_.path());
    shared_ = LoadSharedSettings(files_);
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

  // Stores a value different from the shared one under every name given.
  void StoreOtherValues(const std::vector<std::string_view>& names) {
    platform::UserStore store = platform::UserStore::CurrentUser();
    ASSERT_TRUE(store.Open(true));
    for (std::string_view name : names)
      ASSERT_TRUE(store.WriteInteger(name, OtherValue(FieldNamed(name), shared_)));
  }

  // Names, in the fixed order, whose setting differs from the shared value.
  std::vector<std::string_view> ChangedNames(const SharedSettings& s) const {
    // Compares each field by name, so the result lists the applied values in the fixed order,
    // however they were stored.
    std::vector<std::string_view> changed;
    for (std::string_view name : PersonalValueNames())
      if (FieldNamed(name).Get(s) != FieldNamed(name).Get(shared_)) changed.push_back(name);
    return changed;
  }

  SharedSettings shared_;
};

// In the second case, the name after 42 in the fixed order is not stored, so only the five names
// before the gap apply and 33 does not. Storing 41 and 51 without 31 applies nothing.
TEST_F(PersonalSettingsTest, ValuesApplyUpToTheFirstGapInTheFixedOrder) {
  const auto all = PersonalValueNames();
  struct Case {
    std::vector<std::string_view> stored;
    std::vector<std::string_view> applied;
  } cases[] = {
      {{"31", "41"}, {"31", "41"}},
      // "58" missing: everything after it in the fixed order is ignored.
      {{"31", "41", "51", "32", "42", "33", "43", "52", "72"},
       {"31", "41", "51", "32", "42"}},
      {std::vector<std::string_view>(all.begin(), all.end()),
       std::vector<std::string_view>(all.begin(), all.end())},
      {{"41", "51"}, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty store.
    DiscardPersonalSettings();
    StoreOtherValues(c.stored);
    SharedSettings s = shared_;
    LoadPersonalSettings(s);
    EXPECT_EQ(ChangedNames(s), c.applied) << c.stored.size() << " stored";
  }
}

// The text yes under 51 cannot be read as a number, so loading stops there: 31 and 41 apply, but
// 32, which comes after 51, does not.
TEST_F(PersonalSettingsTest, DamagedValueStopsLoading) {
  StoreOtherValues({"31", "41", "51", "32"});
  platform::WriteString(platform::UserStore::CurrentUserFile(), "Software\\Velorin", "51",
                        "yes");
  SharedSettings s = shared_;
  LoadPersonalSettings(s);
  EXPECT_EQ(ChangedNames(s), (std::vector<std::string_view>{"31", "41"}));
}

// With PersonalSettingsAvailable false, the stored values are left unapplied.
TEST_F(PersonalSettingsTest, IgnoredWhenNotAvailable) {
  StoreOtherValues({"31", "41"});
  SharedSettings s = shared_;
  s.PersonalSettingsAvailable = false;
  LoadPersonalSettings(s);
  s.PersonalSettingsAvailable = true;
  EXPECT_TRUE(ChangedNames(s).empty());
}

// Every personal value is set to differ from the shared one and then saved. The keys must come
// back in exactly the fixed order.
TEST_F(PersonalSettingsTest, SavedInTheFixedOrderAndLoadedBack) {
  SharedSettings mine = shared_;
  for (std::string_view name : PersonalValueNames())
    FieldNamed(name).Set(mine, OtherValue(FieldNamed(name), shared_));
  mine.PersonalSettingsSave = true;
  SavePersonalSettings(mine);

  const auto file = platform::UserStore::CurrentUserFile();
  const auto keys = platform::ReadSectionKeys(file, "Software\\Velorin");
  EXPECT_EQ(std::vector<std::string_view>(keys.begin(), keys.end()),
            std::vector<std::string_view>(PersonalValueNames().begin(),
                                          PersonalValueNames().end()));
  // OtherValue gave 51, a flag set in the shared settings, the value 0. It gave 31 the value 5,
  // which is saved as 1.
  EXPECT_EQ(platform::ReadString(file, "Software\\Velorin", "51", ""), "0");
  EXPECT_EQ(platform::ReadString(file, "Software\\Velorin", "31", ""), "1")
      << "a true boolean is stored as 1";

  SharedSettings s = shared_;
  LoadPersonalSettings(s);
  // All 26 personal names load back with their changed values.
  EXPECT_EQ(ChangedNames(s).size(), 26u);

  // Discarding deletes the user's key, so a fresh shared load then shows no difference.
  DiscardPersonalSettings();
  EXPECT_FALSE(platform::UserStore::CurrentUser().KeyExists());
  s = LoadSharedSettings(files_);
  LoadPersonalSettings(s);
  EXPECT_TRUE(ChangedNames(s).empty());
}

TEST_F(PersonalSettingsTest, NothingStoredWhenSavingIsOffOrImpossible) {
  SharedSettings mine = shared_;
  mine.CapsCompany = true;
  mine.PersonalSettingsSave = false;
  SavePersonalSettings(mine);
  EXPECT_FALSE(platform::UserStore::CurrentUser().KeyExists());

  // With a plain file where the configuration folder should be, the store cannot be created, and
  // saving quietly writes nothing.
  WriteFileText(folder_ / "config", "a file where the folder should be");
  mine.PersonalSettingsSave = true;
  SavePersonalSettings(mine);  // silently nothing
  EXPECT_FALSE(platform::UserStore::CurrentUser().KeyExists());
}

}  // namespace
