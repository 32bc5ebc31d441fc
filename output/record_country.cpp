#include "output/record_country.h"

#include <exception>

#include "countries/world_countries.h"
#include "platform/profile_file.h"

namespace output {

CountryLayout MissingCountryLayout(int language) {
  CountryLayout layout;
  // The Dutch and the Australian convention.
  const bool dutch = language == kDutch;
  layout.HouseNumberPosition =
      dutch ? HouseNumberPlace::AfterStreet : HouseNumberPlace::BeforeStreet;
  layout.PostcodePosition = dutch ? PostcodePlace::BeforeCity : PostcodePlace::AfterCity;
  layout.SpacesAfterStreet = 1;
  layout.SpacesAfterHouseNumber = 1;
  layout.SpacesAfterAddition = 1;
  layout.SpacesAfterPostcode = 1;
  layout.SpacesAfterCity = 1;
  layout.CountryName.clear();
  layout.AttentionText.clear();
  layout.DepartmentText.clear();
  return layout;
}

RecordCountry::RecordCountry(const SettingsFiles& files, int language,
                             std::string code)
    : files_(files), language_(language), code_(std::move(code)) {}

const CountryLayout& RecordCountry::Layout() {
  if (!layout_) {
    const CountryLayout missing = MissingCountryLayout(language_);
    layout_ = missing;
    if (!code_.empty()) {
      // The composer never fails: a settings file that cannot be read
      // leaves the defaults in place, as a missing section would.
      try {
        const platform::ProfileDocument system02 =
            platform::ReadProfile(files_.System02());
        const countries::WorldCountry* builtIn = countries::FindWorldCountry(code_);
        if (builtIn != nullptr && !system02.HasSection(code_)) {
          // A country nobody has added yet (an imported address) is
          // composed as the built-in table writes it.
          layout_ = countries::BuiltInCountryLayout(*builtIn, language_);
        } else {
          layout_ = ReadCountryLayout(system02, code_, missing);
        }
      } catch (const std::exception&) {
        layout_ = missing;
      }
    }
  }
  return *layout_;
}

}  // namespace output
