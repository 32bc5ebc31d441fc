// velorin-db dump TABLE: every record as CSV in UTF-8.

#include "engine/engine.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/for_filter.h"
#include "tools/velorin_db/record_walk.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kDumpCommand;

namespace {

int Run(CommandContext& context) {
  // --ansi is passed on to the open, which affects how the values are read.
  bool ansi = TakeFlag(&context.args, "--ansi");
  const std::optional<std::string> for_expr = TakeForOption(&context.args);
  const WalkOptions walk = TakeWalkOptions(&context.args);
  RejectUnknownOptions(context.args);
  if (context.args.size() != 1) return UsageError(context, kDumpCommand, "dump needs one table");
  engine::WorkArea& area = OpenForReading(context, context.args[0], ansi);
  RecordFilter filter(area, for_expr);
  auto& out = context.out;
  // Header row: the deleted mark first, then the field names.
  out << "_DELETED";
  for (const auto& f : area.fields()) out << "," << CsvField(f.name);
  out << "\n";
  // Each visited record that passes --for is written, and deleted ones are kept with a mark.
  WalkRecords(area, walk, [&] {
    if (!filter.Passes()) return;
    // The mark is "*" for a deleted record, and the column is left empty otherwise.
    out << (area.Deleted() ? "*" : "");
    // The fields are numbered from 1 up to FieldCount, and each value is quoted as a CSV field.
    for (int n = 1; n <= area.FieldCount(); ++n) out << "," << CsvField(ValueText(area, n));
    out << "\n";
  });
  return kExitOk;
}

}  // namespace

extern const Command kDumpCommand = {
    "dump", "[--ansi] [--for EXPR] [--order TAG] [--seek TEXT] [--while EXPR] TABLE",
    "all records (--for: those where EXPR is true) as CSV (UTF-8, header row, memo text, "
    "deleted records marked *); --order: in a tag's order, --seek: from FindNear of TEXT, "
    "--while: up to the first record where EXPR is false",
    Run};

}  // namespace velorin_db
