// The nodes of one index file: reading with a small cache, writing through,
// and appending new nodes at the end of the file.
//
// Nodes are written to the file as soon as they change, so other processes
// see them; the cache only saves reads. When another process may have
// changed the file, Forget() drops what is cached.

#ifndef VELORIN_ENGINE_INDEX_NODE_STORE_H_
#define VELORIN_ENGINE_INDEX_NODE_STORE_H_

#include <cstdint>
#include <functional>
#include <list>
#include <stdexcept>
#include <unordered_map>

#include "engine/index/index_io.h"
#include "engine/index/index_node.h"

namespace engine {

// Raised by the index layers when the file does not hold a sound tree (a
// pointer outside the file, a count beyond the capacity, a cycle, keys out of
// order). Public operations turn it into an engine error naming the tag.
class IndexDamage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NodeStore {
 public:
  explicit NodeStore(IndexIo& io, std::size_t cache_nodes = 256);

  // Copies node `block` into `out`. A block that is not a node inside the
  // file raises IndexDamage.
  void Read(std::uint32_t block, NodeBytes& out);
  void Write(std::uint32_t block, const NodeBytes& bytes);
  // Writes a new node at the end of the file and returns its block.
  std::uint32_t Append(const NodeBytes& bytes);

  // True when a whole node at `block` lies inside the file, after the header.
  bool IsNodeBlock(std::uint32_t block);
  // The first block after the end of the file.
  std::uint32_t EndBlock();

  void Forget();
  IndexIo& io() { return io_; }

  // Told the new end of the file after each Append.
  std::function<void(std::uint32_t end_block)> on_append;

 private:
  struct Entry {
    std::uint32_t block;
    NodeBytes bytes;
  };
  void Remember(std::uint32_t block, const NodeBytes& bytes);
  std::uint64_t FileSize(bool refresh);

  IndexIo& io_;
  std::size_t capacity_;
  std::list<Entry> lru_;  // most recently used first
  std::unordered_map<std::uint32_t, std::list<Entry>::iterator> map_;
  std::uint64_t file_size_ = 0;
  bool size_known_ = false;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_NODE_STORE_H_
