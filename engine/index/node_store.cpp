/*
 * Caches the nodes of one index file and places new ones. Get reads through a clock
 * (second-chance) cache. Write either writes the node at once or, while deferring, only marks its
 * slot dirty. Append puts a node on the head of the free chain when that node checks out as free,
 * else at the end of the file. nodes_ and slots_ are parallel arrays indexed by slot, and slot_of_
 * maps a block to its slot plus one. file_size_ can run past the file's real end while nodes are
 * deferred.
 */
#include "engine/index/node_store.h"

#include <algorithm>
#include <string>

namespace engine {

NodeStore::NodeStore(IndexIo& io, std::size_t cache_nodes)
    : io_(io), capacity_(cache_nodes == 0 ? 1 : cache_nodes) {}

std::uint32_t* NodeStore::SlotEntry(std::uint32_t block) {
  if (block >= slot_of_.size()) {
    // The table at least doubles, so growing it block by block costs little; for example, size 10
    // and block 12 gives max(13, 20) = 20. New entries are 0, meaning not cached.
    slot_of_.resize(std::max<std::size_t>(block + 1, slot_of_.size() * 2), 0);
  }
  return &slot_of_[block];
}

std::uint64_t NodeStore::FileSize(bool refresh) {
  // The end this store knows may lie beyond the file's (deferred nodes);
  // the file may also have grown through another handle.
  if (refresh || !size_known_) {
    std::uint64_t size = io_.Size();
    // The larger size is kept, so a refresh never loses the end of deferred nodes that the file
    // does not hold yet.
    file_size_ = size_known_ ? std::max(file_size_, size) : size;
    size_known_ = true;
  }
  return file_size_;
}

bool NodeStore::IsNodeBlock(std::uint32_t block) {
  if (block < kIndexFirstNodeBlock) return false;
  // The refreshing FileSize(true) runs only when the known size puts the node outside, so a hit
  // costs no I/O.
  std::uint64_t end = BlockOffset(block) + kIndexNodeSize;
  // The file may have grown through another handle: look again before
  // calling a block outside.
  return end <= FileSize(false) || end <= FileSize(true);
}

std::uint32_t NodeStore::EndBlock() {
  // While writes are deferred nobody else can grow the file.
  std::uint64_t size = FileSize(!defer_);
  // Rounds up, so a partial last block counts as a whole one and a node placed at EndBlock never
  // overlaps it.
  return static_cast<std::uint32_t>((size + kIndexBlockSize - 1) / kIndexBlockSize);
}

NodeRef NodeStore::Get(std::uint32_t block) {
  // A hit only sets the referenced flag and moves nothing.
  if (block < slot_of_.size() && slot_of_[block] != 0) {
    std::uint32_t slot = slot_of_[block] - 1;
    slots_[slot].referenced = true;
    return nodes_[slot];
  }
  if (!IsNodeBlock(block)) {
    throw IndexDamage("block " + std::to_string(block) + " lies outside the file");
  }
  auto node = std::make_shared<NodeBytes>();
  // A short read means the file ended inside the node, which is reported like a block outside.
  if (io_.ReadAt(BlockOffset(block), *node) != node->size()) {
    throw IndexDamage("block " + std::to_string(block) + " lies outside the file");
  }
  Remember(block, node, false);
  return node;
}

void NodeStore::Write(std::uint32_t block, NodeRef node) {
  // While deferring, the file is not touched here; the size still grows below, so EndBlock places
  // the next Append after this node.
  if (!defer_) io_.WriteAt(BlockOffset(block), *node);
  std::uint64_t end = BlockOffset(block) + kIndexNodeSize;
  if (FileSize(false) < end) file_size_ = end;
  // Remember may evict another dirty slot and write it to the file.
  Remember(block, std::move(node), defer_);
}

std::uint32_t NodeStore::Append(NodeRef node) {
  if (std::optional<std::uint32_t> free = TakeFree()) {
    Write(*free, std::move(node));
    return *free;
  }
  // The max keeps a new node out of the header blocks when the file is shorter than the header.
  std::uint32_t block = std::max(EndBlock(), kIndexFirstNodeBlock);
  Write(block, std::move(node));
  // Only growth at the end is reported, not reuse of a free node; the value is the block just past
  // the new node.
  if (on_append) on_append(block + kIndexBlocksPerNode);
  return block;
}

void NodeStore::SetFreeChain(std::uint32_t first, std::uint32_t count) {
  // A zero on either side empties the chain: SetFreeChain(7, 0) stores first 0 and count 0.
  free_first_ = count == 0 ? 0 : first;
  free_count_ = first == 0 ? 0 : count;
}

std::optional<std::uint32_t> NodeStore::TakeFree() {
  if (free_first_ == 0) return std::nullopt;
  const std::uint32_t block = free_first_;
  std::uint32_t next = 0;
  bool free = IsNodeBlock(block);
  if (free) {
    const NodeBytes& node = *Get(block);
    next = LoadU32(node.data() + kFreeNodeNextOffset);
    // The node is trusted as free only when its first word is 0, it does not point to itself, and
    // its successor is 0 or a node inside the file. Otherwise the whole chain is dropped, not just
    // this node.
    free = LoadU32(node.data()) == 0 && next != block && (next == 0 || IsNodeBlock(next));
  }
  if (!free) {
    SetFreeChain(0, 0);
    if (on_free_chain_changed) on_free_chain_changed();
    return std::nullopt;
  }
  SetFreeChain(next, free_count_ - 1);
  // The owner hears of the change before Append writes over the taken node.
  if (on_free_chain_changed) on_free_chain_changed();
  return block;
}

void NodeStore::set_defer_writes(bool on) {
  // Deferred nodes go out before the flag changes; turning deferring on writes nothing.
  if (!on) WriteDeferred();
  defer_ = on;
}

void NodeStore::WriteSlot(std::size_t slot) {
  io_.WriteAt(BlockOffset(slots_[slot].block), *nodes_[slot]);
  slots_[slot].dirty = false;
  --deferred_;
}

void NodeStore::WriteDeferred() {
  // Skips the scan of every slot when nothing is dirty.
  if (deferred_ == 0) return;
  // In block order: the file grows front to back.
  std::vector<std::size_t> dirty;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].dirty) dirty.push_back(i);
  }
  std::sort(dirty.begin(), dirty.end(), [this](std::size_t a, std::size_t b) {
    return slots_[a].block < slots_[b].block;
  });
  // One pass in file order: nodes that lie next to each other go out in one
  // write (the pages of a bulk load mostly do).
  constexpr std::size_t kMaxRunBytes = 1 << 20;
  std::vector<std::uint8_t> run;
  std::size_t first = 0;
  for (std::size_t i = 0; i < dirty.size(); ++i) {
    if (run.empty()) first = i;
    const NodeBytes& node = *nodes_[dirty[i]];
    run.insert(run.end(), node.begin(), node.end());
    // A run continues only while the next dirty block starts exactly where this node ends and the
    // run is under 1 MiB. For nodes at offsets X, X+size and X+3·size, the first two go out in one
    // write and the third alone.
    const bool next_adjacent =
        i + 1 < dirty.size() &&
        BlockOffset(slots_[dirty[i + 1]].block) ==
            BlockOffset(slots_[dirty[i]].block) + kIndexNodeSize &&
        run.size() < kMaxRunBytes;
    if (next_adjacent) continue;
    io_.WriteAt(BlockOffset(slots_[dirty[first]].block), run);
    for (std::size_t j = first; j <= i; ++j) slots_[dirty[j]].dirty = false;
    // deferred_ falls by the number of nodes just written, i - first + 1.
    deferred_ -= i + 1 - first;
    run.clear();
  }
}

