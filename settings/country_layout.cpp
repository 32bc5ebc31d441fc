#include "settings/country_layout.h"

#include "platform/profile_file.h"
#include "settings/salutation_titles.h"
#include "settings/setting_text.h"

namespace {

// Keys 2 to 8, in order.
int CountryLayout::*const kNumbers[] = {
    &CountryLayout::HouseNumberPosition,    &CountryLayout::PostcodePosition,
    &CountryLayout::SpacesAfterStreet,      &CountryLayout::SpacesAfterHouseNumber,
    &CountryLayout::SpacesAfterAddition,    &CountryLayout::SpacesAfterPostcode,
    &CountryLayout::SpacesAfterCity,
};

}  // namespace

CountryLayout DutchCountryLayout() {
  return {"Netherlands", 0, 0, 1, 0, 0, 2, 0, "T.a.v.", "Afdeling"};
}

CountryLayout AustralianCountryLayout() {
  return {"Australia", 1, 1, 0, 1, 1, 0, 1, "Attn:", "Department"};
}

CountryLayout ReadCountryLayout(const SettingsFiles& files,
                                std::string_view countryCode,
                                const CountryLayout& whenMissing) {
  const platform::ProfileDocument doc = platform::ReadProfile(files.System02());
  CountryLayout layout;
  layout.CountryName = ReadStringOr(doc, countryCode, "1", whenMissing.CountryName);
  int key = 2;
  for (int CountryLayout::*member : kNumbers) {
    layout.*member =
        ReadIntegerOr(doc, countryCode, std::to_string(key++), whenMissing.*member);
  }
  layout.AttentionText = ReadStringOr(doc, countryCode, "9", whenMissing.AttentionText);
  layout.DepartmentText =
      ReadStringOr(doc, countryCode, "10", whenMissing.DepartmentText);
  return layout;
}

bool CountryExists(const SettingsFiles& files, std::string_view countryCode) {
  return platform::SectionExists(files.System02(), countryCode);
}

std::vector<std::string> ReadCountryList(const SettingsFiles& files) {
  return platform::ReadSectionNames(files.System02());
}

void WriteCountryLayout(const SettingsFiles& files, std::string_view countryCode,
                        const CountryLayout& layout) {
  const std::string section(countryCode);
  std::vector<platform::ProfileEntry> entries;
  entries.push_back({section, "1", layout.CountryName});
  int key = 2;
  for (int CountryLayout::*member : kNumbers) {
    entries.push_back({section, std::to_string(key++), std::to_string(layout.*member)});
  }
  entries.push_back({section, "9", layout.AttentionText});
  entries.push_back({section, "10", layout.DepartmentText});
  platform::WriteStrings(files.System02(), entries);
}

void WriteCountryName(const SettingsFiles& files, std::string_view countryCode,
                      std::string_view countryName) {
  platform::WriteString(files.System02(), countryCode, "1", countryName);
}

void DeleteCountry(const SettingsFiles& files, std::string_view countryCode) {
  platform::DeleteSection(files.System02(), countryCode);
  DeleteSalutationTitles(files, countryCode);
}
