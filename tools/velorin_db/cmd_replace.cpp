// velorin-db replace TABLE RECNO name=value ...: changes fields of a record
// under its record lock, the changed index keys kept current.

#include "engine/component/tz_lock_guard.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/record_writer.h"

namespace velorin_db {

extern const Command kReplaceCommand;

namespace {

int Run(CommandContext& context) {
  const WriteOptions options = TakeWriteOptions(&context.args);
  if (context.args.size() < 3) {
    return UsageError(context, kReplaceCommand,
                      "replace needs a table, a record number and at least one name=value");
  }
  const std::uint32_t recno = ParseRecordNumber(context.args[1]);
  RecordWriter writer(context, context.args[0], options);
  const std::vector<FieldAssignment> assignments =
      writer.ParseAssignments({context.args.begin() + 2, context.args.end()});
  writer.GoTo(recno);
  TTzDbf& table = writer.table();
  tz::LockGuard lock(table);
  if (!writer.Retry([&] { return lock.TakeRecord(); })) {
    context.err << "velorin-db: record " << recno
                << " is locked by another user; nothing changed\n";
    return kExitFailure;
  }
  // The values go onto the record as it is on disk now, under the lock.
  writer.Put(assignments);
  table.ReplaceRec();
  lock.Release();
  return kExitOk;
}

}  // namespace

extern const Command kReplaceCommand = {
    "replace", "[--ansi] [--wait=SECONDS] TABLE RECNO NAME=VALUE...",
    "change fields of a record (values in UTF-8) under its record lock", Run};

}  // namespace velorin_db