void NodeStore::Forget() {
  // Writing first keeps deferred changes from being dropped with the cache. Resetting size_known_
  // makes the next FileSize read the file again; the free chain and the defer flag stay as they
  // are.
  WriteDeferred();
  nodes_.clear();
  slots_.clear();
  slot_of_.clear();
  hand_ = 0;
  size_known_ = false;
}

void NodeStore::Remember(std::uint32_t block, NodeRef node, bool dirty) {
  std::uint32_t slot;
  // Three cases: the block is already cached (its slot is reused), there is room (a new slot), or
  // the cache is full (the clock picks a victim).
  if (std::uint32_t* entry = SlotEntry(block); *entry != 0) {
    slot = *entry - 1;
  } else if (nodes_.size() < capacity_) {
    slot = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    slots_.push_back(Slot{block, false, false});
    *entry = slot + 1;
  } else {
    // Sweep to a slot not used since the hand last passed it.
    while (slots_[hand_].referenced) {
      slots_[hand_].referenced = false;
      hand_ = (hand_ + 1) % slots_.size();
    }
    slot = static_cast<std::uint32_t>(hand_);
    hand_ = (hand_ + 1) % slots_.size();
    // A dirty victim is written before its slot is reused; this is where a deferred node reaches
    // the file when it leaves the cache.
    if (slots_[slot].dirty) WriteSlot(slot);
    slot_of_[slots_[slot].block] = 0;
    slots_[slot] = Slot{block, false, false};
    *SlotEntry(block) = slot + 1;
  }
  nodes_[slot] = std::move(node);
  slots_[slot].referenced = true;
  // Writing an already dirty block again does not count it twice.
  if (dirty && !slots_[slot].dirty) {
    slots_[slot].dirty = true;
    // The owner is told only on the step from zero to one deferred node.
    if (deferred_++ == 0 && on_first_deferred) on_first_deferred();
  }
}

}  // namespace engine
