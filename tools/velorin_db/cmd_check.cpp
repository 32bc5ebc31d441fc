// velorin-db check [--wait=SECONDS] TABLE: checks every tag of the table's
// production index against the table, and the header's record count against
// the records in the file. Prints one line per problem; exit status 0 only
// when every record has exactly one item with its current key and record
// number, the items are in key order across each whole tree, every node
// holds no more keys than fit, every pointer lies inside the file and the
// index holds the tags the table promises.
//
// Other processes may write meanwhile. The check runs inside the sharing
// protocol's read bracket, where no writer is half-way through a record and
// its keys, and a fault is believed only when the next pass finds it again
// (for a user who cannot join the protocol, read-only files, only while the
// files stand still in between). When no consistent state can be had within --wait the answer is
// "busy" (exit 3), never a fault that is not there.


#include <optional>

#include "base/ascii.h"
#include "base/scope_guard.h"
#include "engine/dbf/table_path.h"
#include "engine/engine.h"
#include "engine/errors/engine_error.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "engine/index/production_index.h"
#include "engine/workarea/table_sharing.h"
#include "platform/charset.h"
#include "platform/clock.h"
#include "tools/velorin_db/address_schema.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/record_writer.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kCheckCommand;

namespace {

std::string OneLine(std::string text) {
  std::size_t at;
  while ((at = text.find("\r\n")) != std::string::npos) text.replace(at, 2, " ");
  return text;
}

// The tags the table promises and the index lacks: any tag at all when the
// table's header names a production index, and for an address-book table
// every tag of its schema.
void CheckPromisedTags(engine::WorkArea& area, engine::ProductionIndex& index,
                       std::vector<std::string>* problems) {
  if (index.tag_count() == 0 && area.header().production_index) {
    problems->push_back("The table's header names a production index, but the index holds no tags");
  }
  const data::TableSchema* schema = AddressBookSchemaOf(area);
  if (schema == nullptr) return;
  for (const engine::TagDefinition& tag : engine::ParseIndexList(data::IndexLines(*schema))) {
    if (index.file().FindTag(ascii::ToUpper(tag.name)) < 0) {
      problems->push_back("Tag " + ascii::ToUpper(tag.name) + " is missing (the address-book table " +
                          std::string(schema->fileName) + " has it)");
    }
  }
}

// What the files look like from outside; a check is only believed when
// this did not change while it ran.
struct FileState {
  std::uint32_t records = 0;
  std::uint32_t stored_count = 0;
  std::uint64_t index_size = 0;
  bool operator==(const FileState&) const = default;
};

FileState StateOf(engine::WorkArea& area, engine::ProductionIndex& index) {
  return {area.dbf().CountFromFileSize(), area.dbf().ReadStoredRecordCount(),
          index.file().io().Size()};
}

struct Pass {
  std::vector<std::string> problems;
  int tags = 0;
  std::uint32_t records = 0;
  bool consistent = false;  // read inside the read bracket
  FileState before, after;
};

// One check of the index and the header as they are now.
Pass CheckOnce(engine::WorkArea& area) {
  Pass pass;
  engine::ProductionIndex& index = *engine::ProductionIndex::Of(area);
  engine::TableSharing& sharing = area.sharing();
  pass.consistent = sharing.OpenReadBracket(area);
  ScopeGuard close_bracket([&] {
    if (pass.consistent) sharing.CloseReadBracketQuietly(area);
  });
  pass.before = StateOf(area, index);
  index.file().Reload();
  pass.tags = index.tag_count();
  CheckPromisedTags(area, index, &pass.problems);
  std::vector<std::string> tree = engine::CheckProductionIndex(area);
  pass.problems.insert(pass.problems.end(), tree.begin(), tree.end());
  pass.records = area.RecCount();
  // A header behind the file is damage only while nobody else has the table
  // open: an open table's unflushed appends may leave it behind for a while.
  const std::uint32_t stored = area.dbf().ReadStoredRecordCount();
  bool open_elsewhere = true;
  area.dbf().file().OpenElsewhere(&open_elsewhere);
  if (stored != pass.records && (!open_elsewhere || stored > pass.records)) {
    pass.problems.push_back("Header: the record count says " + std::to_string(stored) +
                            ", the file holds " + std::to_string(pass.records) + " records");
  }
  pass.after = StateOf(area, index);
  if (pass.consistent) {
    close_bracket.Dismiss();
    sharing.CloseReadBracket(area);
  }
  return pass;
}

int Report(CommandContext& context, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) {
    context.out << platform::Cp1252ToUtf8(problem) << "\n";
  }
  return kExitFailure;
}

int Run(CommandContext& context) {
  WriteOptions defaults;
  defaults.waitMs = 10000;
  const WriteOptions options = TakeWriteOptions(&context.args, defaults);
  if (context.args.size() != 1) return UsageError(context, kCheckCommand, "check needs one table");
  // --wait bounds the waits of the read bracket too.
  engine::SemaphoreTiming& timing = context.engine.settings().semaphore_timing;
  timing.lock_attempts =
      static_cast<int>(options.waitMs / std::max(1u, timing.lock_pause_ms)) + 1;
  engine::WorkArea& area = OpenForReading(context, context.args[0], options.ansi);
  try {
    engine::SetIndexTo(area, engine::IndexPathOf(area));
  } catch (const engine::EngineError& e) {
    // An index that does not open is a problem to report, not a crash.
    return Report(context, {OneLine(e.message())});
  }

  const std::uint64_t start = platform::TickCount();
  std::optional<Pass> last;
  for (;;) {
    Pass pass;
    try {
      pass = CheckOnce(area);
    } catch (const engine::EngineError& e) {
      if (!e.Is(engine::ErrorNumber::SemaphoreFile)) return Report(context, {OneLine(e.message())});
      pass.before.records = 1;  // the bracket could not be had: not believed
    }
    const bool settled = pass.before == pass.after && pass.before.records == pass.records;
    if (pass.problems.empty() && settled) {
      context.out << "ok: " << pass.tags << (pass.tags == 1 ? " tag, " : " tags, ")
                  << pass.records << " records\n";
      return kExitOk;
    }
    // Believed when found again by the next pass: in the read bracket, or
    // over files that stood still in between.
    if (settled && last && last->problems == pass.problems &&
        (pass.consistent || last->after == pass.before)) {
      return Report(context, pass.problems);
    }
    if (platform::TickCount() - start >= options.waitMs) {
      context.err << "velorin-db: busy: other processes kept " << context.args[0]
                  << " changing; it could not be checked within "
                  << (platform::TickCount() - start) / 1000.0 << " seconds (--wait)\n";
      return kExitBusy;
    }
    last = std::move(pass);
    platform::SleepMs(50);
  }
}

}  // namespace

extern const Command kCheckCommand = {
    "check", "[--wait=SECONDS] TABLE",
    "check the index tags and the header against the table (0 all holds, 1 damaged, 3 busy)",
    Run};

}  // namespace velorin_db
