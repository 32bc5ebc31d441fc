/*
 * Fills in the missing defaults of the three settings files, each through one UpdateProfile call
 * whose callback edits the document and returns whether it changed. System01 and system02 are
 * filled key by key through SetIfMissing, which never overwrites an existing key. System03 is
 * filled only when the file did not exist before. WriteDefaultSettings runs the three in that
 * order.
 */
#include "settings/default_settings.h"

#include <array>
#include <string_view>

#include "platform/profile_file.h"
#include "settings/country_layout.h"
#include "settings/general_setting_fields.h"
#include "settings/language.h"
#include "settings/setting_text.h"

namespace {

using platform::ProfileDocument;

// HasKey is the test, so a key with an empty value counts as present. `changed` is only ever set
// to true, so one write anywhere keeps the whole update marked changed.
void SetIfMissing(ProfileDocument& doc, std::string_view section,
                  std::string_view key, std::string_view value, bool& changed) {
  if (doc.HasKey(section, key)) return;
  doc.Set(section, key, value);
  changed = true;
}

void WriteGeneralDefaults(const SettingsFiles& files, int language,
                          const std::filesystem::path& programFolder) {
  const bool dutch = language == kDutch;
  platform::UpdateProfile(files.System01(), [&](ProfileDocument& doc, bool) {
    bool changed = false;
    // [1] 1 gets the database path, [2] 1 the default country by language (NL for Dutch, AU
    // otherwise), and [2] 2 gets "0".
    SetIfMissing(doc, "1", "1", DefaultDatabasePath(programFolder), changed);
    SetIfMissing(doc, "2", "1", dutch ? "NL" : "AU", changed);
    SetIfMissing(doc, "2", "2", "0", changed);
    for (const GeneralSettingField& f : GeneralSettingFields()) {
      int value = f.writtenDefault;
      // [5] 10 is the one field whose written default depends on language: 0 for Dutch, 1
      // otherwise, in place of the table's value.
      if (f.section == "5" && f.key == "10") value = dutch ? 0 : 1;
      SetIfMissing(doc, f.section, f.key, std::to_string(value), changed);
    }
    return changed;
  });
}

void WriteLayoutDefaults(ProfileDocument& doc, std::string_view code,
                         const CountryLayout& layout, bool& changed) {
  // Values in key order 1 to 10, the same order CountryLayoutEntries uses; index i is written as
  // key i + 1.
  const std::array<std::string, 10> values = {
      layout.CountryName,
      std::to_string(PositionCode(layout.HouseNumberPosition)),
      std::to_string(PositionCode(layout.PostcodePosition)),
      std::to_string(layout.SpacesAfterStreet),
      std::to_string(layout.SpacesAfterHouseNumber),
      std::to_string(layout.SpacesAfterAddition),
      std::to_string(layout.SpacesAfterPostcode),
      std::to_string(layout.SpacesAfterCity),
      layout.AttentionText,
      layout.DepartmentText,
  };
  for (size_t i = 0; i < values.size(); ++i) {
    SetIfMissing(doc, code, std::to_string(i + 1), values[i], changed);
  }
}

// Both NL and AU are filled whatever the language.
void WriteCountryDefaults(const SettingsFiles& files) {
  platform::UpdateProfile(files.System02(), [&](ProfileDocument& doc, bool) {
    bool changed = false;
    WriteLayoutDefaults(doc, "NL", DutchCountryLayout(), changed);
    WriteLayoutDefaults(doc, "AU", AustralianCountryLayout(), changed);
    return changed;
  });
}

void WriteTitleDefaults(const SettingsFiles& files) {
  struct Title {
    std::string_view section, key, text;
  };
  static constexpr Title kTitles[] = {
      {"NL1", "1", "De heer"}, {"NL1", "2", "Dhr."},
      {"NL2", "1", "Mevrouw"}, {"NL3", "1", "De heer/mevrouw"},
      {"AU1", "1", "Mr."},     {"AU2", "1", "Mrs."},
      {"AU2", "2", "Miss"},    {"AU2", "3", "Ms."},
      {"AU3", "1", "Dear"},
  };
  // Decided under the writers' lock, so two programs starting together
  // cannot both see the file missing and one overwrite the other's edits.
  platform::UpdateProfile(files.System03(), [&](ProfileDocument& doc, bool existed) {
    // `existed` says whether the file was there before; returning false leaves an existing file
    // untouched, even when title sections are missing.
    if (existed) return false;
    for (const Title& t : kTitles) doc.Set(t.section, t.key, t.text);
    return true;
  });
}

}  // namespace

std::string DefaultDatabasePath(const std::filesystem::path& programFolder) {
  std::string folder = programFolder.string();
  // A separator is added only when missing: "/opt/app" and "/opt/app/" both give
  // "/opt/app/vrDatabase", and an empty folder gives plain "vrDatabase".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "vrDatabase";
}

void WriteDefaultSettings(const SettingsFiles& files, int language,
                          const std::filesystem::path& programFolder) {
  // An exception from one writer stops the writers after it.
  WriteGeneralDefaults(files, language, programFolder);
  WriteCountryDefaults(files);
  WriteTitleDefaults(files);
}
