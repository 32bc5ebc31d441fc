/*
 * Checks a table's production index against the records. It first evaluates every tag's key for
 * every record, which moves the record pointer, then restores the position. Deferred changes are
 * written and the cache is dropped so the trees are read from disk; a TreeChecker per tag then
 * checks structure and contents, and each problem is prefixed with the tag name.
 */
#include "engine/index/index_check.h"

#include <optional>

#include "engine/errors/engine_error.h"
#include "engine/index/production_index.h"
#include "engine/index/tree_checker.h"
#include "engine/workarea/work_area.h"

namespace engine {

std::vector<std::string> CheckProductionIndex(WorkArea& area) {
  std::vector<std::string> problems;
  ProductionIndex* index = ProductionIndex::Of(area);
  if (index == nullptr) {
    problems.push_back("the table has no production index open");
    return problems;
  }
  const std::uint32_t count = area.RecCount();
  // At end of file there is no record to return to, so 0 stands for that position.
  const std::uint32_t saved = area.Eof() ? 0 : area.RecNo();

  // Every record's key in every tag, in one pass over the table.
  const int tags = index->tag_count();
  // Indexed by record number from 1, so each tag gets count + 1 slots.
  std::vector<std::vector<std::optional<std::string>>> keys(
      static_cast<std::size_t>(tags), std::vector<std::optional<std::string>>(count + 1));
  for (std::uint32_t r = 1; r <= count; ++r) {
    area.GetDbfRecord(r);
    for (int t = 0; t < tags; ++t) keys[static_cast<std::size_t>(t)][r] = index->key(t).Evaluate();
  }
  try {
    if (saved >= 1 && saved <= count) {
      area.Go(saved);
    } else if (count > 0) {
      // A table that was at end of file is put back there.
      area.GoEof();
    }
  } catch (const EngineError&) {
    // A damaged tree: the checks below say what is wrong with it.
  }

  index->file().WriteDeferred();
  index->file().store().Forget();  // check what is on disk
  for (int t = 0; t < tags; ++t) {
    IndexTag& tag = index->tag(t);
    TreeChecker checker(index->file().store(), tag.layout, tag.order());
    checker.CheckStructure(tag.tree->root(), count);
    checker.CheckContents(count, tag.header.unique, [&](std::uint32_t r) {
      return keys[static_cast<std::size_t>(t)][r];
    });
    for (const std::string& problem : checker.problems()) {
      problems.push_back("Tag " + tag.name + ": " + problem);
    }
  }
  return problems;
}

}  // namespace engine
