#include "engine/index/index_file.h"

#include "base/ascii.h"
#include "engine/errors/engine_error.h"

namespace engine {
namespace {

// Header byte 27 (reserved, zero in files at rest) is 1 while the file lags
// behind this engine's cache.
constexpr std::size_t kBeingWrittenOffset = 27;
constexpr std::uint8_t kBeingWritten = 1;

[[noreturn]] void Corrupted(const std::string& path) {
  ThrowEngineError(ErrorNumber::CorruptedIndex,
                   "Invalid dBASE key expression or corrupted index file " + path);
}

}  // namespace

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
  store_.on_append = [this](std::uint32_t end_block) {
    // Blocks in use, so any writer of the format appends after them.
    header_.end_block = end_block;
    if (store_.defer_writes()) {
      end_block_pending_ = true;
    } else {
      WriteEndBlock();
    }
  };
  store_.on_first_deferred = [this] {
    if (marked_) return;
    const std::uint8_t mark = kBeingWritten;
    io_->WriteAt(kBeingWrittenOffset, std::span<const std::uint8_t>(&mark, 1));
    marked_ = true;
  };
}

IndexFile::~IndexFile() {
  try {
    WriteDeferred();
  } catch (const EngineError&) {
    // Left marked as being written: the next open rebuilds it.
  }
}

void IndexFile::WriteEndBlock() {
  std::uint8_t bytes[4];
  StoreU32(bytes, header_.end_block);
  io_->WriteAt(32, bytes);
  end_block_pending_ = false;
}

void IndexFile::SetDeferWrites(bool on) {
  if (!on) WriteDeferred();
  store_.set_defer_writes(on);
}

void IndexFile::WriteDeferred() {
  store_.WriteDeferred();
  if (end_block_pending_) WriteEndBlock();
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
    auto order = type ? KeyOrder::Make(*type, h.key_length, h.descending)
                      : std::nullopt;
    if (!order || h.item_length < h.key_length + 4 ||
        h.item_length > kNodeItemSpace) {
      Corrupted(path_);
    }
    tag->layout.key_length = h.key_length;
    tag->layout.item_length = h.item_length;
    tag->layout.capacity = kNodeItemSpace / h.item_length;
    int fill = (h.max_keys >= 3 && h.max_keys <= tag->layout.capacity)
                   ? h.max_keys
                   : tag->layout.capacity;
    if (!store_.IsNodeBlock(h.root_block)) Corrupted(path_);
    tag->tree = std::make_unique<TagTree>(store_, tag->layout, *order,
                                          h.root_block, fill);
    IndexTag* raw_tag = tag.get();
    tag->tree->on_root_changed = [this, raw_tag](std::uint32_t root) {
      raw_tag->header.root_block = root;
      WriteTagHeader(*raw_tag);
    };
    tags_.push_back(std::move(tag));
  }
}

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

  std::uint32_t first = std::max(store_.EndBlock(), kIndexFirstNodeBlock);
  std::uint32_t end = 0;
  h.root_block = builder.Write(*io_, first, &end);
  tag->header_block = end;
  h.Encode(tag->raw);
  io_->WriteAt(BlockOffset(end), tag->raw);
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
  WriteDeferred();
  const std::uint32_t first = std::max(store_.EndBlock(), kIndexFirstNodeBlock);
  std::uint32_t end = 0;
  const std::uint32_t root = builder.Write(*io_, first, &end);
  store_.Forget();
  header_.end_block = end;
  WriteEndBlock();
  tag.header.root_block = root;
  tag.tree->set_root(root);
  WriteTagHeader(tag);
}

void IndexFile::WriteTagHeader(IndexTag& tag) {
  StoreU32(tag.raw.data(), tag.header.root_block);
  io_->WriteAt(BlockOffset(tag.header_block), tag.raw);
  if (flush_header_writes_) io_->Flush();
}

void IndexFile::WriteFileHeader() {
  IndexFileHeader::Bytes bytes;
  header_.Encode(bytes);
  io_->WriteAt(0, bytes);
}

void IndexFile::Reload() {
  WriteDeferred();
  store_.Forget();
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

void IndexFile::Flush() {
  WriteDeferred();
  io_->Flush();
}

}  // namespace engine
