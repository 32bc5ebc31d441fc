// velorin-db reindex [--schema addressbook] TABLE [INDEXLIST]: rebuilds the
// table's production index, from the tags in the index file, from the tag
// definitions in the file INDEXLIST (the two-line form of `tags`, UTF-8), or
// for an address-book table from the tags its schema gives it (also when
// the index is missing or lost its tags). Needs the table to itself.

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/dbf/table_path.h"
#include "engine/engine.h"
#include "engine/index/index_open.h"
#include "engine/index/production_index.h"
#include "platform/charset.h"
#include "tools/velorin_db/address_schema.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kReindexCommand;

namespace {

// The lines of an IndexList file; a last line end adds no empty line.
std::vector<std::string> ReadIndexList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw data::DataError("cannot read " + path);
  std::vector<std::string> lines;
  std::stringstream text;
  text << in.rdbuf();
  std::string line;
  std::istringstream stream(text.str());
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    platform::Utf8ToCp1252Result converted = platform::Utf8ToCp1252(line);
    if (!converted.ok()) {
      throw data::DataError(path + ": a line holds characters the tables cannot store");
    }
    lines.push_back(converted.text);
  }
  return lines;
}

// Takes "--schema addressbook" out of the arguments; true when it was there.
// Throws UsageFailure for another schema.
bool TakeSchema(std::vector<std::string>* args) {
  auto it = std::find(args->begin(), args->end(), "--schema");
  if (it == args->end()) return false;
  if (it + 1 == args->end() || *(it + 1) != "addressbook") {
    throw UsageFailure("--schema knows one schema: addressbook");
  }
  args->erase(it, it + 2);
  return true;
}

int Run(CommandContext& context) {
  const bool schema = TakeSchema(&context.args);
  RejectUnknownOptions(context.args);
  if (context.args.empty() || context.args.size() > (schema ? 1u : 2u)) {
    return UsageError(context, kReindexCommand,
                      schema ? "reindex --schema needs a table and no tag list"
                             : "reindex needs a table and at most one tag list");
  }
  std::vector<engine::TagDefinition> tags;
  if (context.args.size() == 2) {
    const std::vector<std::string> lines = ReadIndexList(context.args[1]);
    std::vector<std::string> invalid;
    tags = engine::ParseIndexList(lines, &invalid);
    for (const std::string& line : invalid) {
      context.err << "velorin-db: not a tag definition (no comma): " << platform::Cp1252ToUtf8(line)
                  << "\n";
      return kExitFailure;
    }
    if (tags.empty()) {
      context.err << "velorin-db: " << context.args[1] << " holds no tag definitions\n";
      return kExitFailure;
    }
  }
  context.engine.Select(1);
  engine::OpenOptions options;
  options.exclusive = true;
  context.engine.OpenTable(context.args[0], options);
  engine::WorkArea& area = context.engine.CurrentArea();
  if (schema) {
    const data::TableSchema* table = AddressBookSchemaOf(area);
    if (table == nullptr) {
      area.Close();
      context.err << "velorin-db: " << context.args[0]
                  << " is not an address-book table (vrTable1.dbf to vrTable4.dbf)\n";
      return kExitFailure;
    }
    tags = engine::ParseIndexList(data::IndexLines(*table));
  } else if (context.args.size() == 1) {
    engine::SetIndexTo(area, engine::IndexPathOf(area));
    tags = engine::ProductionIndex::Of(area)->file().Definitions();
  }
  engine::MakeIndex(area, engine::IndexPathOf(area), tags);
  area.SetProductionIndexFlag(!tags.empty());
  const std::uint32_t records = area.RecCount();
  area.Close();
  context.out << "reindexed: " << tags.size() << (tags.size() == 1 ? " tag, " : " tags, ")
              << records << " records\n";
  return kExitOk;
}

}  // namespace

extern const Command kReindexCommand = {
    "reindex", "[--schema addressbook] TABLE [INDEXLIST]",
    "rebuild the index from its own tags, a file of tag definitions or the schema", Run};

}  // namespace velorin_db
