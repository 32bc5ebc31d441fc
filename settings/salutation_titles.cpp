/*
 * Reads, replaces and erases the salutation title lists kept in system03.ini, one section per
 * country code followed by a gender digit. Reading walks keys "1", "2", ... in one read snapshot
 * until the first missing key. Writing and deleting each go through one UpdateProfile call, whose
 * callback edits the document and returns whether anything changed.
 */
#include "settings/salutation_titles.h"

#include "platform/profile_file.h"

namespace {

// The code is followed directly by the digit, so "NL" and '2' give section "NL2".
std::string SectionOf(std::string_view countryCode, char genderDigit) {
  return std::string(countryCode) + genderDigit;
}

bool IsBlank(std::string_view s) {
  return s.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> ReadSalutationTitles(const SettingsFiles& files,
                                              std::string_view countryCode,
                                              char genderDigit) {
  const platform::ProfileDocument doc = platform::ReadProfile(files.System03());
  const std::string section = SectionOf(countryCode, genderDigit);
  std::vector<std::string> titles;
  for (int n = 1;; ++n) {
    auto title = doc.Value(section, std::to_string(n));
    if (!title) break;
    titles.push_back(std::move(*title));
  }
  return titles;
}

void WriteSalutationTitles(const SettingsFiles& files, std::string_view countryCode,
                           char genderDigit, const std::vector<std::string>& titles) {
  const std::string section = SectionOf(countryCode, genderDigit);
  platform::UpdateProfile(files.System03(), [&](platform::ProfileDocument& doc, bool) {
    const bool erased = doc.DeleteSection(section);
    int n = 1;
    for (const std::string& title : titles) {
      // n advances only for kept titles, so {"Dhr.", " ", "Ir."} are stored as keys "1" and "2"
      // with no gap for the blank one.
      if (!IsBlank(title)) doc.Set(section, std::to_string(n++), title);
    }
    // Nothing to erase and nothing to write: leave a missing file missing,
    // so that the default titles still come at the next start.
    return erased || n > 1;
  });
}

void DeleteSalutationTitles(const SettingsFiles& files, std::string_view countryCode) {
  platform::UpdateProfile(files.System03(), [&](platform::ProfileDocument& doc, bool) {
    bool changed = false;
    for (const char digit : {kGenderMale, kGenderFemale, kGenderUnknown}) {
      // The call stands before `|| changed` so that all three sections are erased even after an
      // earlier one already returned true.
      changed = doc.DeleteSection(SectionOf(countryCode, digit)) || changed;
    }
    return changed;
  });
}
