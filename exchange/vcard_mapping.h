// A vCard mapped onto the address tables.
//
// A card with an organization (ORG, or KIND:org) becomes an organization; a
// person named on it (N, else FN) becomes its contact person, with the
// organization's units as department. A card without an organization is a
// private person. Addresses go by TYPE to the organization's visiting
// (work, pref), mailing (postal) and billing (billing, other) address, a
// home address to the contact's private address; telephone numbers by TYPE
// to telephone, fax and mobile fields. X-VELORIN-<FIELD> properties (which
// our own export writes for what vCard has no place for) set that field
// as written.

#ifndef VELORIN_EXCHANGE_VCARD_MAPPING_H_
#define VELORIN_EXCHANGE_VCARD_MAPPING_H_

#include <string>

#include "exchange/address_entry.h"
#include "exchange/vcard.h"

namespace exchange {

struct MappingContext {
  std::string defaultCountry = "NL";  // stored when an address names none
};

// The entry of `card`; `rejection` receives why the card cannot become one
// (no name at all, a person without a last name), and the entry is then
// not to be used.
AddressEntry EntryFromVCard(const VCard& card, const MappingContext& context,
                            std::string* rejection);

// The property name that carries `field` as written ("c_init" ->
// "X-VELORIN-C-INIT").
std::string ExtensionPropertyName(const std::string& field);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_VCARD_MAPPING_H_
