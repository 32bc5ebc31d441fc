/*
 * Runs one fuzz input through the exchange readers. The bytes are parsed as vCards or as CSV, and
 * each card or data row is mapped to an address entry. When the rejection text is empty, the entry
 * is written back out into a local string that is then dropped. Only a crash or a hang matters.
 */
#include "fuzz/harness/exchange_inputs.h"

#include <string>
#include <string_view>

#include "exchange/csv_mapping.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "exchange/vcard_mapping.h"
#include "exchange/vcard_reader.h"
#include "exchange/vcard_writer.h"

namespace fuzz {

void RunVCardFile(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const exchange::VCardFile file = exchange::ReadVCards(bytes);
  std::string out;
  std::string rejection;
  for (const exchange::VCard& card : file.cards) {
    const exchange::AddressEntry entry = exchange::EntryFromVCard(card, {}, &rejection);
    if (rejection.empty()) exchange::WriteVCards(entry, out);
  }
}

void RunCsvFile(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const exchange::CsvTable table = exchange::ReadCsv(bytes);
  // Row 0 is always taken as the header, so an input with no rows ends here, and data rows start
  // at index 1.
  if (table.rows.empty()) return;
  const exchange::ColumnMapping columns = exchange::MapHeader(table.rows[0].cells, {});
  std::string out;
  std::string rejection;
  for (size_t i = 1; i < table.rows.size(); ++i) {
    const exchange::AddressEntry entry =
        exchange::EntryFromCsvRow(table.rows[i], columns, {}, &rejection);
    if (!rejection.empty()) continue;
    for (const auto& row : exchange::OwnCsvRows(entry)) exchange::AppendCsvRow(row, out);
  }
}

}  // namespace fuzz
