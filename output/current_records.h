// What the composer composes from: the records the main window has current,
// the page it shows, and where each address option takes its fields.

#ifndef VELORIN_OUTPUT_CURRENT_RECORDS_H_
#define VELORIN_OUTPUT_CURRENT_RECORDS_H_

#include <string>

#include "output/address_record.h"

namespace output {

enum class AddressPage { Organizations, PrivatePersons };

// The current organization (vrTable2), its current contact person
// (vrTable3) and the current private person (vrTable4). A null pointer reads
// as a record with empty fields; a record counts as current only when its
// identifier is filled in.
struct CurrentRecords {
  const AddressRecord* organization = nullptr;
  const AddressRecord* contact = nullptr;
  const AddressRecord* privatePerson = nullptr;

  bool OrganizationCurrent() const { return IsCurrent(organization, "o_id"); }
  bool ContactCurrent() const { return IsCurrent(contact, "c_id"); }
  bool PrivatePersonCurrent() const {
    return IsCurrent(privatePerson, "pp_id");
  }
};

// The five address options, by their radio-group index. kNoOption is the
// group without a choice.
inline constexpr int kNoOption = -1;
inline constexpr int kPhysicalAddress = 0;
inline constexpr int kMailingAddress = 1;
inline constexpr int kBillingAddress = 2;
inline constexpr int kContactPrivateAddress = 3;
inline constexpr int kPrivatePersonAddress = 4;
inline constexpr int kAddressOptionCount = 5;

// The address fields of one option, read as text.
struct AddressFields {
  std::string street;
  std::string houseNumber;
  std::string addition;
  std::string postcode;
  std::string city;
};

// The fields of `option` (0 to 4): street, number, addition, postcode and
// place of the organization's physical, mailing or billing address, of the
// contact person's private address or of the private person. Any other
// option gives empty fields. The country comes from PageCountryCode.
AddressFields ReadAddressFields(const CurrentRecords& records, int option);

// Whether `option` can be chosen on `page`: options 0 to 3 on the
// organizations page and 4 on the private-persons page, each only when its
// street is not empty.
bool AddressOptionAvailable(const CurrentRecords& records, AddressPage page,
                            int option);

// The country code whose layout the page's composition uses (for the
// attention and department texts and the address lines): o_c on the
// organizations page, for the three organization addresses and the contact
// person's private address alike (a contact person has no country of its
// own), pp_c on the private-persons page.
std::string PageCountryCode(const CurrentRecords& records, AddressPage page);

// The person the name line names: the contact person on the organizations
// page, the private person on the other.
const AddressRecord* PagePerson(const CurrentRecords& records,
                                AddressPage page);

}  // namespace output

#endif  // VELORIN_OUTPUT_CURRENT_RECORDS_H_
