// The free nodes of an index file: which nodes no tag uses, and the chain
// that the file header offers them in (header offset 36: the first free
// node's block, 0 for none; offset 40: how many nodes the chain holds).
//
// A tree is walked generously: every pointer of an interior node that leads
// to a node inside the file is followed, however damaged the tree is, so
// that a node any tag could still reach is never taken for free. Blocks the
// walk cannot place stay in use; at worst a node is left unused.

#ifndef VELORIN_ENGINE_INDEX_FREE_NODES_H_
#define VELORIN_ENGINE_INDEX_FREE_NODES_H_

#include <cstdint>
#include <vector>

#include "engine/index/index_io.h"
#include "engine/index/index_node.h"
#include "engine/index/node_store.h"

namespace engine {

// The blocks of the nodes the tree from `root` reaches, the root included.
std::vector<std::uint32_t> TreeNodes(NodeStore& store, const NodeLayout& layout,
                                     std::uint32_t root);

// The node blocks in [first node block, end_block), lowest first, that
// overlap none of the nodes in `in_use` (node blocks, two 512-byte blocks
// each).
std::vector<std::uint32_t> UnusedNodes(
    std::uint32_t end_block, const std::vector<std::vector<std::uint32_t>>& in_use);

// Writes `blocks` (lowest first) as one chain of free nodes, each leading to
// the next; nodes that lie next to each other go out in one write.
void WriteFreeChain(IndexIo& io, const std::vector<std::uint32_t>& blocks);

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_FREE_NODES_H_
