// An open multiple-index file: its header, its tags (header values, node
// layout, key order, tree) and its nodes. It knows nothing of tables or
// expressions: the production index evaluates keys and calls it.
//
// Opening checks everything a later operation relies on (size, version,
// geometry, each tag's header, key type and length, item length, root), so
// that a damaged file is refused with error 222 (223 for another version,
// 266 for a key length outside 1 to 100) instead of failing later.

#ifndef VELORIN_ENGINE_INDEX_INDEX_FILE_H_
#define VELORIN_ENGINE_INDEX_INDEX_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/index/bulk_builder.h"
#include "engine/index/index_header.h"
#include "engine/index/index_io.h"
#include "engine/index/node_store.h"
#include "engine/index/tag_definition.h"
#include "engine/index/tag_tree.h"

namespace engine {

struct IndexTag {
  std::string name;  // upper case
  std::uint32_t header_block = 0;
  TagHeader header;
  TagHeader::Bytes raw{};  // as read, so a rewrite keeps what others put there
  NodeLayout layout;
  std::unique_ptr<TagTree> tree;

  const KeyOrder& order() const { return tree->order(); }
  // The definition in the two-line form.
  TagDefinition Definition() const;
};

class IndexFile {
 public:
  // Reads and checks the header and every tag header.
  static std::unique_ptr<IndexFile> Open(std::unique_ptr<IndexIo> io,
                                         std::string path);
  // Writes the header of an index without tags over whatever `io` holds.
  static std::unique_ptr<IndexFile> Create(std::unique_ptr<IndexIo> io,
                                           std::string path,
                                           std::string table_name,
                                           const IndexDate& today);

  const std::string& path() const { return path_; }
  IndexIo& io() { return *io_; }
  NodeStore& store() { return store_; }
  const IndexFileHeader& header() const { return header_; }

  int tag_count() const { return static_cast<int>(tags_.size()); }
  IndexTag& tag(int i) { return *tags_[static_cast<std::size_t>(i)]; }
  // The position of the tag with this (upper-case) name, or -1.
  int FindTag(std::string_view name) const;
  std::vector<TagDefinition> Definitions() const;

  // Writes a tag built by `builder` at the end of the file: its nodes, then
  // its header; a tag of the same name is dropped first (the last slot moves
  // into its place). The caller has checked the definition.
  void AddTag(const TagDefinition& definition, KeyType key_type,
              int key_length, BulkTreeBuilder& builder, bool for_matched);

  // Gives tag `t` the tree built by `builder`, written into nodes no tag
  // uses (then after the end of the file); only the tag header changes in
  // place, so a process that re-reads the tag headers finds the new tree.
  // Afterwards every node no tag reaches, the replaced tree's included,
  // goes on the free chain that later splits take nodes from, and free
  // nodes at the end of the file are cut off. A process killed at any
  // point leaves the old tree or the new one, and at worst nodes that
  // nothing uses until the next replacement finds them.
  void ReplaceTree(int t, BulkTreeBuilder& builder);

  // With `on`, every write of a tag header is followed by a flush.
  void set_flush_header_writes(bool on) { flush_header_writes_ = on; }
  // Lets changed nodes wait in the cache (see NodeStore) while nobody else
  // can open the file. Meanwhile header byte 27 marks the file as being
  // written, so that a process that ends before writing them leaves an
  // index that is rebuilt rather than trusted.
  void SetDeferWrites(bool on);
  // Writes what was deferred and clears the mark.
  void WriteDeferred();
  // Reads every tag header again (after another process changed the index)
  // and forgets the cached nodes.
  void Reload();
  // WriteDeferred, then forces the file to disk.
  void Flush();
  ~IndexFile();

 private:
  IndexFile(std::unique_ptr<IndexIo> io, std::string path);
  void LoadTags();
  void AttachTree(IndexTag& tag, std::uint32_t root);
  void WriteTagHeader(IndexTag& tag);
  // Header offsets 32 to 43: the blocks in use and the free chain.
  void WriteBlockCounts();
  void WriteFileHeader();

  std::unique_ptr<IndexIo> io_;
  std::string path_;
  NodeStore store_;
  IndexFileHeader header_;
  std::vector<std::unique_ptr<IndexTag>> tags_;
  bool flush_header_writes_ = false;
  bool counts_pending_ = false;  // header offsets 32 to 43, deferred
  bool marked_ = false;             // header byte 27 set
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_FILE_H_
