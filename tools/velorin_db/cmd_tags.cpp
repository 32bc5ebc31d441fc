// velorin-db tags TABLE: the tag definitions of the table's production index
// in the two-line form (tag line, FOR line), as IndexList holds them.

#include "engine/engine.h"
#include "engine/index/index_open.h"
#include "engine/index/production_index.h"
#include "platform/charset.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kTagsCommand;

namespace {

int Run(CommandContext& context) {
  RejectUnknownOptions(context.args);
  if (context.args.size() != 1) return UsageError(context, kTagsCommand, "tags needs one table");
  engine::WorkArea& area = OpenForReading(context, context.args[0], false);
  engine::SetIndexTo(area, engine::IndexPathOf(area));
  engine::ProductionIndex* index = engine::ProductionIndex::Of(area);
  for (const std::string& line : engine::FormatIndexList(index->file().Definitions())) {
    context.out << platform::Cp1252ToUtf8(line) << "\n";
  }
  return kExitOk;
}

}  // namespace

extern const Command kTagsCommand = {
    "tags", "TABLE", "the index tags, two lines each: NAME,descending,unique,KEY and FOR", Run};

}  // namespace velorin_db
