// Writes vCard 4.0 (UTF-8, CR LF, lines folded at 75 octets without
// splitting a character, values escaped): one card per private person, one
// per contact person with its organization, one per organization without
// contact persons (KIND:org). What vCard has no property for (initials, the
// salutation title, the organization's own telephone numbers beside its
// contact's, ...) goes into X-VELORIN-<FIELD> properties, so that reading the
// card back gives the record field by field.

#ifndef VELORIN_EXCHANGE_VCARD_WRITER_H_
#define VELORIN_EXCHANGE_VCARD_WRITER_H_

#include <string>

#include "exchange/address_entry.h"

namespace exchange {

// The cards of one entry, appended to `out`.
void WriteVCards(const AddressEntry& entry, std::string& out);

// `text` escaped for a vCard value (`\\`, `\,`, `\;`, line ends as `\n`).
std::string EscapeValue(const std::string& text);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_VCARD_WRITER_H_
