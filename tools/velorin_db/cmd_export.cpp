// velorin-db export DBFOLDER --book NAME|--all FILE: the addresses of a book,
// or of every book, as vCard 4.0 or as CSV with our own field names.

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/export_run.h"
#include "exchange/import_run.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/exchange_support.h"

namespace velorin_db {

// Declared ahead so that Run can hand this command's usage line to UsageError before the
// definition at the end of the file.
extern const Command kExportCommand;

namespace {

namespace fs = std::filesystem;

// Reads the options by hand. --all is a flag, --book and --format each take the next argument, and
// any other word starting with "--" is refused. Every remaining word is positional: the database
// folder, then the output file.
int Run(CommandContext& context) {
  std::vector<std::string> positional;
  std::string book, formatName;
  bool all = false;
  const std::vector<std::string>& args = context.args;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--all") {
      all = true;
    } else if (args[i] == "--book" || args[i] == "--format") {
      // A missing or empty value ends the command with kExitUsage.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        return UsageError(context, kExportCommand, args[i] + " needs a value");
      }
      (args[i] == "--book" ? book : formatName) = args[i + 1];
      ++i;
    } else if (args[i].rfind("--", 0) == 0) {
      return UsageError(context, kExportCommand, "unknown option " + args[i]);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 2) return UsageError(context, kExportCommand, "export needs a database folder and a file");
  // Exactly one of the two must be given. With both, or with neither, the two sides are equal and
  // the command stops.
  if (all == !book.empty()) return UsageError(context, kExportCommand, "give either --book NAME or --all");
  exchange::FileFormat format;
  // An explicit --format decides the output format. Without it, the output file's extension
  // decides, and an extension that names no format is a usage error.
  if (!formatName.empty() ? !exchange::FormatFromName(formatName, &format)
                          : !exchange::FormatFromExtension(positional[1], &format)) {
    return UsageError(context, kExportCommand,
                      "give --format vcard or csv (the file's extension does not say)");
  }
  std::error_code ec;
  // All four tables must be regular files in the folder before the database is opened. The first
  // one missing is named in the error. Passing ec keeps is_regular_file from throwing, so an error
  // counts as missing.
  for (const char* name : {"vrTable1.dbf", "vrTable2.dbf", "vrTable3.dbf", "vrTable4.dbf"}) {
    if (!fs::is_regular_file(fs::path(positional[0]) / name, ec)) {
      return FailWith(context, "no table " + (fs::path(positional[0]) / name).string());
    }
  }
  OpenedBook opened(context);
  opened.Open(context, positional[0]);
  std::string bookId;
  // Only a named book is looked up, and an unknown name fails before any file is written.
  if (!all) {
    bookId = exchange::FindBook(opened.dm(), book);
    if (bookId.empty()) return FailWith(context, "no address book " + book);
  }
  const std::vector<exchange::AddressEntry> entries = exchange::ReadBookEntries(opened.dm(), bookId);
  WriteWholeFile(positional[1], exchange::WriteExchangeFile(entries, format));
  int contacts = 0;
  // Sums the contact persons over all records for the report. For example, 3 records with 2, 0 and
  // 1 contacts print "3 records (3 contact persons)".
  for (const exchange::AddressEntry& entry : entries) contacts += static_cast<int>(entry.contacts.size());
  context.out << entries.size() << " records (" << contacts << " contact persons) written to "
              << positional[1] << "\n";
  return kExitOk;
}

}  // namespace

extern const Command kExportCommand = {
    "export", "DBFOLDER --book NAME|--all FILE [--format vcard|csv]",
    "export a book (or every book) as vCard 4.0 or CSV", Run};

}  // namespace velorin_db
