/*
 * Chooses the titles of a new country and adds every missing table country to the settings in two
 * file updates. The first writes the layout sections of system02.ini. The second writes the gender
 * title sections of system03.ini, but only for the codes the first one added, so that list decides
 * what the second update touches.
 */
#include "countries/new_country_settings.h"

#include "countries/world_countries.h"
#include "platform/profile_file.h"
#include "settings/country_layout.h"
#include "settings/salutation_titles.h"

namespace countries {

std::vector<std::string> EnglishSalutationTitles(char genderDigit) {
  switch (genderDigit) {
    case kGenderMale:
      return {"Mr."};
    case kGenderFemale:
      return {"Mrs.", "Miss", "Ms."};
    case kGenderUnknown:
      return {"Dear"};
  }
  // A digit other than the three gender digits gets no titles.
  return {};
}

std::vector<std::string> NewCountryTitles(const WorldCountry* country, char genderDigit) {
  if (country != nullptr) {
    if (auto own = OwnSalutationTitles(*country, genderDigit)) return *std::move(own);
  }
  return EnglishSalutationTitles(genderDigit);
}

std::vector<std::string> AddMissingCountries(const SettingsFiles& files, int language) {
  std::vector<std::string> added;
  platform::UpdateProfile(files.System02(), [&](platform::ProfileDocument& doc, bool) {
    // Cleared first, so that a repeated call of the callback does not list a code twice.
    added.clear();
    for (const WorldCountry& country : WorldCountries()) {
      if (doc.HasSection(country.code)) continue;
      for (const platform::ProfileEntry& entry :
           CountryLayoutEntries(country.code, BuiltInCountryLayout(country, language))) {
        doc.Set(entry.section, entry.key, entry.value);
      }
      added.push_back(country.code);
    }
    return !added.empty();
  });
  // When nothing was added, system03.ini is not updated at all.
  if (added.empty()) return added;

  platform::UpdateProfile(files.System03(), [&](platform::ProfileDocument& doc, bool) {
    bool changed = false;
    for (const std::string& code : added) {
      const WorldCountry* country = FindWorldCountry(code);
      for (const char digit : {kGenderMale, kGenderFemale, kGenderUnknown}) {
        // The section is the code followed by the gender digit: "FR" and '1' give "FR1", with key
        // "1" for "Monsieur" and key "2" for "M.".
        const std::string section = code + digit;
        if (doc.HasSection(section)) continue;
        int key = 1;
        for (const std::string& title : NewCountryTitles(country, digit)) {
          doc.Set(section, std::to_string(key++), title);
        }
        changed = true;
      }
    }
    return changed;
  });
  return added;
}

}  // namespace countries
