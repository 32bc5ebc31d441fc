/*
 * Turns an import report into English text: a dry-run note, the format and the recognized header
 * set, the counts, a cancellation line, the countries lacking a layout, each report line with its
 * place and kind, and a mapping hint when columns went unmapped. MappingHint lists those columns,
 * shows a sample mapping line for each, and names the fields a mapping file may use.
 */
#include "exchange/import_report.h"

#include "exchange/csv_mapping.h"

namespace exchange {

std::string FormatReport(const ImportReport& r) {
  std::string text;
  if (r.dryRun) text += "Dry run: nothing was stored; the counts say what an import would do.\n";
  text += "Format: " + r.format;
  if (!r.headerSet.empty()) text += " (" + r.headerSet + " headers)";
  text += "\n";
  if (r.bookCreated) text += "Address book created.\n";
  text += "Records read: " + std::to_string(r.records) + "\n";
  text += "Organizations added: " + std::to_string(r.organizationsAdded) + "\n";
  text += "Contact persons added: " + std::to_string(r.contactsAdded) + "\n";
  text += "Private persons added: " + std::to_string(r.privatePersonsAdded) + "\n";
  text += "Duplicates skipped: " + std::to_string(r.duplicates) + "\n";
  text += "Records rejected: " + std::to_string(r.rejected) + "\n";
  if (r.cancelled) text += "Cancelled before " + r.stoppedBefore + "; what was stored before it stays.\n";
  // One line per country code, in the map's code order, with how many records used it.
  for (const auto& [code, count] : r.countriesWithoutLayout) {
    text += "Country " + code + " has no layout in system02.ini (" + std::to_string(count) +
            " records); add it in Kelvaro.\n";
  }
  for (const ReportLine& line : r.lines) {
    // Any kind other than Rejected or Duplicate is printed as 'note'.
    const char* kind = line.kind == ReportKind::Rejected    ? "rejected"
                       : line.kind == ReportKind::Duplicate ? "duplicate, skipped"
                                                            : "note";
    text += line.place + ": " + kind + ": " + line.text + "\n";
  }
  // The hint appears only when the header had columns that could not be mapped.
  if (!r.unknownColumns.empty()) text += MappingHint(r.unknownColumns);
  return text;
}

std::string MappingHint(const std::vector<std::string>& unknownColumns) {
  std::string text = "Columns not imported:";
  for (const std::string& column : unknownColumns) text += " \"" + column + "\"";
  text +=
      "\nTo import them, write a mapping file (--mapping FILE) with one line per column,"
      " \"column=field\", for example:\n";
  // Every sample line maps onto pp_ln. The field list printed next shows what else may stand after
  // '='.
  for (const std::string& column : unknownColumns) text += "  " + column + "=pp_ln\n";
  text += "Fields:";
  for (const std::string& field : MappableFields()) text += " " + field;
  text += "\n";
  return text;
}

}  // namespace exchange
