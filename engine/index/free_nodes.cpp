/*
 * Finds the node blocks of an index file that no tag uses and writes them as a free chain.
 * TreeNodes lists the blocks one tree reaches; UnusedNodes takes such lists and returns the
 * node-sized gaps between them; WriteFreeChain links the gaps lowest first. IndexFile::ReplaceTree
 * runs them in that order.
 */
#include "engine/index/free_nodes.h"

#include <algorithm>

namespace engine {

std::vector<std::uint32_t> TreeNodes(NodeStore& store, const NodeLayout& layout,
                                     std::uint32_t root) {
  std::vector<std::uint32_t> nodes;
  std::vector<bool> seen;
  std::vector<std::uint32_t> pending{root};
  while (!pending.empty()) {
    const std::uint32_t block = pending.back();
    pending.pop_back();
    // A pointer outside the node area of the file is skipped rather than followed.
    if (!store.IsNodeBlock(block)) continue;
    // The seen bitmap grows by doubling; a pointer that leads back to a visited node cannot loop
    // the walk.
    if (block >= seen.size()) seen.resize(std::max<std::size_t>(block + 1, seen.size() * 2));
    if (seen[block]) continue;
    seen[block] = true;
    nodes.push_back(block);
    NodeRef node;
    // An unreadable node stays listed as in use, but its children are not followed.
    try {
      node = store.Get(block);
    } catch (const IndexDamage&) {
      continue;
    }
    NodeView view(const_cast<NodeBytes&>(*node), layout);
    if (!view.ValidCount() || view.is_leaf()) continue;
    // count items plus the trailing pointer make count + 1 children.
    for (int i = 0; i <= view.count(); ++i) pending.push_back(view.pointer(i));
  }
  return nodes;
}

std::vector<std::uint32_t> UnusedNodes(
    std::uint32_t end_block, const std::vector<std::vector<std::uint32_t>>& in_use) {
  std::vector<bool> used(end_block, false);
  for (const auto& nodes : in_use) {
    for (std::uint32_t block : nodes) {
      for (std::uint32_t b = block; b < block + kIndexBlocksPerNode && b < end_block; ++b) {
        used[b] = true;
      }
    }
  }
  std::vector<std::uint32_t> unused;
  std::uint32_t b = kIndexFirstNodeBlock;
  // The scan moves one block at a time, so a free node can start on either parity of block between
  // used nodes; both of its blocks must be unused.
  while (b + kIndexBlocksPerNode <= end_block) {
    if (!used[b] && !used[b + 1]) {
      unused.push_back(b);
      b += kIndexBlocksPerNode;
    } else {
      ++b;
    }
  }
  return unused;
}

void WriteFreeChain(IndexIo& io, const std::vector<std::uint32_t>& blocks) {
  constexpr std::size_t kMaxRunBytes = 1 << 20;
  std::vector<std::uint8_t> run;
  NodeBytes node;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // The last node links to 0, which ends the chain.
    MakeFreeNode(node, i + 1 < blocks.size() ? blocks[i + 1] : 0);
    run.insert(run.end(), node.begin(), node.end());
    const bool next_adjacent = i + 1 < blocks.size() &&
                               blocks[i + 1] == blocks[i] + kIndexBlocksPerNode &&
                               run.size() < kMaxRunBytes;
    if (next_adjacent) continue;
    // The run holds the nodes that end at blocks[i], so its first block lies nodes - 1 places
    // back.
    const std::size_t nodes = run.size() / kIndexNodeSize;
    io.WriteAt(BlockOffset(blocks[i + 1 - nodes]), run);
    run.clear();
  }
}

}  // namespace engine
