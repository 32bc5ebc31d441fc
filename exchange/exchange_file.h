// An exchange file read into address entries, whatever its format.

#ifndef VELORIN_EXCHANGE_EXCHANGE_FILE_H_
#define VELORIN_EXCHANGE_EXCHANGE_FILE_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/address_entry.h"
#include "exchange/csv_mapping.h"
#include "exchange/import_report.h"
#include "exchange/vcard_mapping.h"

namespace exchange {

enum class FileFormat { VCard, Csv };

// The format named by `name` ("vcard", "csv"), or by the extension of a
// file name (".vcf", ".vcard", ".csv", ".txt"); false when neither says.
bool FormatFromName(const std::string& name, FileFormat* format);
bool FormatFromExtension(const std::string& path, FileFormat* format);

struct ParsedFile {
  std::vector<AddressEntry> entries;
  ColumnMapping columns;   // CSV only
  ImportReport report;     // format, counts read, rejections of the reader
};

// Reads `bytes`; `mapping` (column name to field) is used for CSV. Records
// the file holds but that cannot be taken are in the report as rejected.
ParsedFile ParseExchangeFile(std::string_view bytes, FileFormat format,
                             const std::map<std::string, std::string>& mapping,
                             const MappingContext& context);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_EXCHANGE_FILE_H_
