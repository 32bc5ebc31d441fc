// velorin-db import DBFOLDER FILE --book NAME: addresses from a vCard or CSV
// file into an address book, through the shared tables as the add-in writes
// them. The report goes to standard output.

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/scope_guard.h"
#include "exchange/exchange_file.h"
#include "exchange/import_run.h"
#include "platform/module_path.h"
#include "platform/temp_dir.h"
#include "settings/country_layout.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/exchange_support.h"

namespace velorin_db {

// Declared ahead so that Run can pass this command's usage line to UsageError.
extern const Command kImportCommand;

namespace {

namespace fs = std::filesystem;

// Holds the parsed command line. An empty string means the option was not given, and duplicates
// are reported unless --on-duplicate skip is given.
struct ImportRequest {
  std::string folder;
  std::string file;
  std::string book;
  std::string format;
  std::string mappingFile;
  std::string settingsFolder;
  bool dryRun = false;
  bool truncate = false;
  exchange::OnDuplicate onDuplicate = exchange::OnDuplicate::Report;
};

// Bad arguments are thrown as UsageFailure rather than returned. The runner turns them into
// kExitUsage together with the usage line.
ImportRequest ParseArguments(const std::vector<std::string>& args) {
  ImportRequest request;
  std::vector<std::string> positional;
  // Maps each value option to the field it fills, so that one branch handles all four options.
  const std::map<std::string, std::string*> values = {
      {"--book", &request.book},           {"--format", &request.format},
      {"--mapping", &request.mappingFile}, {"--settings", &request.settingsFolder}};
  std::string onDuplicate = "report";
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dry-run") {
      request.dryRun = true;
    } else if (arg == "--truncate") {
      request.truncate = true;
    } else if (arg == "--on-duplicate" || values.count(arg)) {
      if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageFailure(arg + " needs a value");
      (arg == "--on-duplicate" ? onDuplicate : *values.at(arg)) = args[++i];
    } else if (arg.rfind("--", 0) == 0) {
      throw UsageFailure("unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) throw UsageFailure("import needs a database folder and a file");
  request.folder = positional[0];
  request.file = positional[1];
  if (request.book.empty()) throw UsageFailure("import needs --book NAME");
  // Only "skip" and "report" are accepted. For example, "--on-duplicate merge" throws.
  if (onDuplicate == "skip") request.onDuplicate = exchange::OnDuplicate::Skip;
  else if (onDuplicate != "report") throw UsageFailure("--on-duplicate takes skip or report");
  return request;
}

// Makes the same four-table check as export, but returns false instead of failing, so that a dry
// run can fall back to a scratch folder.
bool HasTables(const std::string& folder) {
  std::error_code ec;
  for (const char* name : {"vrTable1.dbf", "vrTable2.dbf", "vrTable3.dbf", "vrTable4.dbf"}) {
    if (!fs::is_regular_file(fs::path(folder) / name, ec)) return false;
  }
  return true;
}

int Run(CommandContext& context) {
  const ImportRequest request = ParseArguments(context.args);

  exchange::FileFormat format;
  if (!request.format.empty() ? !exchange::FormatFromName(request.format, &format)
                              : !exchange::FormatFromExtension(request.file, &format)) {
    return UsageError(context, kImportCommand,
                      "give --format vcard or csv (the file's extension does not say)");
  }
  // The whole input file is read before any settings or database work is done.
  const std::string bytes = ReadWholeFile(request.file);
  std::map<std::string, std::string> mapping;
  if (!request.mappingFile.empty()) {
    std::string error;
    // The mapping file is optional. When it cannot be parsed, the parser's error text is reported
    // and nothing is imported.
    if (!exchange::ReadMappingFile(ReadWholeFile(request.mappingFile), mapping, &error)) {
      return FailWith(context, error);
    }
  }

  // The installation's settings: the default country and the countries
  // that have a layout. Without them, "NL" and no layout check.
  SettingsFiles files;
  // Without --settings, the settings are looked for in the folder of the running executable.
  files.folder = request.settingsFolder.empty() ? platform::ExecutableFileName().parent_path()
                                                : fs::path(request.settingsFolder);
  std::error_code ec;
  const bool haveSettings = fs::is_regular_file(files.System01(), ec);
  // A missing settings file is an error only when --settings named the folder. Otherwise the
  // import goes on with the defaults.
  if (!request.settingsFolder.empty() && !haveSettings) {
    return FailWith(context, "no settings file " + files.System01().string());
  }
  exchange::MappingContext mappingContext;
  if (haveSettings) {
    const std::string country = LoadSharedSettings(files).DefaultCountry;
    // An empty default country in the settings leaves the mapping context's own default in place.
    if (!country.empty()) mappingContext.defaultCountry = country;
  }

  exchange::ParsedFile parsed = exchange::ParseExchangeFile(bytes, format, mapping, mappingContext);
  // Only a vCard file with no records fails here. An empty CSV goes on to the column check below.
  if (parsed.report.records == 0 && format == exchange::FileFormat::VCard) {
    return FailWith(context, request.file + " holds no vCard; nothing imported");
  }
  if (format == exchange::FileFormat::Csv) {
    bool anyColumn = false;
    // At least one column header must map to a known field. When none does, a hint built from the
    // unknown headers goes to standard error first.
    for (const std::string& field : parsed.columns.fields) anyColumn = anyColumn || !field.empty();
    if (!anyColumn) {
      context.err << exchange::MappingHint(parsed.columns.unknown);
      return FailWith(context, "no column of " + request.file + " is known; nothing imported");
    }
  }

  exchange::ImportOptions options;
  options.bookName = request.book;
  options.dryRun = request.dryRun;
  options.truncate = request.truncate;
  options.onDuplicate = request.onDuplicate;
  if (haveSettings) {
    // The layout check is installed only when settings exist. The lambda captures files by
    // reference, and files lives until Run returns.
    options.hasLayout = [&files](const std::string& code) { return CountryExists(files, code); };
  }

  // A dry run writes nothing, not even the tables: without them it checks
  // against empty tables in a scratch folder.
  std::string folder = request.folder;
  fs::path scratch;
  // The scratch folder is used only for a dry run against a folder that lacks the tables. A real
  // import always opens the given folder.
  if (request.dryRun && !HasTables(folder)) {
    // The process id keeps the scratch folder name distinct for each running process.
    scratch = platform::TempFolder() / ("velorin-dry-run-" + std::to_string(::getpid()));
    folder = scratch.string();
  }
  // The scratch folder goes when the import ends, however it ends.
  ScopeGuard removeScratch([&scratch] {
    std::error_code ignored;
    // scratch stays empty when no scratch folder was chosen, so nothing is removed then. Removal
    // errors are ignored.
    if (!scratch.empty()) fs::remove_all(scratch, ignored);
  });
  // Declared after the guard, so it is destroyed before the guard removes the scratch folder.
  OpenedBook book(context);
  book.Open(context, folder);
  const std::string error =
      exchange::RunImport(book.dm(), std::move(parsed.entries), options, parsed.report);
  // A non-empty error means the run failed, and the message adds that nothing was imported.
  if (!error.empty()) return FailWith(context, error + "; nothing imported");
  context.out << exchange::FormatReport(parsed.report);
  return kExitOk;
}

}  // namespace

extern const Command kImportCommand = {
    "import",
    "DBFOLDER FILE --book NAME [--format vcard|csv] [--mapping FILE] [--dry-run] "
    "[--on-duplicate skip|report] [--truncate] [--settings FOLDER]",
    "import addresses from a vCard or CSV file into a book (made when missing)", Run};

}  // namespace velorin_db
