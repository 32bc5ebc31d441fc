/*
 * Maps a format name or a file extension to a format, and reads a vCard or CSV file into address
 * entries together with an import report. Each record found adds one to report.records. Every
 * record whose mapping sets a rejection, and every problem the reader reports, counts as rejected
 * with its place, so records equals accepted entries plus rejected ones. For CSV, the first row is
 * the header: it is mapped once, and each later row goes through that mapping.
 */
#include "exchange/exchange_file.h"

#include "exchange/csv_reader.h"
#include "exchange/text_encoding.h"
#include "exchange/vcard_reader.h"

namespace exchange {

bool FormatFromName(const std::string& name, FileFormat* format) {
  const std::string n = Lower(name);
  if (n == "vcard" || n == "vcf") *format = FileFormat::VCard;
  else if (n == "csv") *format = FileFormat::Csv;
  else return false;
  return true;
}

bool FormatFromExtension(const std::string& path, FileFormat* format) {
  const size_t dot = path.rfind('.');
  // A dot inside a directory name, as in 'dir.v2/file', is not taken as an extension.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  const std::string extension = Lower(path.substr(dot + 1));
  if (extension == "vcf" || extension == "vcard") *format = FileFormat::VCard;
  else if (extension == "csv" || extension == "txt") *format = FileFormat::Csv;
  else return false;
  return true;
}

ParsedFile ParseExchangeFile(std::string_view bytes, FileFormat format,
                             const std::map<std::string, std::string>& mapping,
                             const MappingContext& context) {
  ParsedFile parsed;
  ImportReport& report = parsed.report;
  std::string rejection;
  if (format == FileFormat::VCard) {
    report.format = "vCard";
    const VCardFile file = ReadVCards(bytes);
    for (const VCard& card : file.cards) {
      ++report.records;
      AddressEntry entry = EntryFromVCard(card, context, &rejection);
      // A non-empty rejection means the card is not taken. Its place and reason go to the report
      // instead of an entry.
      if (!rejection.empty()) {
        ++report.rejected;
        report.Add(ReportKind::Rejected, entry.place, rejection);
      } else {
        parsed.entries.push_back(std::move(entry));
      }
    }
    for (const VCardProblem& problem : file.problems) {
      ++report.records;
      ++report.rejected;
      report.Add(ReportKind::Rejected, "card " + std::to_string(problem.number), problem.reason);
    }
    return parsed;
  }
  report.format = "CSV";
  const CsvTable table = ReadCsv(bytes);
  // A table without rows has no header, so nothing is mapped or counted.
  if (table.rows.empty()) return parsed;
  parsed.columns = MapHeader(table.rows[0].cells, mapping);
  // Our own header is reported under a fixed set name instead of headerSet.
  report.headerSet = parsed.columns.ownFormat ? "Velorin" : parsed.columns.headerSet;
  report.unknownColumns = parsed.columns.unknown;
  for (size_t i = 1; i < table.rows.size(); ++i) {
    const CsvRow& row = table.rows[i];
    bool blank = true;
    // A row whose cells are all blank after trimming, such as ' , , ', is passed over without
    // being counted.
    for (const std::string& cell : row.cells) blank = blank && Trimmed(cell).empty();
    if (blank) continue;
    ++report.records;
    AddressEntry entry = EntryFromCsvRow(row, parsed.columns, context, &rejection);
    if (!rejection.empty()) {
      ++report.rejected;
      report.Add(ReportKind::Rejected, entry.place, rejection);
    } else {
      parsed.entries.push_back(std::move(entry));
    }
  }
  // Reader problems are counted after the rows, as rejected records placed by their file line.
  for (const CsvProblem& problem : table.problems) {
    ++report.records;
    ++report.rejected;
    report.Add(ReportKind::Rejected, "line " + std::to_string(problem.line), problem.reason);
  }
  return parsed;
}

}  // namespace exchange
