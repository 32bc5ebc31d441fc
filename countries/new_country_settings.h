// What a country gets in the settings files when it is added: from the
// built-in table where the table has the country, otherwise the templates
// the configuration tool has always written.

#ifndef VELORIN_COUNTRIES_NEW_COUNTRY_SETTINGS_H_
#define VELORIN_COUNTRIES_NEW_COUNTRY_SETTINGS_H_

#include <string>
#include <vector>

#include "countries/world_country.h"
#include "settings/settings_files.h"

namespace countries {

// The English titles every new country without titles of its own gets, for
// gender digit '1', '2' or '3': "Mr."; "Mrs.", "Miss", "Ms."; "Dear".
std::vector<std::string> EnglishSalutationTitles(char genderDigit);

// The titles of a new country: the country's own where the table has them,
// else the English ones. `country` may be nullptr (a code the table lacks).
std::vector<std::string> NewCountryTitles(const WorldCountry* country, char genderDigit);

// "Add all countries": writes the section of every country of the table that
// system02.ini does not have yet (codes match without regard to case), with
// the country's built-in layout and its name in `language`, all in one
// rewrite of the file; then, for those countries only, the title sections of
// system03.ini that are missing. A section that exists is never touched, not
// even when it lacks keys. Returns the codes added, in table order. Throws
// platform::ProfileWriteError when a file cannot be written (system02.ini is
// then as before, or complete when only system03.ini failed).
std::vector<std::string> AddMissingCountries(const SettingsFiles& files, int language);

}  // namespace countries

#endif  // VELORIN_COUNTRIES_NEW_COUNTRY_SETTINGS_H_
