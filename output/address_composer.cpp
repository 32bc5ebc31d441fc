/*
 * Writes the address preview into an AddressBlock. SetExample builds one RecordCountry from the
 * page's country code and hands it to each step. It adds the organization, department and name
 * lines that the page and option call for, then the address lines when the option is available.
 * AddAddressLines records the parts it used in the ComposedAddress and orders the postcode, city
 * and country lines after the layout's PostcodePosition.
 */
#include "output/address_composer.h"

#include <algorithm>

#include "base/ascii.h"
#include "output/name_line.h"
#include "output/text_rules.h"

namespace output {

namespace {

std::string CapitalsIf(bool on, std::string text) { return on ? ascii::ToUpper(text) : text; }

// The street line, or empty for a position the layout does not know.
std::string StreetLine(const AddressFields& fields,
                       const CountryLayout& layout) {
  const std::string& number = fields.houseNumber;
  const std::string& addition = fields.addition;
  std::string line;
  // For example, street Main, number 12 and addition A give Main, spaces, 12, spaces, A after the
  // street, and 12, spaces, A, spaces, Main before it.
  switch (layout.HouseNumberPosition) {
    case HouseNumberPlace::AfterStreet:
      line = fields.street;
      if (!number.empty()) {
        line += Spaces(layout.SpacesAfterStreet) + number;
      }
      if (!addition.empty()) {
        // Without a number the addition is glued to the street.
        if (!number.empty()) line += Spaces(layout.SpacesAfterHouseNumber);
        line += addition;
      }
      break;
    case HouseNumberPlace::BeforeStreet:
      line = addition.empty()
                 ? fields.street
                 : addition + Spaces(layout.SpacesAfterAddition) +
                       fields.street;
      if (!number.empty()) {
        line = number + Spaces(layout.SpacesAfterHouseNumber) + line;
      }
      break;
    // An unknown position leaves the line empty, so AddElement later writes neither a street line
    // nor its empty lines.
    default:
      break;
  }
  return line;
}

// The country line: none for an empty code, none for the default country
// unless AlwaysPlaceCountry, otherwise the section's CountryName (none when
// that is missing or empty).
std::string CountryLine(const SharedSettings& settings,
                        RecordCountry& country) {
  if (country.Code().empty()) return {};
  // The stored code is upper-cased before it is compared with DefaultCountry, which is taken as it
  // is.
  if (ascii::ToUpper(country.Code()) == settings.DefaultCountry && !settings.AlwaysPlaceCountry) {
    return {};
  }
  return CapitalsIf(settings.CapsCountry, country.Layout().CountryName);
}

// Postcode and city on one line when both are present, with the larger of
// their spacings; otherwise the one present alone with its own spacing.
void AddJointLine(const std::string& first, int firstSpacing, int spaces,
                  const std::string& second, int secondSpacing,
                  AddressBlock& block) {
  // With postcode and city spacings 0 and 2, the joint line is followed by 2 empty lines; when
  // both texts are empty, nothing is written.
  if (!first.empty() && !second.empty()) {
    block.AddBlockLine(first + Spaces(spaces) + second,
                       std::max(firstSpacing, secondSpacing));
  } else if (!first.empty()) {
    block.AddBlockLine(first, firstSpacing);
  } else if (!second.empty()) {
    block.AddBlockLine(second, secondSpacing);
  }
}

// An element line with its empty lines; an absent element writes nothing,
// not even its empty lines.
void AddElement(const std::string& line, int spacing, AddressBlock& block) {
  // AddBlockLine alone would still write the empty lines of an empty text, hence the check.
  if (!line.empty()) block.AddBlockLine(line, spacing);
}

}  // namespace

void AddOrganizationLines(const AddressRecord* organization,
                          const SharedSettings& settings,
                          AddressBlock& block) {
  const std::string name1 = FieldText(organization, "o_name_1");
  // Without the first name, the whole organization part is left out, its spacing included.
  if (name1.empty()) return;
  const std::string name2 = FieldText(organization, "o_name_2");
  block.AddBlockLine(CapitalsIf(settings.CapsCompany, name1), 0);
  // An empty o_name_2 adds nothing, since AddBlockLine skips empty text and its count here is 0.
  block.AddBlockLine(CapitalsIf(settings.CapsCompany, name2), 0);
  // The spacing comes as an empty-text call, so it follows whichever name line was written last.
  block.AddBlockLine("", settings.SpacingCompany);
}

void AddDepartmentLine(const AddressRecord* contact,
                       const SharedSettings& settings, RecordCountry& country,
                       AddressBlock& block) {
  const std::string department = FieldText(contact, "c_dep");
  if (department.empty()) return;
  std::string line = department;
  // Without a country code the department stands alone even with DepartmentPrefix on; an empty
  // DepartmentText does the same.
  if (settings.DepartmentPrefix && !country.Code().empty()) {
    const std::string& text = country.Layout().DepartmentText;
    if (!text.empty()) line = text + ' ' + department;
  }
  block.AddBlockLine(CapitalsIf(settings.CapsDepartment, line),
                     settings.SpacingDepartment);
}

void AddAddressLines(const AddressFields& fields,
                     const SharedSettings& settings, RecordCountry& country,
                     AddressBlock& block, ComposedAddress& address) {
  // The parts are stored whether or not their lines are written; the country code is the one read
  // for the page.
  address.countryCode = country.Code();
  address.street = fields.street;
  address.houseNumber = fields.houseNumber;
  address.addition = fields.addition;

  const CountryLayout& layout = country.Layout();
  // The street capitals cover the whole composed line, house number and addition included.
  AddElement(CapitalsIf(settings.CapsStreet, StreetLine(fields, layout)),
             settings.SpacingStreet, block);

  const std::string countryLine = CountryLine(settings, country);
  const std::string postcode =
      CapitalsIf(settings.CapsPostcode, fields.postcode);
  const std::string city = CapitalsIf(settings.CapsCity, fields.city);
  // Unlike the street parts, the postcode is kept after its capitals, as it stands in the block.
  address.postcode = postcode;

  // Every known position ends with the country line except BelowCountry, which puts the postcode
  // last; an unknown position writes no postcode, city or country line.
  switch (layout.PostcodePosition) {
    case PostcodePlace::BeforeCity:
      AddJointLine(postcode, settings.SpacingPostcode,
                   layout.SpacesAfterPostcode, city, settings.SpacingCity,
                   block);
      AddElement(countryLine, settings.SpacingCountry, block);
      break;
    case PostcodePlace::AfterCity:
      AddJointLine(city, settings.SpacingCity, layout.SpacesAfterCity,
                   postcode, settings.SpacingPostcode, block);
      AddElement(countryLine, settings.SpacingCountry, block);
      break;
    case PostcodePlace::BelowCity:
      AddElement(city, settings.SpacingCity, block);
      AddElement(postcode, settings.SpacingPostcode, block);
      AddElement(countryLine, settings.SpacingCountry, block);
      break;
    case PostcodePlace::BelowCountry:
      AddElement(city, settings.SpacingCity, block);
      AddElement(countryLine, settings.SpacingCountry, block);
      AddElement(postcode, settings.SpacingPostcode, block);
      break;
    default:
      break;
  }
}

AddressExample SetExample(const CurrentRecords& records, AddressPage page,
                          const AddressChoices& choices,
                          const ComposerContext& context) {
  const SharedSettings& settings = context.settings;
  // The layout follows the page, not the option, so the contact's private address uses the
  // organization's country.
  RecordCountry country(context.files, context.language,
                        PageCountryCode(records, page));
  AddressBlock block;
  AddressExample example;
  const int option = choices.option;

  if (page == AddressPage::Organizations) {
    const bool contactCurrent = records.ContactCurrent();
    // Options 0 to 2 are the organization's own addresses and open with its name lines.
    if (option >= kPhysicalAddress && option <= kBillingAddress) {
      AddOrganizationLines(records.organization, settings, block);
      // Department and name lines need a current contact and placement Place; otherwise only the
      // organization lines come before the address.
      if (contactCurrent && choices.placement == ContactPlacement::Place) {
        if (settings.PlaceDepartment) {
          AddDepartmentLine(records.contact, settings, country, block);
        }
        ComposeNameLine(records, page, choices.style, settings, country,
                        block);
      }
    } else if (option == kContactPrivateAddress && contactCurrent) {
      // The contact's private address names the contact whatever the
      // placement says, without organization or department.
      ComposeNameLine(records, page, choices.style, settings, country, block);
    }
  } else if (option == kPrivatePersonAddress) {
    ComposeNameLine(records, page, choices.style, settings, country, block);
  }

  // An unavailable option or kNoOption gives the name part only and leaves example.address empty.
  if (AddressOptionAvailable(records, page, option)) {
    AddAddressLines(ReadAddressFields(records, option), settings, country,
                    block, example.address);
  }
  example.text = block.Text();
  return example;
}

}  // namespace output
