/*
 * Two fixed templates are chosen by language alone, and the gender digit is passed straight to the
 * English salutation list, so the result never depends on the country being added.
 */
#include "configtool/new_country_template.h"

#include "countries/new_country_settings.h"
#include "settings/language.h"

CountryLayout NewCountryLayout(int language, const std::string& countryName) {
  CountryLayout layout;
  layout.CountryName = countryName;
  // Only kDutch gets the first template; any other language value, known or not, gets the second.
  if (language == kDutch) {
    layout.HouseNumberPosition = HouseNumberPlace::AfterStreet;
    layout.PostcodePosition = PostcodePlace::BeforeCity;
    layout.SpacesAfterStreet = 1;
    layout.SpacesAfterHouseNumber = 1;
    layout.SpacesAfterAddition = 0;
    layout.SpacesAfterPostcode = 2;
    layout.SpacesAfterCity = 0;
  } else {
    layout.HouseNumberPosition = HouseNumberPlace::BeforeStreet;
    layout.PostcodePosition = PostcodePlace::AfterCity;
    layout.SpacesAfterStreet = 0;
    layout.SpacesAfterHouseNumber = 1;
    layout.SpacesAfterAddition = 1;
    layout.SpacesAfterPostcode = 0;
    layout.SpacesAfterCity = 2;
    // Attention and department texts are set only in this branch, so a Dutch layout keeps
    // CountryLayout's own values for them.
    layout.AttentionText = "Attn:";
    layout.DepartmentText = "Department";
  }
  return layout;
}

std::vector<std::string> NewCountryTitles(char genderDigit) {
  return countries::EnglishSalutationTitles(genderDigit);
}
