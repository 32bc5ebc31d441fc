// One 1024-byte node of a tag's B-tree, and the item layout of a tag.
//
// A node starts with its key count (4 bytes) and 4 reserved bytes; the items
// follow, each a 4-byte pointer and the key, padded to the item length. The
// 4 bytes after the last item are the child for keys above the last key in an
// interior node and 0 in a leaf. Leaf pointers are record numbers, interior
// pointers block numbers. The key of an interior item bounds the child on
// its left from above (it is that child's highest key when written).

#ifndef VELORIN_ENGINE_INDEX_INDEX_NODE_H_
#define VELORIN_ENGINE_INDEX_INDEX_NODE_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/index/index_format.h"

namespace engine {

struct NodeLayout {
  int key_length = 0;
  int item_length = 0;  // 4 + key length rounded up to a multiple of 4
  int capacity = 0;     // items per node: 1012 div item length

  static NodeLayout ForKeyLength(int key_length);
};

using NodeBytes = std::array<std::uint8_t, kIndexNodeSize>;
// A node as the cache and the paths through a tree share it.
using NodeRef = std::shared_ptr<const NodeBytes>;

// Read and edit access to a node's bytes. Callers check the count against
// the capacity (ValidCount) before they touch items of a node read from disk.
class NodeView {
 public:
  NodeView(NodeBytes& bytes, const NodeLayout& layout)
      : bytes_(bytes.data()), layout_(&layout) {}

  int count() const { return static_cast<int>(LoadU32(bytes_)); }
  bool ValidCount() const {
    return LoadU32(bytes_) <= static_cast<std::uint32_t>(layout_->capacity);
  }
  // Leaves carry 0 after their last item.
  bool is_leaf() const { return pointer(count()) == 0; }

  // Pointer of item i; i == count() is the trailing child pointer.
  std::uint32_t pointer(int i) const { return LoadU32(item(i)); }
  const std::uint8_t* key(int i) const { return item(i) + 4; }

  void set_pointer(int i, std::uint32_t p) { StoreU32(item(i), p); }

  // Empties the node: a leaf, or with `trailing` != 0 an interior node that
  // has one child.
  void Reset(std::uint32_t trailing);
  // Inserts at position `pos` (0..count), moving later items and the trailing
  // pointer up. The node must have room (count < capacity).
  void Insert(int pos, std::uint32_t pointer, const std::uint8_t* key);
  // Removes item `pos`, moving later items and the trailing pointer down.
  void Remove(int pos);
  // Appends at the end of a node being filled; the trailing pointer is
  // written separately (SetTrailing).
  void Append(std::uint32_t pointer, const std::uint8_t* key);
  void SetTrailing(std::uint32_t p) { set_pointer(count(), p); }

 private:
  std::uint8_t* item(int i) const {
    return bytes_ + kNodeItemsOffset +
           static_cast<std::size_t>(i) * layout_->item_length;
  }
  void set_count(int n) { StoreU32(bytes_, static_cast<std::uint32_t>(n)); }

  std::uint8_t* bytes_;
  const NodeLayout* layout_;
};

// A node on the file's chain of free nodes holds no keys (count 0) and, in
// the 4 bytes after the count, the block of the next free node (0 ends the
// chain); the rest is zero. To a reader that meets one it is an empty node.
inline constexpr int kFreeNodeNextOffset = 4;

inline void MakeFreeNode(NodeBytes& node, std::uint32_t next) {
  node.fill(0);
  StoreU32(node.data() + kFreeNodeNextOffset, next);
}

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_NODE_H_
