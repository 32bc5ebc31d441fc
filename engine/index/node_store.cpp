#include "engine/index/node_store.h"

#include <algorithm>
#include <string>

namespace engine {

NodeStore::NodeStore(IndexIo& io, std::size_t cache_nodes)
    : io_(io), capacity_(cache_nodes == 0 ? 1 : cache_nodes) {
  where_.reserve(std::min<std::size_t>(capacity_, 4096));
}

std::uint64_t NodeStore::FileSize(bool refresh) {
  // The end this store knows may lie beyond the file's (deferred nodes);
  // the file may also have grown through another handle.
  if (refresh || !size_known_) {
    std::uint64_t size = io_.Size();
    file_size_ = size_known_ ? std::max(file_size_, size) : size;
    size_known_ = true;
  }
  return file_size_;
}

bool NodeStore::IsNodeBlock(std::uint32_t block) {
  if (block < kIndexFirstNodeBlock) return false;
  std::uint64_t end = BlockOffset(block) + kIndexNodeSize;
  // The file may have grown through another handle: look again before
  // calling a block outside.
  return end <= FileSize(false) || end <= FileSize(true);
}

std::uint32_t NodeStore::EndBlock() {
  // While writes are deferred nobody else can grow the file.
  std::uint64_t size = FileSize(!defer_);
  return static_cast<std::uint32_t>((size + kIndexBlockSize - 1) / kIndexBlockSize);
}

void NodeStore::Read(std::uint32_t block, NodeBytes& out) {
  auto it = where_.find(block);
  if (it != where_.end()) {
    slots_[it->second].referenced = true;
    out = nodes_[it->second];
    return;
  }
  if (!IsNodeBlock(block)) {
    throw IndexDamage("block " + std::to_string(block) + " lies outside the file");
  }
  std::size_t n = io_.ReadAt(BlockOffset(block), out);
  if (n != out.size()) {
    throw IndexDamage("block " + std::to_string(block) + " lies outside the file");
  }
  Remember(block, out, false);
}

void NodeStore::Write(std::uint32_t block, const NodeBytes& bytes) {
  if (!defer_) io_.WriteAt(BlockOffset(block), bytes);
  std::uint64_t end = BlockOffset(block) + kIndexNodeSize;
  if (FileSize(false) < end) file_size_ = end;
  Remember(block, bytes, defer_);
}

std::uint32_t NodeStore::Append(const NodeBytes& bytes) {
  std::uint32_t block = std::max(EndBlock(), kIndexFirstNodeBlock);
  Write(block, bytes);
  if (on_append) on_append(block + kIndexBlocksPerNode);
  return block;
}

void NodeStore::set_defer_writes(bool on) {
  if (!on) WriteDeferred();
  defer_ = on;
}

void NodeStore::WriteSlot(std::size_t slot) {
  io_.WriteAt(BlockOffset(slots_[slot].block), nodes_[slot]);
  slots_[slot].dirty = false;
  --deferred_;
}

void NodeStore::WriteDeferred() {
  if (deferred_ == 0) return;
  // In block order: the file grows front to back.
  std::vector<std::size_t> dirty;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].dirty) dirty.push_back(i);
  }
  std::sort(dirty.begin(), dirty.end(), [this](std::size_t a, std::size_t b) {
    return slots_[a].block < slots_[b].block;
  });
  for (std::size_t slot : dirty) WriteSlot(slot);
}

void NodeStore::Forget() {
  WriteDeferred();
  nodes_.clear();
  slots_.clear();
  where_.clear();
  hand_ = 0;
  size_known_ = false;
}

void NodeStore::Remember(std::uint32_t block, const NodeBytes& bytes, bool dirty) {
  auto it = where_.find(block);
  std::uint32_t slot;
  if (it != where_.end()) {
    slot = it->second;
  } else if (nodes_.size() < capacity_) {
    slot = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    slots_.push_back(Slot{block, false, false});
    where_[block] = slot;
  } else {
    // Sweep to a slot not used since the hand last passed it.
    while (slots_[hand_].referenced) {
      slots_[hand_].referenced = false;
      hand_ = (hand_ + 1) % slots_.size();
    }
    slot = static_cast<std::uint32_t>(hand_);
    hand_ = (hand_ + 1) % slots_.size();
    if (slots_[slot].dirty) WriteSlot(slot);
    where_.erase(slots_[slot].block);
    slots_[slot] = Slot{block, false, false};
    where_[block] = slot;
  }
  nodes_[slot] = bytes;
  slots_[slot].referenced = true;
  if (dirty && !slots_[slot].dirty) {
    slots_[slot].dirty = true;
    if (deferred_++ == 0 && on_first_deferred) on_first_deferred();
  }
}

}  // namespace engine
