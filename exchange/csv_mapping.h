// CSV columns mapped onto the address tables.
//
// Every column is mapped onto one field of our tables by its header: our own
// field names (the header our export writes), the headers of the common
// address programs' exports (Outlook in English and Dutch, Google Contacts,
// Thunderbird), or the lines of a mapping file. A row with an organization
// name becomes an organization with (when a person is named) one contact
// person; a row without one becomes a private person, whose fields are taken
// from the contact columns (c_ln to pp_ln, the private address and numbers
// first, else the business ones). A street mapped without a house number
// is split into street, number and addition; a country may be a code or a
// name.
//
// A mapping file has one line per column, "column name=field name"; empty
// lines and lines beginning with '#' are passed over:
//
//   # Our club's member list
//   Naam=pp_ln
//   Voornaam=pp_fn
//   Adres=pp_s
//   Postcode=pp_pc
//   Woonplaats=pp_pl

#ifndef VELORIN_EXCHANGE_CSV_MAPPING_H_
#define VELORIN_EXCHANGE_CSV_MAPPING_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/address_entry.h"
#include "exchange/csv_reader.h"
#include "exchange/vcard_mapping.h"

namespace exchange {

struct ColumnMapping {
  std::string headerSet;             // "Outlook", "Google Contacts", ... or empty
  bool ownFormat = false;            // our export's header: values taken as stored
  std::vector<std::string> fields;   // one per column; empty when not mapped
  std::vector<std::string> unknown;  // headers of columns not mapped
};

// Column names to fields, from a mapping file's text; false with `error`
// naming the line that is not "column=field" or names no field we have.
bool ReadMappingFile(std::string_view text, std::map<std::string, std::string>& mapping,
                     std::string* error);
// The mapping file's text for `mapping`.
std::string WriteMappingFile(const std::map<std::string, std::string>& mapping);

// The mapping of `header`: a column named in `mapping` first, else by its
// known name (letter case and surrounding blanks ignored).
ColumnMapping MapHeader(const std::vector<std::string>& header,
                        const std::map<std::string, std::string>& mapping);

// The fields a column may be mapped onto (all but identifiers, links and the
// list columns), in table order.
const std::vector<std::string>& MappableFields();

// The entry of one row; `rejection` receives why there is none.
AddressEntry EntryFromCsvRow(const CsvRow& row, const ColumnMapping& mapping,
                             const MappingContext& context, std::string* rejection);

// Our own CSV format: the header (our field names) and the rows of an entry
// (one per contact person with its organization's fields, one for an
// organization without contacts, one per private person).
std::vector<std::string> OwnCsvHeader();
std::vector<std::vector<std::string>> OwnCsvRows(const AddressEntry& entry);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_CSV_MAPPING_H_
