/*
 * Reads, writes and deletes country layouts in system02.ini, where a layout's fields are keys "1"
 * to "10" of the section named by the country code. Reading and writing share kSpaceCounts, a
 * table of member pointers for keys 4 to 8, so both walk the space counts in the same key order.
 * CountryLayoutEntries builds the entries that WriteCountryLayout hands to the profile writer in a
 * single call. Deleting a country also removes its salutation title sections.
 */
#include "settings/country_layout.h"

#include "platform/profile_file.h"
#include "settings/salutation_titles.h"
#include "settings/setting_text.h"

namespace {

// Keys 4 to 8, in order (2 and 3 are the positions).
int CountryLayout::*const kSpaceCounts[] = {
    &CountryLayout::SpacesAfterStreet,   &CountryLayout::SpacesAfterHouseNumber,
    &CountryLayout::SpacesAfterAddition, &CountryLayout::SpacesAfterPostcode,
    &CountryLayout::SpacesAfterCity,
};

}  // namespace

// Positional initialiser in CountryLayout's field order: the name, the two places, the spaces
// after street, house number, addition, postcode and city (1, 0, 0, 2, 0), then the attention and
// department texts. Reordering the struct's fields silently moves these values.
CountryLayout DutchCountryLayout() {
  return {"Netherlands",
          HouseNumberPlace::AfterStreet,
          PostcodePlace::BeforeCity,
          1,
          0,
          0,
          2,
          0,
          "T.a.v.",
          "Afdeling"};
}

// Same field order: one space after the house number, the addition and the city, none after the
// street or the postcode.
CountryLayout AustralianCountryLayout() {
  return {
      "Australia", HouseNumberPlace::BeforeStreet, PostcodePlace::AfterCity, 0, 1, 1, 0, 1, "Attn:",
      "Department"};
}

CountryLayout ReadCountryLayout(const SettingsFiles& files,
                                std::string_view countryCode,
                                const CountryLayout& whenMissing) {
  // Reads the whole file on every call; a caller reading many countries can read once and use the
  // overload below.
  return ReadCountryLayout(platform::ReadProfile(files.System02()), countryCode,
                           whenMissing);
}

CountryLayout ReadCountryLayout(const platform::ProfileDocument& doc,
                                std::string_view countryCode,
                                const CountryLayout& whenMissing) {
  CountryLayout layout;
  layout.CountryName = ReadStringOr(doc, countryCode, "1", whenMissing.CountryName);
  // The stored integer becomes the enum without a range check, so a number with no named place is
  // kept as read.
  layout.HouseNumberPosition = HouseNumberPlace{
      ReadIntegerOr(doc, countryCode, "2", PositionCode(whenMissing.HouseNumberPosition))};
  layout.PostcodePosition = PostcodePlace{
      ReadIntegerOr(doc, countryCode, "3", PositionCode(whenMissing.PostcodePosition))};
  // The key number advances with the table, so kSpaceCounts must list its members in key order 4
  // to 8.
  int key = 4;
  for (int CountryLayout::*member : kSpaceCounts) {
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

std::vector<platform::ProfileEntry> CountryLayoutEntries(std::string_view countryCode,
                                                         const CountryLayout& layout) {
  const std::string section(countryCode);
  std::vector<platform::ProfileEntry> entries;
  // Entries come out in key order 1 to 10, the same keys and texts the reader above expects.
  entries.push_back({section, "1", layout.CountryName});
  entries.push_back({section, "2", std::to_string(PositionCode(layout.HouseNumberPosition))});
  entries.push_back({section, "3", std::to_string(PositionCode(layout.PostcodePosition))});
  int key = 4;
  for (int CountryLayout::*member : kSpaceCounts) {
    entries.push_back({section, std::to_string(key++), std::to_string(layout.*member)});
  }
  entries.push_back({section, "9", layout.AttentionText});
  entries.push_back({section, "10", layout.DepartmentText});
  return entries;
}

void WriteCountryLayout(const SettingsFiles& files, std::string_view countryCode,
                        const CountryLayout& layout) {
  platform::WriteStrings(files.System02(), CountryLayoutEntries(countryCode, layout));
}

void WriteCountryName(const SettingsFiles& files, std::string_view countryCode,
                      std::string_view countryName) {
  platform::WriteString(files.System02(), countryCode, "1", countryName);
}

void DeleteCountry(const SettingsFiles& files, std::string_view countryCode) {
  // The layout section goes first; if deleting the titles then throws, the layout is already gone.
  platform::DeleteSection(files.System02(), countryCode);
  DeleteSalutationTitles(files, countryCode);
}
