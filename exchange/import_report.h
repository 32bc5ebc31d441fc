// What an import did: counts, and every record that was rejected or skipped
// (or changed on the way in) with its place in the file.

#ifndef VELORIN_EXCHANGE_IMPORT_REPORT_H_
#define VELORIN_EXCHANGE_IMPORT_REPORT_H_

#include <map>
#include <string>
#include <vector>

namespace exchange {

enum class ReportKind { Rejected, Duplicate, Note };

struct ReportLine {
  ReportKind kind = ReportKind::Note;
  std::string place;  // "card 3", "line 12"
  std::string text;
};

struct ImportReport {
  bool dryRun = false;
  std::string format;     // "vCard", "CSV"
  std::string headerSet;  // the program whose CSV headers were recognized
  std::vector<std::string> unknownColumns;
  int records = 0;  // records read from the file
  int organizationsAdded = 0;
  int contactsAdded = 0;
  int privatePersonsAdded = 0;
  int duplicates = 0;
  int rejected = 0;
  bool bookCreated = false;
  // Country codes stored that system02.ini has no layout for, with how often.
  std::map<std::string, int> countriesWithoutLayout;
  bool cancelled = false;
  std::string stoppedBefore;  // the place of the first record not handled
  std::vector<ReportLine> lines;

  void Add(ReportKind kind, const std::string& place, const std::string& text) {
    lines.push_back({kind, place, text});
  }
};

// The report as text lines (English), for the command line.
std::string FormatReport(const ImportReport& report);

// How to write a mapping file for the columns that were not recognized.
std::string MappingHint(const std::vector<std::string>& unknownColumns);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_IMPORT_REPORT_H_
