// velorin-db append TABLE name=value ...: a new record, written under the
// append lock of the shared table with every index tag kept current.

#include "engine/component/tz_lock_guard.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/record_writer.h"

namespace velorin_db {

extern const Command kAppendCommand;

namespace {

int Run(CommandContext& context) {
  const WriteOptions options = TakeWriteOptions(&context.args);
  if (context.args.size() < 2) {
    return UsageError(context, kAppendCommand, "append needs a table and at least one name=value");
  }
  RecordWriter writer(context, context.args[0], options);
  const std::vector<FieldAssignment> assignments =
      writer.ParseAssignments({context.args.begin() + 1, context.args.end()});
  TTzDbf& table = writer.table();
  tz::LockGuard lock(table);
  if (!writer.Retry([&] { return lock.TakeAppend(); })) {
    context.err << "velorin-db: the table is locked by another user; nothing appended\n";
    return kExitFailure;
  }
  table.ClearRecord();
  writer.Put(assignments);
  table.AppendRec();
  const int recno = table.RecNo();
  lock.Release();
  context.out << recno << "\n";
  return kExitOk;
}

}  // namespace

extern const Command kAppendCommand = {
    "append", "[--ansi] [--wait=SECONDS] TABLE NAME=VALUE...",
    "append a record (values in UTF-8) under the append lock", Run};

}  // namespace velorin_db
