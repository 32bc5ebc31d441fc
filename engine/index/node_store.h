// The nodes of one index file: reading through a cache, writing, and
// placing new nodes: on the first node of the file's free chain when there
// is one, else at the end of the file.
//
// Nodes are written to the file as soon as they change, so other processes
// see them; the cache only saves reads. When another process may have
// changed the file, Forget() drops what is cached.
//
// Deferred writing: while nobody else can open the file (the table is open
// exclusively) and no flush was asked for, changed nodes may stay in the
// cache and reach the file when they leave it, at WriteDeferred() or at
// Forget(). `on_first_deferred` tells the owner when the file begins to lag
// behind, so that it can mark the file as being written.

#ifndef VELORIN_ENGINE_INDEX_NODE_STORE_H_
#define VELORIN_ENGINE_INDEX_NODE_STORE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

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
  // The cache holds at most `cache_nodes` nodes; it only grows with what is
  // read, so a small index never takes more memory than its file.
  explicit NodeStore(IndexIo& io, std::size_t cache_nodes = kDefaultCacheNodes);
  static constexpr std::size_t kDefaultCacheNodes = 65536;

  // Node `block`, shared with the cache. A node is changed in place only by
  // a holder that shares it with nobody but the cache (see HoldsOnly);
  // otherwise a changed node is a new object. A block that is not a node
  // inside the file raises IndexDamage.
  NodeRef Get(std::uint32_t block);
  // True when `node` is what the cache holds for `block` and nobody else
  // but the caller holds it, while writes are deferred: then the caller may
  // change it in place before it writes it back (Write cannot fail then).
  bool HoldsOnly(std::uint32_t block, const NodeRef& node) const {
    return defer_ && node.use_count() == 2 && block < slot_of_.size() &&
           slot_of_[block] != 0 && nodes_[slot_of_[block] - 1] == node;
  }
  // The same, copied into `out`.
  void Read(std::uint32_t block, NodeBytes& out) { out = *Get(block); }
  void Write(std::uint32_t block, NodeRef node);
  void Write(std::uint32_t block, const NodeBytes& bytes) {
    Write(block, std::make_shared<const NodeBytes>(bytes));
  }
  // Writes a new node on the first free node, or at the end of the file,
  // and returns its block.
  std::uint32_t Append(NodeRef node);
  std::uint32_t Append(const NodeBytes& bytes) {
    return Append(std::make_shared<const NodeBytes>(bytes));
  }

  // True when a whole node at `block` lies inside the file, after the header.
  bool IsNodeBlock(std::uint32_t block);
  // The first block after the end of the file (deferred nodes included).
  std::uint32_t EndBlock();

  // Writes the deferred nodes, then drops every cached node.
  void Forget();
  IndexIo& io() { return io_; }

  // Deferred writing on or off; switching it off writes what was deferred.
  void set_defer_writes(bool on);
  bool defer_writes() const { return defer_; }
  bool has_deferred() const { return deferred_ > 0; }
  void WriteDeferred();

  // The chain of free nodes as the file header states it (first block, 0
  // for none, and length). Append takes its first node; a chain that does
  // not lead to free nodes is dropped (its nodes stay unused).
  void SetFreeChain(std::uint32_t first, std::uint32_t count);
  std::uint32_t free_first() const { return free_first_; }
  std::uint32_t free_count() const { return free_count_; }

  // Told the new end of the file after an Append that grew it.
  std::function<void(std::uint32_t end_block)> on_append;
  // Told when Append has taken a node off the free chain, before the node
  // is written, so that the header never offers a node in use.
  std::function<void()> on_free_chain_changed;
  // Told when the first node is deferred after the file was up to date.
  std::function<void()> on_first_deferred;

 private:
  // Cached nodes with the second-chance (clock) policy: a hit only sets a
  // flag, so reading stays cheap however many nodes are cached.
  struct Slot {
    std::uint32_t block = 0;
    bool referenced = false;
    bool dirty = false;  // changed, not yet written (deferred writing)
  };
  std::optional<std::uint32_t> TakeFree();
  void Remember(std::uint32_t block, NodeRef node, bool dirty);
  void WriteSlot(std::size_t slot);
  std::uint64_t FileSize(bool refresh);

  IndexIo& io_;
  std::size_t capacity_;
  std::vector<NodeRef> nodes_;
  std::vector<Slot> slots_;
  // Slot of each cached block, plus one (0: not cached); blocks are small
  // numbers that never pass the end of the file, so a plain table serves.
  std::vector<std::uint32_t> slot_of_;
  std::uint32_t* SlotEntry(std::uint32_t block);
  std::size_t hand_ = 0;
  std::uint64_t file_size_ = 0;  // on disk, or with deferred nodes beyond it
  bool size_known_ = false;
  bool defer_ = false;
  std::size_t deferred_ = 0;
  std::uint32_t free_first_ = 0;
  std::uint32_t free_count_ = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_NODE_STORE_H_
