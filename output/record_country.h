// The country of the record being composed: its code as stored and its
// layout from system02.ini.
//
// The layout is read from the file the first time a composition needs it
// (and never when it does not), so every composition sees the file as it is
// now. A code without a section that the built-in country table knows reads
// as the table's layout, with the name in the program's language. Any other
// missing section, a missing key or an empty code read as the defaults of
// the program's language.

#ifndef VELORIN_OUTPUT_RECORD_COUNTRY_H_
#define VELORIN_OUTPUT_RECORD_COUNTRY_H_

#include <optional>
#include <string>

#include "settings/country_layout.h"
#include "settings/language.h"
#include "settings/settings_files.h"

namespace output {

// What a country without a layout section gets: house number and postcode
// positions 0 with Dutch texts (language 1) and 1 with English ones, one
// space after every element, no name and no attention or department text.
CountryLayout MissingCountryLayout(int language);

class RecordCountry {
 public:
  RecordCountry(const SettingsFiles& files, int language, std::string code);

  // The code as stored (trailing blanks removed).
  const std::string& Code() const { return code_; }

  // The layout of the code's section, read on first use.
  const CountryLayout& Layout();

 private:
  const SettingsFiles& files_;
  int language_;
  std::string code_;
  std::optional<CountryLayout> layout_;
};

}  // namespace output

#endif  // VELORIN_OUTPUT_RECORD_COUNTRY_H_
