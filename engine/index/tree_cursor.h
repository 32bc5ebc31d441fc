// A position in a tag's key order, for walking and seeking.
//
// Besides the checks of every descent, a walk checks that each step moves
// forward (backward) in key order, so that nodes shared by two parents in a
// damaged file cannot make a walk go round for ever.

#ifndef VELORIN_ENGINE_INDEX_TREE_CURSOR_H_
#define VELORIN_ENGINE_INDEX_TREE_CURSOR_H_

#include <cstdint>
#include <vector>

#include "engine/index/tag_tree.h"

namespace engine {

class TreeCursor {
 public:
  explicit TreeCursor(TagTree& tree) : tree_(&tree) {}

  // Each returns whether the cursor now stands on an item.
  bool First();
  bool Last();
  // The first item whose key is at or after `key` in the tag's order.
  bool SeekLowerBound(const std::uint8_t* key);
  // The item (key, recno); when absent, the cursor stands on the item that
  // follows where it would be (or is invalid) and *exact is false.
  bool SeekItem(const std::uint8_t* key, std::uint32_t recno, bool* exact);
  bool Next();
  bool Prior();

  bool valid() const { return valid_; }
  void Invalidate() { valid_ = false; path_.clear(); }
  std::uint32_t recno() const { return tree_->ItemPointer(path_.back()); }
  const std::uint8_t* key() const { return tree_->ItemKey(path_.back()); }
  // The generation of the tree when the cursor was positioned.
  std::uint64_t generation() const { return generation_; }

 private:
  bool Arrive(bool ok);
  void CheckStep(bool forward);

  TagTree* tree_;
  TreePath path_;
  bool valid_ = false;
  std::uint64_t generation_ = 0;
  std::vector<std::uint8_t> previous_;  // key before the last step
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_TREE_CURSOR_H_
