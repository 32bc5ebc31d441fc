// What the velorin-db commands share: opening a table for inspection,
// options, and the text form of field values.

#ifndef VELORIN_TOOLS_VELORIN_DB_TABLE_ACCESS_H_
#define VELORIN_TOOLS_VELORIN_DB_TABLE_ACCESS_H_

#include <string>
#include <vector>

#include "engine/workarea/work_area.h"
#include "tools/velorin_db/command.h"

namespace velorin_db {

// Takes the option `flag` (e.g. "--ansi") out of the arguments; true when it
// was there.
bool TakeFlag(std::vector<std::string>* args, const std::string& flag);

// Throws UsageFailure "unknown option ..." when an argument left over looks
// like an option (starts with "--").
void RejectUnknownOptions(const std::vector<std::string>& args);

// Opens `path` shared and read-only in the engine's first area. With `ansi`
// the table's text is taken as Windows-1252 on disk (no code page 850).
engine::WorkArea& OpenForReading(CommandContext& context, const std::string& path, bool ansi);

// The value of field `n` of the current record as UTF-8 text for output:
// C without trailing blanks, N and F as stored without blanks, D as
// YYYY-MM-DD (empty when blank), L "T" or "F", M the memo text.
std::string ValueText(engine::WorkArea& area, int n);

// One CSV field (RFC 4180): quoted when it holds a comma, quote or line end.
std::string CsvField(const std::string& text);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_TABLE_ACCESS_H_
