// velorin-db count TABLE: the number of records.

#include "engine/engine.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/for_filter.h"
#include "tools/velorin_db/record_walk.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kCountCommand;

namespace {

int Run(CommandContext& context) {
  // With --live, deleted records are left out; without it, they count.
  bool live = TakeFlag(&context.args, "--live");
  const std::optional<std::string> for_expr = TakeForOption(&context.args);
  const WalkOptions walk = TakeWalkOptions(&context.args);
  RejectUnknownOptions(context.args);
  if (context.args.size() != 1) return UsageError(context, kCountCommand, "count needs one table");
  engine::WorkArea& area = OpenForReading(context, context.args[0], false);
  RecordFilter filter(area, for_expr);
  uint32_t count = area.RecCount();
  // With any walk option, the count starts at zero and takes only the records the walk visits that
  // pass the filters.
  if (walk.order || walk.seek || walk.while_expr) {
    count = 0;
    WalkRecords(area, walk, [&] {
      if ((live && area.Deleted()) || !filter.Passes()) return;
      ++count;
    });
  } else if (live || filter.active()) {
    // Without walk options, records are read only when something can exclude them. Otherwise the
    // header's RecCount is printed as it is, deleted records included.
    uint32_t left_out = 0;
    for (uint32_t r = 1; r <= count; ++r) {
      // The record is loaded so that Deleted and the filter see it.
      area.GetDbfRecord(r);
      if ((live && area.Deleted()) || !filter.Passes()) ++left_out;
    }
    count -= left_out;
  }
  context.out << count << "\n";
  return kExitOk;
}

}  // namespace

extern const Command kCountCommand = {
    "count", "[--live] [--for EXPR] [--order TAG] [--seek TEXT] [--while EXPR] TABLE",
    "number of records (--live: without the deleted ones; --for: those where EXPR is true; "
    "--order, --seek, --while: those a list from FindNear of TEXT would show)",
    Run};

}  // namespace velorin_db
