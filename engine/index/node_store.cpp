#include "engine/index/node_store.h"

#include <string>

namespace engine {

NodeStore::NodeStore(IndexIo& io, std::size_t cache_nodes)
    : io_(io), capacity_(cache_nodes == 0 ? 1 : cache_nodes) {}

std::uint64_t NodeStore::FileSize(bool refresh) {
  if (refresh || !size_known_) {
    file_size_ = io_.Size();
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
  std::uint64_t size = FileSize(true);
  return static_cast<std::uint32_t>((size + kIndexBlockSize - 1) /
                                    kIndexBlockSize);
}

void NodeStore::Read(std::uint32_t block, NodeBytes& out) {
  auto it = map_.find(block);
  if (it != map_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    out = it->second->bytes;
    return;
  }
  if (!IsNodeBlock(block)) {
    throw IndexDamage("block " + std::to_string(block) +
                      " lies outside the file");
  }
  std::size_t n = io_.ReadAt(BlockOffset(block), out);
  if (n != out.size()) {
    throw IndexDamage("block " + std::to_string(block) +
                      " lies outside the file");
  }
  Remember(block, out);
}

void NodeStore::Write(std::uint32_t block, const NodeBytes& bytes) {
  io_.WriteAt(BlockOffset(block), bytes);
  std::uint64_t end = BlockOffset(block) + kIndexNodeSize;
  if (size_known_ && end > file_size_) file_size_ = end;
  Remember(block, bytes);
}

std::uint32_t NodeStore::Append(const NodeBytes& bytes) {
  std::uint32_t block = EndBlock();
  if (block < kIndexFirstNodeBlock) block = kIndexFirstNodeBlock;
  Write(block, bytes);
  if (on_append) on_append(block + kIndexBlocksPerNode);
  return block;
}

void NodeStore::Forget() {
  lru_.clear();
  map_.clear();
  size_known_ = false;
}

void NodeStore::Remember(std::uint32_t block, const NodeBytes& bytes) {
  auto it = map_.find(block);
  if (it != map_.end()) {
    it->second->bytes = bytes;
    lru_.splice(lru_.begin(), lru_, it->second);
    return;
  }
  if (lru_.size() >= capacity_) {
    map_.erase(lru_.back().block);
    lru_.pop_back();
  }
  lru_.push_front(Entry{block, bytes});
  map_[block] = lru_.begin();
}

}  // namespace engine
