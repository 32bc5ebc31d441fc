// The B-tree of one tag: seeking, walking, inserting and removing items.
//
// Items are ordered by key in the tag's order and, among equal keys, by
// record number (the bulk build writes them so and Insert keeps it); items
// of files written by others are found whatever order their equal keys have.
// Every changed node is written at once; a split appends the new node at the
// end of the file and a split root gets a new root, reported through
// `on_root_changed` so that the owner rewrites the tag header.
//
// Each descent checks what it reads: a node count beyond the capacity, a
// pointer outside the file, a pointer back to a node on the path or a tree
// deeper than any real one raises IndexDamage, so a damaged file can neither
// crash the engine nor send it round in circles.

#ifndef VELORIN_ENGINE_INDEX_TAG_TREE_H_
#define VELORIN_ENGINE_INDEX_TAG_TREE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/index/index_node.h"
#include "engine/index/key_codec.h"
#include "engine/index/node_store.h"

namespace engine {

struct TreeLevel {
  std::uint32_t block = 0;
  int index = 0;  // item (leaf) or child (interior, 0..count) on the path
  NodeRef node;
};
using TreePath = std::vector<TreeLevel>;

class TagTree {
 public:
  // `fill_limit` is the most items a node gets when this engine writes it
  // (at most layout.capacity, which is what a valid node may hold).
  TagTree(NodeStore& store, const NodeLayout& layout, const KeyOrder& order,
          std::uint32_t root, int fill_limit);

  const NodeLayout& layout() const { return layout_; }
  const KeyOrder& order() const { return order_; }
  NodeStore& store() { return store_; }
  std::uint32_t root() const { return root_; }
  // After the tag header was read again (another process changed the tree).
  void set_root(std::uint32_t root) {
    root_ = root;
    ++generation_;
  }
  // Changes with every insertion and removal, so cursors know to re-seek.
  std::uint64_t generation() const { return generation_; }

  std::function<void(std::uint32_t)> on_root_changed;

  void Insert(const std::uint8_t* key, std::uint32_t recno);
  // Removes the item (key, recno); false when there is none.
  bool Remove(const std::uint8_t* key, std::uint32_t recno);

  // --- Positioning, for cursors. A raw position may sit after the last item
  // of a leaf (or before the first); SettleForward moves it onto the next
  // item, SettleBackward onto the previous one. Both return false when there
  // is none.
  void DescendToBound(TreePath& path, const std::uint8_t* key, bool upper);
  void DescendToEdge(TreePath& path, bool first);
  bool SettleForward(TreePath& path);
  bool SettleBackward(TreePath& path);
  bool StepForward(TreePath& path);
  bool StepBackward(TreePath& path);
  // Positions on the item (key, recno). False when absent: the path is then
  // on the first item that would follow it, or invalid past the end
  // (`past_end` set).
  bool FindItem(TreePath& path, const std::uint8_t* key, std::uint32_t recno,
                bool* past_end);

  std::uint32_t ItemPointer(const TreeLevel& leaf) const;
  const std::uint8_t* ItemKey(const TreeLevel& leaf) const;

 private:
  void Load(TreePath& path, std::uint32_t block);
  int LowerIndex(const NodeBytes& node, const std::uint8_t* key,
                 bool upper) const;
  void InsertAt(TreePath& path, std::size_t level, const std::uint8_t* key,
                std::uint32_t pointer);
  void RemoveChild(TreePath& path, std::size_t level);
  void ChangeRoot(std::uint32_t root);
  // The level's node, ready to be changed.
  NodeBytes& Mutable(TreeLevel& level);

  NodeStore& store_;
  NodeLayout layout_;
  KeyOrder order_;
  std::uint32_t root_;
  int fill_limit_;
  std::uint64_t generation_ = 0;
  TreePath scratch_;  // the path of Insert and Remove, kept for its memory
  TreePath probe_;    // Insert's look at the item before, likewise
  std::vector<std::uint8_t> split_items_;  // a split's items, likewise
  NodeBytes split_left_;                   // and its left half
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_TAG_TREE_H_
