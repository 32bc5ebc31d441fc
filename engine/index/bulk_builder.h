// Builds a tag's tree in one pass: all keys are collected in memory, sorted,
// and written bottom-up as full nodes - many times faster than inserting key
// by key. A new file gets the nodes in consecutive blocks; a tree that
// replaces another may first fill free nodes of the file.

#ifndef VELORIN_ENGINE_INDEX_BULK_BUILDER_H_
#define VELORIN_ENGINE_INDEX_BULK_BUILDER_H_

#include <cstdint>
#include <vector>

#include "engine/index/index_io.h"
#include "engine/index/index_node.h"
#include "engine/index/key_codec.h"

namespace engine {

// Where the nodes of a build go: the free nodes given (in their order), then
// consecutive blocks from `end_block` on. Write moves `end_block` past what
// it appended and lists every block it used in `used`.
struct NodePlacement {
  std::vector<std::uint32_t> free_blocks;
  std::uint32_t end_block = 0;
  std::vector<std::uint32_t> used;
};

class BulkTreeBuilder {
 public:
  // A unique tag keeps only the first record (lowest number) of each key.
  BulkTreeBuilder(const NodeLayout& layout, const KeyOrder& order,
                  bool unique);

  void Reserve(std::size_t items);
  // Items may come in any order; equal keys end up by record number.
  void Add(const std::uint8_t* key, std::uint32_t recno);
  std::size_t size() const { return recnos_.size(); }

  // Sorts and writes the nodes from `first_block` on (two blocks each, leaves
  // first, the root last). Returns the root's block; *end_block gets the
  // first block after the nodes. An empty tag gets one empty leaf.
  std::uint32_t Write(IndexIo& io, std::uint32_t first_block,
                      std::uint32_t* end_block);
  // The same, into the blocks `placement` gives.
  std::uint32_t Write(IndexIo& io, NodePlacement& placement);

 private:
  const std::uint8_t* KeyAt(std::uint32_t i) const {
    return keys_.data() + static_cast<std::size_t>(i) * layout_.key_length;
  }

  NodeLayout layout_;
  KeyOrder order_;
  bool unique_;
  std::vector<std::uint8_t> keys_;
  std::vector<std::uint32_t> recnos_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_BULK_BUILDER_H_
