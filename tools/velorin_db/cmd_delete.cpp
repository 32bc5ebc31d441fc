// velorin-db delete TABLE RECNO: marks a record deleted under its record
// lock (its data and index keys stay, as every deletion keeps them).

#include "engine/component/tz_lock_guard.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/record_writer.h"

namespace velorin_db {

extern const Command kDeleteCommand;

namespace {

int Run(CommandContext& context) {
  const WriteOptions options = TakeWriteOptions(&context.args);
  if (context.args.size() != 2) {
    return UsageError(context, kDeleteCommand, "delete needs a table and a record number");
  }
  const std::uint32_t recno = ParseRecordNumber(context.args[1]);
  RecordWriter writer(context, context.args[0], options);
  writer.GoTo(recno);
  TTzDbf& table = writer.table();
  tz::LockGuard lock(table);
  if (!writer.Retry([&] { return lock.TakeRecord(); })) {
    context.err << "velorin-db: record " << recno
                << " is locked by another user; nothing deleted\n";
    return kExitFailure;
  }
  table.DeleteRec();
  lock.Release();
  return kExitOk;
}

}  // namespace

extern const Command kDeleteCommand = {
    "delete", "[--wait=SECONDS] TABLE RECNO",
    "mark a record deleted under its record lock", Run};

}  // namespace velorin_db
