// velorin-db count TABLE: the number of records.

#include "engine/engine.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kCountCommand;

namespace {

int Run(CommandContext& context) {
  bool live = TakeFlag(&context.args, "--live");
  std::string option;
  if (HasUnknownOption(context.args, &option)) {
    return UsageError(context, kCountCommand, "unknown option " + option);
  }
  if (context.args.size() != 1) return UsageError(context, kCountCommand, "count needs one table");
  engine::WorkArea& area = OpenForReading(context, context.args[0], false);
  uint32_t count = area.RecCount();
  if (live) {
    uint32_t deleted = 0;
    for (uint32_t r = 1; r <= count; ++r) {
      area.GetDbfRecord(r);
      if (area.Deleted()) ++deleted;
    }
    count -= deleted;
  }
  context.out << count << "\n";
  return kExitOk;
}

}  // namespace

extern const Command kCountCommand = {"count", "[--live] TABLE",
                               "number of records (--live: without the deleted ones)", Run};

}  // namespace velorin_db
