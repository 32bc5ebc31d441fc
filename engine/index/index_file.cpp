/*
 * Manages an index file: its header, its tags and their trees, above a node store that caches
 * nodes. Open checks and decodes the file header and each tag header and builds a TagTree for each
 * tag; Create writes a header with no tags. The store reports appended blocks, free-chain changes
 * and its first deferred write through callbacks set in the constructor. While writes are
 * deferred, block counts are only marked pending and header byte 27 is set; WriteDeferred writes
 * everything and clears it. AddTag and ReplaceTree write a bulk-built tree straight through the
 * io, then have the store forget its cache.
 */
#include "engine/index/index_file.h"

#include <algorithm>

#include "base/ascii.h"
#include "engine/errors/engine_error.h"
#include "engine/index/free_nodes.h"

namespace engine {
namespace {

// Header byte 27 (reserved, zero in files at rest) is 1 while the file lags
// behind this engine's cache.
constexpr std::size_t kBeingWrittenOffset = 27;
constexpr std::uint8_t kBeingWritten = 1;
// Header offsets 32 to 43: blocks in use, first free node, free nodes.
constexpr std::size_t kBlockCountsOffset = 32;
constexpr std::size_t kBlockCountsSize = 12;

[[noreturn]] void Corrupted(const std::string& path) {
  ThrowEngineError(ErrorNumber::CorruptedIndex,
                   "Invalid dBASE key expression or corrupted index file " + path);
}

}  // namespace

// The FOR condition is empty whenever has_for is clear, whatever text the header holds.
TagDefinition IndexTag::Definition() const {
  TagDefinition d;
  d.name = name;
  d.descending = header.descending;
  d.unique = header.unique;
  d.key_expression = header.key_expression;
  d.for_condition = header.has_for ? header.for_condition : std::string();
  return d;
}

IndexFile::IndexFile(std::unique_ptr<IndexIo> io, std::string path)
    : io_(std::move(io)), path_(std::move(path)), store_(*io_) {
  // The end only ever grows here; while writes are deferred it is marked pending for WriteDeferred
  // rather than written.
  store_.on_append = [this](std::uint32_t end_block) {
    // Blocks in use, so any writer of the format appends after them.
    header_.end_block = std::max(header_.end_block, end_block);
    if (store_.defer_writes()) {
      counts_pending_ = true;
    } else {
      WriteBlockCounts();
    }
  };
  store_.on_free_chain_changed = [this] {
    header_.first_free = store_.free_first();
    header_.free_count = store_.free_count();
    if (store_.defer_writes()) {
      counts_pending_ = true;
    } else {
      WriteBlockCounts();
    }
  };
  // Byte 27 is set once, before the first deferred write, so a file left with unwritten cached
  // changes is refused by Open.
  store_.on_first_deferred = [this] {
    if (marked_) return;
    const std::uint8_t mark = kBeingWritten;
    io_->WriteAt(kBeingWrittenOffset, std::span<const std::uint8_t>(&mark, 1));
    marked_ = true;
  };
}

// Pending changes are written on destruction; an EngineError is caught so that it does not leave
// the destructor.
IndexFile::~IndexFile() {
  try {
    WriteDeferred();
  } catch (const EngineError&) {
    // Left marked as being written: the next open rebuilds it.
  }
}

// Writes only the 12 count bytes in place, without encoding the whole header again, and clears the
// pending flag.
void IndexFile::WriteBlockCounts() {
  std::uint8_t bytes[kBlockCountsSize];
  StoreU32(bytes, header_.end_block);
  StoreU32(bytes + 4, header_.first_free);
  StoreU32(bytes + 8, header_.free_count);
  io_->WriteAt(kBlockCountsOffset, bytes);
  counts_pending_ = false;
}

// Turning deferral off first writes what was held back, so nothing stays cached once writes go
// straight to the file.
void IndexFile::SetDeferWrites(bool on) {
  if (!on) WriteDeferred();
  store_.set_defer_writes(on);
}

// Nodes first, then the counts; the mark is cleared last, so it stays set until everything it
// guards is on disk.
void IndexFile::WriteDeferred() {
  store_.WriteDeferred();
  if (counts_pending_) WriteBlockCounts();
  if (marked_) {
    const std::uint8_t clear = 0;
    io_->WriteAt(kBeingWrittenOffset, std::span<const std::uint8_t>(&clear, 1));
    marked_ = false;
  }
}

std::unique_ptr<IndexFile> IndexFile::Open(std::unique_ptr<IndexIo> io,
                                           std::string path) {
  std::unique_ptr<IndexFile> file(new IndexFile(std::move(io), std::move(path)));
  const std::string unable = "Unable to open index: " + file->path_;
  // A short file, a short header read, a version byte other than 2 or a set byte 27 all refuse the
  // file; only the version byte gives its own error number.
  if (file->io_->Size() < kMinIndexFileSize) ThrowEngineError(ErrorNumber::CorruptedIndex, unable);
  IndexFileHeader::Bytes bytes;
  if (file->io_->ReadAt(0, bytes) != bytes.size()) {
    ThrowEngineError(ErrorNumber::CorruptedIndex, unable);
  }
  if (bytes[0] != 2) ThrowEngineError(ErrorNumber::IndexVersionMismatch, unable);
  // Left by a process that ended while changes waited in its cache.
  if (bytes[kBeingWrittenOffset] != 0) ThrowEngineError(ErrorNumber::CorruptedIndex, unable);
  if (!IndexFileHeader::Decode(bytes, file->header_)) {
    ThrowEngineError(ErrorNumber::CorruptedIndex, unable);
  }
  // The store takes the free chain before the tags load, so later appends reuse free nodes.
  file->store_.SetFreeChain(file->header_.first_free, file->header_.free_count);
  file->LoadTags();
  return file;
}

std::unique_ptr<IndexFile> IndexFile::Create(std::unique_ptr<IndexIo> io,
                                             std::string path,
                                             std::string table_name,
                                             const IndexDate& today) {
  std::unique_ptr<IndexFile> file(new IndexFile(std::move(io), std::move(path)));
  file->header_.table_name = std::move(table_name);
  file->header_.created = today;
  file->header_.updated = today;
  // A new file has no nodes yet; the first append starts at the first node block.
  file->header_.end_block = kIndexFirstNodeBlock;
  file->WriteFileHeader();
  return file;
}

void IndexFile::LoadTags() {
  tags_.clear();
  const std::uint64_t size = io_->Size();
  for (const TagSlot& slot : header_.tags) {
    auto tag = std::make_unique<IndexTag>();
    tag->name = slot.name;
    tag->header_block = slot.header_block;
    // A tag header must lie in the node area, wholly inside the file, and read in full.
    if (slot.header_block < kIndexFirstNodeBlock ||
        BlockOffset(slot.header_block) + kIndexNodeSize > size ||
        io_->ReadAt(BlockOffset(slot.header_block), tag->raw) != tag->raw.size()) {
      Corrupted(path_);
    }
    tag->header = TagHeader::Decode(tag->raw);
    const TagHeader& h = tag->header;
    if (h.key_length < 1 || h.key_length > kMaxKeyLength) {
      ThrowEngineError(ErrorNumber::InvalidSize,
                       "Incorrect key length: Must be 1 to 100. " + path_);
    }
    auto type = KeyTypeFromLetter(static_cast<std::uint8_t>(h.key_type));
    // An unknown key type letter leaves order empty, which is reported as corruption below.
    auto order = type ? KeyOrder::Make(*type, h.key_length, h.descending)
                      : std::nullopt;
    if (!order || h.item_length < h.key_length + 4 ||
        h.item_length > kNodeItemSpace) {
      Corrupted(path_);
    }
    tag->layout.key_length = h.key_length;
    tag->layout.item_length = h.item_length;
    // The stored max_keys is used as the fill only when it lies between 3 and the capacity;
    // otherwise nodes fill to capacity.
    tag->layout.capacity = kNodeItemSpace / h.item_length;
    int fill = (h.max_keys >= 3 && h.max_keys <= tag->layout.capacity)
                   ? h.max_keys
                   : tag->layout.capacity;
    if (!store_.IsNodeBlock(h.root_block)) Corrupted(path_);
    tag->tree = std::make_unique<TagTree>(store_, tag->layout, *order,
                                          h.root_block, fill);
    // The callback holds the tag's raw pointer; tags_ owns each tag through a unique_ptr, so
    // moving the pointer within tags_ leaves the IndexTag where it is. Each root change rewrites
    // the tag header at once.
    IndexTag* raw_tag = tag.get();
    tag->tree->on_root_changed = [this, raw_tag](std::uint32_t root) {
      raw_tag->header.root_block = root;
      WriteTagHeader(*raw_tag);
    };
    tags_.push_back(std::move(tag));
  }
}

// Exact byte comparison; AddTag stores names in upper case.
int IndexFile::FindTag(std::string_view name) const {
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    if (tags_[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<TagDefinition> IndexFile::Definitions() const {
  std::vector<TagDefinition> list;
  for (const auto& tag : tags_) list.push_back(tag->Definition());
  return list;
}

void IndexFile::AddTag(const TagDefinition& definition, KeyType key_type,
                       int key_length, BulkTreeBuilder& builder,
                       bool for_matched) {
  const std::string name = ascii::ToUpper(definition.name);
  int existing = FindTag(name);
  // A tag of the same name is removed by moving the last entry into its place, in tags_ and in the
  // header slots alike, so the tag order changes.
  if (existing >= 0) {
    tags_[static_cast<std::size_t>(existing)] = std::move(tags_.back());
    tags_.pop_back();
    header_.tags[static_cast<std::size_t>(existing)] = header_.tags.back();
    header_.tags.pop_back();
  }

  auto tag = std::make_unique<IndexTag>();
  tag->name = name;
  tag->layout = NodeLayout::ForKeyLength(key_length);
  TagHeader& h = tag->header;
  h.descending = definition.descending;
  h.unique = definition.unique;
  h.key_type = key_type;
  h.key_length = key_length;
  h.max_keys = tag->layout.capacity;
  h.item_length = tag->layout.item_length;
  h.key_expression = definition.key_expression;
  h.has_for = !definition.for_condition.empty();
  h.for_matched = for_matched;
  h.for_condition = definition.for_condition;

  // The new tree goes after everything in use, its tag header takes the block right after the
  // tree, and the file's end moves past that header.
  std::uint32_t first = std::max(store_.EndBlock(), kIndexFirstNodeBlock);
  std::uint32_t end = 0;
  h.root_block = builder.Write(*io_, first, &end);
  tag->header_block = end;
  h.Encode(tag->raw);
  io_->WriteAt(BlockOffset(end), tag->raw);
  // The nodes were written around the store, so any cached copies are dropped.
  store_.Forget();

  IndexTag* raw_tag = tag.get();
  tag->tree = std::make_unique<TagTree>(
      store_, tag->layout,
      KeyOrder::Make(key_type, key_length, definition.descending).value(),
      h.root_block, tag->layout.capacity);
  tag->tree->on_root_changed = [this, raw_tag](std::uint32_t root) {
    raw_tag->header.root_block = root;
    WriteTagHeader(*raw_tag);
  };
  header_.tags.push_back(TagSlot{end, name, key_type});
  header_.end_block = end + kIndexBlocksPerNode;
  tags_.push_back(std::move(tag));
  WriteFileHeader();
}

void IndexFile::ReplaceTree(int t, BulkTreeBuilder& builder) {
  IndexTag& tag = *tags_[static_cast<std::size_t>(t)];
  // Deferred writes go out first so the walks below see the file as the store does.
  WriteDeferred();
  // What the file holds now: the tag headers and every tag's tree, the one
  // being replaced included. Everything else is free for the new tree.
  const std::uint32_t end = std::max(store_.EndBlock(), kIndexFirstNodeBlock);
  std::vector<std::vector<std::uint32_t>> in_use;
  for (const auto& each : tags_) in_use.push_back(TreeNodes(store_, each->layout, each->tree->root()));
  std::vector<std::uint32_t> tag_headers;
  for (const auto& each : tags_) tag_headers.push_back(each->header_block);
  in_use.push_back(tag_headers);

  // The chain may lead to nodes the new tree is about to fill: the header
  // stops offering it first.
  NodePlacement placement;
  placement.free_blocks = UnusedNodes(end, in_use);
  placement.end_block = end;
  // The store's chain is cleared as well, so no append during the build takes a node that the
  // placement also hands out.
  store_.SetFreeChain(0, 0);
  header_.first_free = 0;
  header_.free_count = 0;
  WriteBlockCounts();

  const std::uint32_t root = builder.Write(*io_, placement);
  store_.Forget();
  header_.end_block = placement.end_block;
  WriteBlockCounts();
  tag.header.root_block = root;
  tag.tree->set_root(root);
  WriteTagHeader(tag);

  // The replaced tree is free now; so is whatever no tag reaches.
  in_use[static_cast<std::size_t>(t)] = std::move(placement.used);
  std::vector<std::uint32_t> free = UnusedNodes(placement.end_block, in_use);
  std::uint32_t new_end = placement.end_block;
  // Free nodes at the very end are cut off rather than chained: with end 40 and free nodes 36 and
  // 38, the end drops to 36 and the file is truncated there.
  while (!free.empty() && free.back() + kIndexBlocksPerNode == new_end) {
    new_end = free.back();
    free.pop_back();
  }
  WriteFreeChain(*io_, free);
  header_.end_block = new_end;
  header_.first_free = free.empty() ? 0 : free.front();
  header_.free_count = static_cast<std::uint32_t>(free.size());
  WriteBlockCounts();
  if (new_end < placement.end_block) io_->Truncate(BlockOffset(new_end));
  store_.Forget();
  // The chain is set after the cache is dropped, since cached nodes may include freed ones.
  store_.SetFreeChain(header_.first_free, header_.free_count);
  if (flush_header_writes_) io_->Flush();
}

void IndexFile::WriteTagHeader(IndexTag& tag) {
  // Only the root block, the first four bytes of the tag header, changes, so the raw copy is
  // patched instead of encoded again.
  StoreU32(tag.raw.data(), tag.header.root_block);
  io_->WriteAt(BlockOffset(tag.header_block), tag.raw);
  if (flush_header_writes_) io_->Flush();
}

void IndexFile::WriteFileHeader() {
  IndexFileHeader::Bytes bytes;
  header_.Encode(bytes);
  io_->WriteAt(0, bytes);
}

// Only the block counts and each tag's root are read again; key expressions and the other header
// fields keep their loaded values.
void IndexFile::Reload() {
  WriteDeferred();
  store_.Forget();
  // Another process may have taken free nodes or grown the file.
  std::uint8_t counts[kBlockCountsSize];
  if (io_->ReadAt(kBlockCountsOffset, counts) != sizeof counts) Corrupted(path_);
  header_.end_block = LoadU32(counts);
  header_.first_free = LoadU32(counts + 4);
  header_.free_count = LoadU32(counts + 8);
  store_.SetFreeChain(header_.first_free, header_.free_count);
  for (auto& tag : tags_) {
    TagHeader::Bytes raw;
    if (io_->ReadAt(BlockOffset(tag->header_block), raw) != raw.size()) {
      Corrupted(path_);
    }
    tag->raw = raw;
    tag->header.root_block = LoadU32(raw.data());
    if (!store_.IsNodeBlock(tag->header.root_block)) Corrupted(path_);
    tag->tree->set_root(tag->header.root_block);
  }
}

// Deferred changes reach the file before the platform flush.
void IndexFile::Flush() {
  WriteDeferred();
  io_->Flush();
}

}  // namespace engine
