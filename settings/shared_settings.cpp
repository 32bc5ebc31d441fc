/*
 * Loads system01.ini's general settings for the add-in, and reads and writes them for the
 * configuration tool. Each function works on one ProfileDocument, and the GeneralSettingFields
 * table drives the numbered switch and count settings through its Get and Set accessors. The two
 * readers differ only in defaults: the add-in falls back to each member's initial value, the tool
 * to each field's configToolReadDefault. Writing first collects every entry in order, then applies
 * them all in one UpdateProfile callback.
 */
#include "settings/shared_settings.h"

#include <vector>

#include "base/ascii.h"
#include "platform/profile_file.h"
#include "settings/general_setting_fields.h"
#include "settings/setting_text.h"

SharedSettings LoadSharedSettings(const SettingsFiles& files, int* writingStyle) {
  // One snapshot of the file, so that a concurrent rewrite cannot mix two
  // versions into one set of settings.
  const platform::ProfileDocument doc = platform::ReadProfile(files.System01());
  SharedSettings s;
  s.DefaultCountry = ascii::ToUpper(ReadStringOr(doc, "2", "1", ""));
  for (const GeneralSettingField& f : GeneralSettingFields()) {
    // f.Get(s) on the fresh SharedSettings yields the member initialiser, so a missing or
    // non-numeric key keeps, for example, KixDistance at 12.
    f.Set(s, ReadIntegerOr(doc, f.section, f.key, f.Get(s)));
  }
  s.SenderLine = ReadStringOr(doc, "8", "1", "");
  if (writingStyle) *writingStyle = ReadIntegerOr(doc, "2", "2", 0);
  return s;
}

ConfigToolSettings ReadConfigToolSettings(const SettingsFiles& files) {
  const platform::ProfileDocument doc = platform::ReadProfile(files.System01());
  ConfigToolSettings c;
  c.DatabasePath = ReadStringOr(doc, "1", "1", "");
  c.Shared.DefaultCountry = ReadStringOr(doc, "2", "1", "");
  c.WritingStyle = ReadIntegerOr(doc, "2", "2", -1);
  for (const GeneralSettingField& f : GeneralSettingFields()) {
    f.Set(c.Shared, ReadIntegerOr(doc, f.section, f.key, f.configToolReadDefault));
  }
  c.Shared.SenderLine = ReadStringOr(doc, "8", "1", "");
  return c;
}

void WriteConfigToolSettings(const SettingsFiles& files,
                             const ConfigToolSettings& c) {
  std::vector<platform::ProfileEntry> entries = {
      {"1", "1", c.DatabasePath},
      {"2", "1", c.Shared.DefaultCountry},
      {"2", "2", std::to_string(c.WritingStyle)},
  };
  // Sections 3, 4, 6, 7 first, then 5: the order in which the tool has
  // always saved them.
  for (const bool sectionFive : {false, true}) {
    for (const GeneralSettingField& f : GeneralSettingFields()) {
      // The first pass skips every section "5" field and the second keeps only those, so the [5]
      // entries land after all other sections.
      if ((f.section == "5") != sectionFive) continue;
      entries.push_back({std::string(f.section), std::string(f.key),
                         std::to_string(f.Get(c.Shared))});
    }
  }
  platform::UpdateProfile(files.System01(), [&](platform::ProfileDocument& doc, bool) {
    for (const platform::ProfileEntry& e : entries) doc.Set(e.section, e.key, e.value);
    // A file that never had a sender line keeps having none.
    if (!c.Shared.SenderLine.empty() || doc.HasKey("8", "1")) {
      doc.Set("8", "1", c.Shared.SenderLine);
    }
    return true;
  });
}
