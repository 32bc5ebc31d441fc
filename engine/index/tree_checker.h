// A full check of one tag against its table, for `velorin-db check` and the
// tests: the tree's shape (every node within its capacity, every pointer
// inside the file, no node reached twice, all leaves at one depth), its order
// (keys rising across the whole tree and within the bounds of the parents)
// and its contents (each record has exactly one item, with its current key
// and record number; none when its FOR condition is false; in a unique tag
// at most one item per key).
//
// The check reads a damaged file safely and reports, one line per problem,
// what it found instead of stopping at the first fault.

#ifndef VELORIN_ENGINE_INDEX_TREE_CHECKER_H_
#define VELORIN_ENGINE_INDEX_TREE_CHECKER_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/index/key_codec.h"
#include "engine/index/node_store.h"

namespace engine {

struct TreeItem {
  std::uint32_t recno;
  std::string key;
};

// The key a record should have in the tag, or nullopt when its FOR condition
// keeps it out.
using RecordKeyFunction =
    std::function<std::optional<std::string>(std::uint32_t recno)>;

class TreeChecker {
 public:
  TreeChecker(NodeStore& store, const NodeLayout& layout,
              const KeyOrder& order);

  // Walks the tree from `root`. Items are collected in tree order.
  void CheckStructure(std::uint32_t root, std::uint32_t record_count);
  // Compares the collected items with the keys of records 1..record_count.
  void CheckContents(std::uint32_t record_count, bool unique,
                     const RecordKeyFunction& key_of);

  const std::vector<std::string>& problems() const { return problems_; }
  const std::vector<TreeItem>& items() const { return items_; }

 private:
  void Visit(std::uint32_t block, int depth, const std::string* low,
             const std::string* high);
  void Problem(std::string text);
  std::string Show(const std::string& key) const;
  // Equal in the tag's order (packed decimals may differ in unused digits).
  bool SameKey(const std::string& a, const std::string& b) const;

  NodeStore& store_;
  NodeLayout layout_;
  KeyOrder order_;
  std::uint32_t record_count_ = 0;
  std::unordered_set<std::uint32_t> visited_;
  int leaf_depth_ = -1;
  std::vector<TreeItem> items_;
  std::vector<std::string> problems_;
  std::size_t suppressed_ = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_TREE_CHECKER_H_
