/*
 * Brings each tag of an open production index back to exactly the table's keys. TableKeys first
 * evaluates every tag's key for every record; the index is then reloaded from disk, each tag is
 * checked for structure and contents against those keys, and only tags with problems get a new
 * tree. The rebuild goes through ReplaceTree, into the existing file.
 */
#include "engine/index/index_repair.h"

#include <optional>
#include <string>
#include <vector>

#include "base/scope_guard.h"
#include "engine/errors/engine_error.h"
#include "engine/index/bulk_builder.h"
#include "engine/index/production_index.h"
#include "engine/index/tree_checker.h"
#include "engine/workarea/work_area.h"

namespace engine {
namespace {

using TagKeys = std::vector<std::optional<std::string>>;  // by record number

// Every record's key in every tag, in one pass over the table; the area's
// current record is put back afterwards.
std::vector<TagKeys> TableKeys(WorkArea& area, ProductionIndex& index,
                               std::uint32_t count) {
  // One slot per record number; slot 0 stays unused, so a table of 3 records gives 4 entries per
  // tag.
  std::vector<TagKeys> keys(static_cast<std::size_t>(index.tag_count()),
                            TagKeys(count + 1));
  ScopeGuard put_back(
      [&area, saved = area.SaveCurrent()]() mutable { area.RestoreCurrent(std::move(saved)); });
  for (std::uint32_t r = 1; r <= count; ++r) {
    area.GetDbfRecord(r);
    for (int t = 0; t < index.tag_count(); ++t) {
      // An empty result means the record has no key in that tag; the rebuild below leaves it out.
      keys[static_cast<std::size_t>(t)][r] = index.key(t).Evaluate();
    }
  }
  put_back.Release();
  return keys;
}

}  // namespace

int RepairProductionIndex(WorkArea& area) {
  ProductionIndex* index = ProductionIndex::Of(area);
  // Without an attached index there is nothing to repair, and 0 tags are reported.
  if (index == nullptr) return 0;
  const std::uint32_t count = area.RecCount();
  const std::vector<TagKeys> keys = TableKeys(area, *index, count);

  // Judge what is on disk: a process that died may have moved a root
  // without telling anybody.
  index->Reload();
  IndexFile& file = index->file();
  int rebuilt = 0;
  for (int t = 0; t < index->tag_count(); ++t) {
    IndexTag& tag = index->tag(t);
    const TagKeys& tag_keys = keys[static_cast<std::size_t>(t)];
    TreeChecker checker(file.store(), tag.layout, tag.order());
    checker.CheckStructure(tag.tree->root(), count);
    checker.CheckContents(count, tag.header.unique,
                          [&](std::uint32_t r) { return tag_keys[r]; });
    // A tag with no problems is left untouched.
    if (checker.problems().empty()) continue;
    BulkTreeBuilder builder(tag.layout, tag.order(), tag.header.unique);
    builder.Reserve(count);
    for (std::uint32_t r = 1; r <= count; ++r) {
      if (tag_keys[r]) {
        builder.Add(reinterpret_cast<const std::uint8_t*>(tag_keys[r]->data()), r);
      }
    }
    try {
      // The tree is replaced in the same file; damage met while writing becomes an InternalError
      // that names the tag.
      file.ReplaceTree(t, builder);
    } catch (const IndexDamage&) {
      ThrowEngineError(ErrorNumber::InternalError,
                       "Index file corrupted. " + tag.name + " [Repair]");
    }
    ++rebuilt;
  }
  return rebuilt;
}

}  // namespace engine
