// velorin-db create TABLE FIELDLIST: a new, empty table from a field list.

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/dbf/table_path.h"
#include "base/scope_guard.h"
#include "engine/engine.h"
#include "platform/file.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kCreateCommand;

namespace {

// Strips spaces, tabs and CR from both ends. A line of only those characters becomes "".
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Accepts plain digits only, with no sign. The limit of six digits keeps stoi within the range of
// int, since 999999 fits.
bool ParseInt(const std::string& text, int* value) {
  std::string t = Trim(text);
  if (t.empty() || t.size() > 6) return false;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
  }
  *value = std::stoi(t);
  return true;
}

// One line "name,type,width,decimals" at `where` (the list and the line
// number); a malformed one throws data::DataError with where and why.
engine::FieldRequest ParseLine(const std::string& line, const std::string& where) {
  // The location is "list:number", so a bad line reads, for example, "f.txt:3: expected
  // name,type,width,decimals: ...".
  auto malformed = [&](const std::string& why) {
    return data::DataError(where + ": " + why + ": " + line);
  };
  std::vector<std::string> parts;
  std::stringstream in(line);
  std::string part;
  while (std::getline(in, part, ',')) parts.push_back(part);
  if (!line.empty() && line.back() == ',') parts.push_back("");
  if (parts.size() != 4) throw malformed("expected name,type,width,decimals");
  engine::FieldRequest request;
  request.name = Trim(parts[0]);
  std::string type = Trim(parts[1]);
  // Only the length is checked here; whether the letter is a known type is not checked in this
  // file.
  if (type.size() != 1) throw malformed("the type must be one letter");
  request.type = type[0];
  if (!ParseInt(parts[2], &request.width) || !ParseInt(parts[3], &request.decimals)) {
    throw malformed("width and decimals must be whole numbers");
  }
  return request;
}

int Run(CommandContext& context) {
  bool force = TakeFlag(&context.args, "--force");
  RejectUnknownOptions(context.args);
  if (context.args.size() != 2) {
    return UsageError(context, kCreateCommand, "create needs a table and a field list");
  }
  const std::string& table = context.args[0];
  const std::string& list = context.args[1];

  std::ifstream file;
  // A field list of "-" reads standard input.
  std::istream* in = &std::cin;
  if (list != "-") {
    file.open(list);
    if (!file) {
      context.err << "velorin-db: cannot read the field list " << list << "\n";
      return kExitFailure;
    }
    in = &file;
  }
  std::vector<engine::FieldRequest> fields;
  std::string line;
  // The number counts every line, blanks and comments included, so the reported location matches
  // the file.
  for (int number = 1; std::getline(*in, line); ++number) {
    std::string t = Trim(line);
    // Blank lines and lines starting with '#' are skipped; the line is trimmed before parsing.
    if (t.empty() || t[0] == '#') continue;
    fields.push_back(ParseLine(t, list + ":" + std::to_string(number)));
  }

  // A name without an extension gets ".DBF".
  std::string path = engine::HasExtension(table) ? table : table + ".DBF";
  // Without --force, an existing table is never replaced.
  if (platform::FileExists(path) && !force) {
    context.err << "velorin-db: " << path
                << " exists; use --force to replace it with an empty table\n";
    return kExitFailure;
  }
  // The path CreateDBF returns is used from here on, for both the cleanup and the report.
  path = context.engine.CreateDBF(path, fields);
  // All or nothing: a table that does not open is removed again.
  ScopeGuard remove_files([&] {
    context.engine.CurrentArea().Close();
    for (const char* extension : {"DBT", "MDX"}) {
      const std::string companion = engine::CompanionPath(path, extension);
      if (platform::FileExists(companion)) platform::DeleteFileChecked(companion);
    }
    platform::DeleteFileChecked(path);
  });
  engine::OpenOptions exclusive;
  exclusive.exclusive = true;
  context.engine.OpenTable(path, exclusive);
  // The open succeeded, so the files stay.
  remove_files.Dismiss();
  engine::WorkArea& area = context.engine.CurrentArea();
  // The report is read back from the opened table's header.
  context.out << "Created " << path << ": " << area.FieldCount() << " fields, record length "
              << area.header().record_length;
  if (area.HasMemoFile()) context.out << ", memo file " << area.memo().path();
  context.out << "\n";
  return kExitOk;
}

}  // namespace

extern const Command kCreateCommand = {
    "create", "[--force] TABLE FIELDLIST",
    "create an empty table; FIELDLIST has lines name,type,width,decimals (- reads stdin)", Run};

}  // namespace velorin_db
