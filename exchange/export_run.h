// The export of a book, or of every book, to vCard or CSV.

#ifndef VELORIN_EXCHANGE_EXPORT_RUN_H_
#define VELORIN_EXCHANGE_EXPORT_RUN_H_

#include <functional>
#include <string>
#include <vector>

#include "exchange/address_entry.h"
#include "exchange/exchange_file.h"

namespace data {
class TfrmDM;
}

namespace exchange {

// The records of the book `bookId` (every book when empty): organizations
// in name order with their contact persons, then the private persons.
// `progress` (done, total), when given, may return false to stop.
std::vector<AddressEntry> ReadBookEntries(data::TfrmDM& dm, const std::string& bookId,
                                          const std::function<bool(int)>& progress = {});

// The file's text: vCard 4.0, or CSV with our own field names as the header
// (one joined file: one row per contact person with its organization's
// fields, one per organization without contacts, one per private person).
std::string WriteExchangeFile(const std::vector<AddressEntry>& entries, FileFormat format);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_EXPORT_RUN_H_
