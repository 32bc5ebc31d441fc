/*
 * Builds a tag's B-tree from keys gathered in memory. Add appends each key and record number to
 * flat arrays. Write sorts a permutation of item indices, drops later duplicates for a unique tag,
 * packs full leaves, then builds interior levels upward until one node, the root, is left.
 * NodeWriter gives each node a block, first from the placement's free blocks and then past its end
 * block, and buffers nodes with consecutive blocks into one write.
 */
#include "engine/index/bulk_builder.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

// Puts each node where the placement says and writes nodes that lie next
// to each other in large pieces.
class NodeWriter {
 public:
  NodeWriter(IndexIo& io, NodePlacement& placement) : io_(io), placement_(placement) {}

  // A run is flushed before a node whose block does not follow the previous one, or once the
  // buffer reaches 1 MiB, so each WriteAt covers contiguous blocks only.
  std::uint32_t Add(const NodeBytes& node) {
    std::uint32_t block;
    if (next_free_ < placement_.free_blocks.size()) {
      block = placement_.free_blocks[next_free_++];
    } else {
      block = placement_.end_block;
      placement_.end_block += kIndexBlocksPerNode;
    }
    if (!buffer_.empty() && (block != run_end_ || buffer_.size() >= kChunk)) Flush();
    if (buffer_.empty()) run_start_ = block;
    buffer_.insert(buffer_.end(), node.begin(), node.end());
    run_end_ = block + kIndexBlocksPerNode;
    // Every block handed out is listed, so the caller can tell which blocks the new tree occupies.
    placement_.used.push_back(block);
    return block;
  }
  void Flush() {
    if (buffer_.empty()) return;
    io_.WriteAt(BlockOffset(run_start_), buffer_);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 20;
  IndexIo& io_;
  NodePlacement& placement_;
  std::size_t next_free_ = 0;
  std::uint32_t run_start_ = 0;
  std::uint32_t run_end_ = 0;
  std::vector<std::uint8_t> buffer_;
};

struct Child {
  std::uint32_t block;
  std::uint32_t max_item;  // index of the subtree's highest key
};

}  // namespace

BulkTreeBuilder::BulkTreeBuilder(const NodeLayout& layout,
                                 const KeyOrder& order, bool unique)
    : layout_(layout), order_(order), unique_(unique) {}

void BulkTreeBuilder::Reserve(std::size_t items) {
  keys_.reserve(items * layout_.key_length);
  recnos_.reserve(items);
}

void BulkTreeBuilder::Add(const std::uint8_t* key, std::uint32_t recno) {
  keys_.insert(keys_.end(), key, key + layout_.key_length);
  recnos_.push_back(recno);
}

std::uint32_t BulkTreeBuilder::Write(IndexIo& io, std::uint32_t first_block,
                                     std::uint32_t* end_block) {
  NodePlacement placement;
  placement.end_block = first_block;
  std::uint32_t root = Write(io, placement);
  *end_block = placement.end_block;
  return root;
}

std::uint32_t BulkTreeBuilder::Write(IndexIo& io, NodePlacement& placement) {
  // Sorting indices moves no key bytes; ties fall back to the record number, so equal keys end up
  // in record order.
  std::vector<std::uint32_t> sorted(recnos_.size());
  std::iota(sorted.begin(), sorted.end(), 0u);
  std::sort(sorted.begin(), sorted.end(), [this](std::uint32_t a, std::uint32_t b) {
    int c = order_.Compare(KeyAt(a), KeyAt(b));
    return c != 0 ? c < 0 : recnos_[a] < recnos_[b];
  });
  // std::unique keeps the first of each run of equal keys, which after the sort is the one with
  // the lowest record number.
  if (unique_) {
    auto last = std::unique(sorted.begin(), sorted.end(),
                            [this](std::uint32_t a, std::uint32_t b) {
                              return order_.Compare(KeyAt(a), KeyAt(b)) == 0;
                            });
    sorted.erase(last, sorted.end());
  }

  NodeWriter writer(io, placement);
  const int fill = layout_.capacity;
  NodeBytes node{};
  NodeView view(node, layout_);

  // Leaves, full but for the last.
  std::vector<Child> level;
  std::size_t i = 0;
  // A do-while, so an empty tag still writes one empty leaf and the level holds a root.
  do {
    view.Reset(0);
    std::size_t end = std::min(sorted.size(), i + static_cast<std::size_t>(fill));
    for (; i < end; ++i) view.Append(recnos_[sorted[i]], KeyAt(sorted[i]));
    view.SetTrailing(0);
    // The item index of the leaf's last key becomes its separator key one level up.
    std::uint32_t max_item = view.count() > 0 ? sorted[i - 1] : 0;
    level.push_back(Child{writer.Add(node), max_item});
  } while (i < sorted.size());

  // Interior levels: each node takes up to fill + 1 children, spread evenly
  // so that no node is left with a single child. The key of an item is the
  // highest key of the child on its left.
  while (level.size() > 1) {
    // With a capacity of 10, 23 children need 3 nodes; base 7 and extra 2 give 8, 8 and 7 children
    // instead of 11, 11 and 1.
    const std::size_t per_node = static_cast<std::size_t>(fill) + 1;
    const std::size_t nodes = (level.size() + per_node - 1) / per_node;
    const std::size_t base = level.size() / nodes;
    const std::size_t extra = level.size() % nodes;
    std::vector<Child> upper;
    std::size_t c = 0;
    for (std::size_t k = 0; k < nodes; ++k) {
      std::size_t take = base + (k < extra ? 1 : 0);
      view.Reset(0);
      // All children but the last become items keyed by that child's highest key; the last child
      // goes into the trailing pointer, so a node with take children holds take - 1 items.
      for (std::size_t j = 0; j + 1 < take; ++j, ++c) {
        view.Append(level[c].block, KeyAt(level[c].max_item));
      }
      view.SetTrailing(level[c].block);
      std::uint32_t max_item = level[c].max_item;
      ++c;
      upper.push_back(Child{writer.Add(node), max_item});
    }
    level = std::move(upper);
  }
  // The last run is still in the buffer until this flush.
  writer.Flush();
  return level.front().block;
}

}  // namespace engine
