// Composes the address block of the current record: organization name
// lines, department line, name line, street line and the postcode, city and
// country lines, each with its own capitals and empty lines, laid out after
// the country layout of the record's country.
//
// No windows and no tables here: records are read through AddressRecord and
// the caller shows the text. The composer raises no errors: missing fields,
// sections or keys give empty texts, defaults or a left-out element.

#ifndef VELORIN_OUTPUT_ADDRESS_COMPOSER_H_
#define VELORIN_OUTPUT_ADDRESS_COMPOSER_H_

#include <string>

#include "output/address_block.h"
#include "output/composed_address.h"
#include "output/composer_context.h"
#include "output/current_records.h"
#include "output/record_country.h"

namespace output {

// The three radio-group choices of the main window.
struct AddressChoices {
  int option = kNoOption;  // 0 to 4, or kNoOption
  ContactPlacement placement = ContactPlacement::Place;
  WritingStyle style = WritingStyle::Formal;
};

// The result of a composition: the preview text (lines joined with CR LF)
// and the address parts kept for the KIX code and the insertion.
struct AddressExample {
  std::string text;
  ComposedAddress address;
};

// o_name_1 and o_name_2 (the second only when filled in), upper-cased with
// CapsCompany, then SpacingCompany empty lines. Nothing at all when
// o_name_1 is empty.
void AddOrganizationLines(const AddressRecord* organization,
                          const SharedSettings& settings, AddressBlock& block);

// The contact person's department, after the country's DepartmentText and a
// space when DepartmentPrefix is on and the country has such a text;
// upper-cased with CapsDepartment; then SpacingDepartment empty lines.
// Nothing when c_dep is empty.
void AddDepartmentLine(const AddressRecord* contact,
                       const SharedSettings& settings, RecordCountry& country,
                       AddressBlock& block);

// The street line and the postcode, city and country lines of `fields` in
// `country` (the option's country), laid out after the country's
// HouseNumberPosition, PostcodePosition and spaces counts. Fills `address`
// with the parts it used.
void AddAddressLines(const AddressFields& fields,
                     const SharedSettings& settings, RecordCountry& country,
                     AddressBlock& block, ComposedAddress& address);

// Composes the block for the current records, page and choices. The
// country layout of the page's country (o_c or pp_c) is read from
// system02.ini at most once per call.
AddressExample SetExample(const CurrentRecords& records, AddressPage page,
                          const AddressChoices& choices,
                          const ComposerContext& context);

}  // namespace output

#endif  // VELORIN_OUTPUT_ADDRESS_COMPOSER_H_
