// velorin-db check TABLE: checks every tag of the table's production index
// against the table. Prints one line per problem; exit status 0 only when
// every record has exactly one item with its current key and record number,
// the items are in key order across each whole tree, every node holds no
// more keys than fit and every pointer lies inside the file.

#include "engine/engine.h"
#include "engine/errors/engine_error.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "engine/index/production_index.h"
#include "platform/charset.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kCheckCommand;

namespace {

int Run(CommandContext& context) {
  std::string option;
  if (HasUnknownOption(context.args, &option)) {
    return UsageError(context, kCheckCommand, "unknown option " + option);
  }
  if (context.args.size() != 1) return UsageError(context, kCheckCommand, "check needs one table");
  engine::WorkArea& area = OpenForReading(context, context.args[0], false);
  std::vector<std::string> problems;
  int tags = 0;
  try {
    engine::SetIndexTo(area, engine::IndexPathOf(area));
    tags = engine::ProductionIndex::Of(area)->tag_count();
    problems = engine::CheckProductionIndex(area);
  } catch (const engine::EngineError& e) {
    // An index that does not open is a problem to report, not a crash.
    std::string text = e.message();
    std::size_t at;
    while ((at = text.find("\r\n")) != std::string::npos) text.replace(at, 2, " ");
    problems.push_back(text);
  }
  for (const std::string& problem : problems) {
    context.out << platform::Cp1252ToUtf8(problem) << "\n";
  }
  if (!problems.empty()) return kExitFailure;
  context.out << "ok: " << tags << (tags == 1 ? " tag, " : " tags, ") << area.RecCount()
              << " records\n";
  return kExitOk;
}

}  // namespace

extern const Command kCheckCommand = {
    "check", "TABLE",
    "check every index tag against the table (exit 0 only when all holds)", Run};

}  // namespace velorin_db
