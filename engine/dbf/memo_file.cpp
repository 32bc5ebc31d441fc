/*
 * Reads and writes the texts that a table's memo fields point at. The texts sit in block-numbered
 * groups of a separate file, in one of three layouts chosen by the table's version byte, and Read
 * dispatches by that layout. The dBASE IV layout also keeps a free chain of released groups that
 * Rewrite reuses; the other two layouts only append. On a shared table, writes run under the
 * one-byte Lock at offset 10. New dBASE IV groups may be gathered in memory with a header copy and
 * written together by WriteGathered, and each read or write where they matter calls UseGathered
 * first.
 */
#include "engine/dbf/memo_file.h"

#include <cstdio>
#include <cstring>

#include "engine/errors/engine_error.h"
#include "platform/clock.h"

namespace engine {
namespace {

constexpr uint8_t kGroupMark[4] = {0xFF, 0xFF, 0x08, 0x00};
constexpr int kGroupHeaderLength = 8;
// The first read of a dBASE IV memo: one block of the usual size.
constexpr size_t kFirstReadBytes = 512;
// Bounds the free-chain walk when a group is looked for, so a damaged chain that loops cannot
// stall a write.
constexpr int kMaxChainSteps = 100;
constexpr int kMemoLockOffset = 10;
constexpr unsigned kMemoLockPauseMs = 2;

uint32_t LE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t BE32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
void PutLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutBE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * (3 - i)));
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  // Bytes up to 0x20 count as blank, so spaces, control characters and NUL are all cut from the
  // end.
  while (!text.empty() && static_cast<uint8_t>(text.back()) <= 0x20) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

// Every version other than 0x83 and 0xF5 gets the dBASE IV layout.
MemoLayout MemoLayoutOfVersion(uint8_t version) {
  if (version == 0x83) return MemoLayout::DBase3;
  if (version == 0xF5) return MemoLayout::FoxPro;
  return MemoLayout::DBase4;
}

// The memo lock (byte 10 of the memo file) while a memo is written; only on
// shared tables.
class MemoFile::Lock {
 public:
  Lock(MemoFile& memo, const char* operation) : memo_(memo) {
    // An exclusive table takes no lock; held_ stays false and the destructor does nothing.
    if (!memo_.shared_) return;
    // Another writer holds it only while it writes one memo: wait for it as
    // long as the table's lock waits allow.
    const std::uint64_t start = platform::TickCount();
    for (;;) {
      if (memo_.file_.TryLockRange(kMemoLockOffset, 1) == 0) {
        held_ = true;
        return;
      }
      // Polls every 2 ms until lock_wait_ms_ has passed since the first try.
      if (platform::TickCount() - start >= memo_.lock_wait_ms_) break;
      platform::SleepMs(kMemoLockPauseMs);
    }
    char waited[32];
    // The time waited, in seconds with one decimal: 3000 ms reads "3.0".
    std::snprintf(waited, sizeof waited, "%.1f",
                  static_cast<double>(platform::TickCount() - start) / 1000.0);
    ThrowEngineError(ErrorNumber::CannotLockMemo, memo_.path_ + " [" + operation +
                                                      "]: another process held it; waited " +
                                                      waited + " seconds");
  }
  ~Lock() {
    // Unlocks without reporting when Release was not reached, as when a write throws.
    if (held_) memo_.file_.UnlockRange(kMemoLockOffset, 1);
  }
  // Releases the lock and reports a failed release.
  void Release() {
    if (!held_) return;
    // Cleared before unlocking, so the destructor does not unlock again when the release fails and
    // throws.
    held_ = false;
    if (memo_.file_.UnlockRange(kMemoLockOffset, 1) != 0) {
      ThrowEngineError(ErrorNumber::CannotUnlockMemo, memo_.path_);
    }
  }

 private:
  MemoFile& memo_;
  bool held_ = false;
};

void MemoFile::Create(const std::string& path, std::string_view table_name) {
  platform::File file;
  const std::string where = "Cannot create memo file " + path + " [CreateDbf()]";
  if (int err = file.Create(path, platform::FileShare::Exclusive)) {
    ThrowEngineError(err, where);
  }
  uint8_t header[kNewMemoFileLength] = {};
  // The next free block is 1, because block 0 holds this header.
  PutLE32(header, 1);
  std::memcpy(header + 8, table_name.data(), std::min<size_t>(table_name.size(), 8));
  header[18] = 0x02;
  header[19] = 0x01;
  // The block length goes in bytes 20 and 21, little-endian, where Open reads it back for the
  // dBASE IV layout.
  header[20] = static_cast<uint8_t>(kMemoBlockLength & 0xFF);
  header[21] = static_cast<uint8_t>(kMemoBlockLength >> 8);
  if (int err = file.WriteAt(0, header, sizeof header)) ThrowEngineError(err, where);
}

void MemoFile::Open(const std::string& path, MemoLayout layout,
                    platform::FileAccess access, platform::FileShare share,
                    bool shared) {
  // Closing first makes a reopen drop the state of the previous file.
  Close();
  path_ = path;
  layout_ = layout;
  shared_ = shared;
  if (int err = file_.Open(path, access, share)) {
    // A path that exists but is not a regular file gets its own error text instead of "not found".
    const std::string kind = platform::NotARegularFile(path);
    if (!kind.empty()) ThrowEngineError(err, "Memo file " + path + " " + kind + " [USE]");
    ThrowEngineError(err, "Memo file not found: " + path + " [USE]");
  }
  block_length_ = kMemoBlockLength;
  uint8_t header[22] = {};
  size_t got = 0;
  // The read result goes unchecked: a failed or short read keeps the default block length.
  file_.ReadAt(0, header, sizeof header, &got);
  if (layout_ == MemoLayout::DBase4 && got >= 22) {
    uint32_t length = header[20] | (header[21] << 8);
    if (length != 0) block_length_ = length;
  } else if (layout_ == MemoLayout::FoxPro && got >= 8) {
    // FoxPro stores the block length big-endian in bytes 6 and 7; a zero there keeps the default.
    uint32_t length = (header[6] << 8) | header[7];
    if (length != 0) block_length_ = length;
  }
  // A block shorter than the 8-byte group header could not hold one.
  if (layout_ == MemoLayout::DBase4 && block_length_ < kGroupHeaderLength) {
    file_.Close();
    ThrowEngineError(ErrorNumber::InvalidMemoAddress,
                     "Invalid memo block length in " + path + " [USE]");
  }
  // Nobody else can write a file held exclusively: texts read ahead stay
  // valid until this handle writes.
  read_ahead_.Enable(share == platform::FileShare::Exclusive);
  // A mapping is kept only for a shared file on a local file system.
  if (share != platform::FileShare::Exclusive && platform::IsOnLocalFileSystem(file_)) {
    mapping_.Map(file_);
  }
}

// ---- Small I/O helpers.

uint64_t MemoFile::FileSize() const {
  // Gathered groups are written first, so the size includes them.
  UseGathered();
  uint64_t size = 0;
  if (int err = file_.Size(&size)) ThrowEngineError(err, "Memo file: " + path_);
  return size;
}

uint32_t MemoFile::BlocksInFile() const {
  // Rounds up: 1300 bytes in 512-byte blocks is 3 blocks. The result is clamped at UINT32_MAX.
  uint64_t blocks = (FileSize() + block_length_ - 1) / block_length_;
  return blocks > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(blocks);
}

uint32_t MemoFile::BlocksFor(size_t text_length) const {
  // The 8-byte group header counts: with 512-byte blocks a 504-byte text takes 1 block and a
  // 505-byte text takes 2.
  return static_cast<uint32_t>((text_length + kGroupHeaderLength + block_length_ - 1) /
                               block_length_);
}

uint32_t MemoFile::ReadU32(uint64_t offset) const {
  UseGathered();
  uint8_t b[4] = {};
  size_t got = 0;
  // A short read leaves the missing bytes zero, so a value past the end reads 0.
  int err = file_.ReadAt(offset, b, 4, &got);
  if (err) ThrowEngineError(err, "Memo file: " + path_);
  return LE32(b);
}

void MemoFile::ThrowWriteError(int err) const {
  ThrowEngineError(
      err == Code(ErrorNumber::DiskWrite) ? ErrorNumber::DiskFull : ErrorNumber::MemoWrite,
      path_ + " [WriteMemo]");
}

void MemoFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  // Gathered groups go first so that writes reach the file in order, and anything read ahead may
  // now be stale.
  UseGathered();
  read_ahead_.Drop();
  if (int err = file_.WriteAt(offset, data, size)) ThrowWriteError(err);
}

void MemoFile::WriteU32(uint64_t offset, uint32_t value) {
  uint8_t b[4];
  PutLE32(b, value);
  WriteAt(offset, b, 4);
}

void MemoFile::PadToBlock() {
  uint64_t size = FileSize();
  uint64_t rest = size % block_length_;
  if (rest == 0) return;
  // Zero bytes up to the next block boundary: a 1300-byte file with 512-byte blocks gets 236.
  std::string zeros(block_length_ - rest, '\0');
  WriteAt(size, zeros.data(), zeros.size());
}

void MemoFile::FlushFile() {
  if (!flush_on_write_) return;
  if (int err = file_.Flush()) ThrowEngineError(err, "Unable to flush file " + path_);
}

void MemoFile::BumpCounter(uint32_t transfers) {
  // A file shorter than 36 bytes has no transfer counter at bytes 32 to 35 to raise.
  if (FileSize() < 36) return;
  WriteU32(32, ReadU32(32) + transfers);
}

[[noreturn]] void MemoFile::Damaged(uint32_t block, const char* what) const {
  ThrowEngineError(ErrorNumber::InvalidMemoAddress,
                   "Memo block " + std::to_string(block) + " " + what + " in " + path_ +
                       " [ReadMemo]");
}

// ---- Reading.

std::string MemoFile::Read(uint32_t block) const {
  // Block 0 is the header, so a memo field holding 0 has no text.
  if (block == 0) return {};
  // A block that ends past the start of the gathered region may be one of the gathered groups.
  // With 512-byte blocks and gathered bytes from 5120, block 9 reads from the file, while block 10
  // writes the gathered groups first.
  if (!gathered_.empty() &&
      (static_cast<uint64_t>(block) + 1) * block_length_ > gathered_.start()) {
    UseGathered();
  }
  switch (layout_) {
    case MemoLayout::DBase3: return ReadDBase3(block);
    case MemoLayout::FoxPro: return ReadFoxPro(block);
    case MemoLayout::DBase4: break;
  }
  return ReadDBase4(block);
}

// Most memo texts fit in their first block: one read brings the group header
// with the text, and only a longer text needs the file size and a second
// read. A read that stops short has met the end of the file.
std::string MemoFile::ReadDBase4(uint32_t block) const {
  const uint64_t offset = static_cast<uint64_t>(block) * block_length_;
  uint8_t first[kFirstReadBytes];
  size_t got = 0;
  if (int err = ReadText(offset, first, sizeof first, &got)) {
    ThrowEngineError(err, "Memo file: " + path_ + " [ReadMemo]");
  }
  // Nothing was read at all, so the block lies past the end.
  if (got == 0) Damaged(block, "lies past the end of the memo file");
  if (got < static_cast<size_t>(kGroupHeaderLength) ||
      std::memcmp(first, kGroupMark, 4) != 0) {
    return ReadDBase3(block);  // no group header: the text runs to 0x1A
  }
  // The stored length includes the 8-byte group header.
  const uint32_t length = LE32(first + 4);
  if (length < kGroupHeaderLength) Damaged(block, "has an invalid length");
  // The whole group came in the first read: a 100-byte text has length 108, which is within 512.
  if (length <= got) {
    return std::string(reinterpret_cast<const char*>(first) + kGroupHeaderLength,
                       length - kGroupHeaderLength);
  }
  // A first read shorter than 512 bytes met the end of the file, so a longer stored length cannot
  // be true.
  if (got < sizeof first || offset + length > FileSize()) {
    Damaged(block, "runs past the end of the memo file");
  }
  std::string text(length - kGroupHeaderLength, '\0');
  // Example: a 1000-byte text has length 1008. The first read holds 504 text bytes, and the second
  // read fetches the other 496 from offset + 512.
  const size_t have = got - kGroupHeaderLength;
  std::memcpy(text.data(), first + kGroupHeaderLength, have);
  if (int err = ReadText(offset + got, text.data() + have, text.size() - have, &got)) {
    ThrowEngineError(err, "Memo file: " + path_ + " [ReadMemo]");
  }
  // A short second read gives a shorter text instead of an error.
  text.resize(have + got);
  return text;
}

std::string MemoFile::ReadDBase3(uint32_t block) const {
  uint64_t offset = static_cast<uint64_t>(block) * block_length_;
  uint64_t size = FileSize();
  if (offset >= size) Damaged(block, "lies past the end of the memo file");
  std::string text;
  char chunk[512];
  while (offset < size) {
    size_t got = 0;
    if (int err = ReadText(offset, chunk, sizeof chunk, &got)) {
      ThrowEngineError(err, "Memo file: " + path_ + " [ReadMemo]");
    }
    if (got == 0) break;
    // A single 0x1A ends the text, though AddDBase3 writes two.
    const void* end = std::memchr(chunk, 0x1A, got);
    if (end) {
      text.append(chunk, static_cast<const char*>(end) - chunk);
      return text;
    }
    text.append(chunk, got);
    offset += got;
  }
  return text;  // no end mark: the text runs to the end of the file
}

std::string MemoFile::ReadFoxPro(uint32_t block) const {
  uint64_t offset = static_cast<uint64_t>(block) * block_length_;
  uint64_t size = FileSize();
  if (offset + kGroupHeaderLength > size) Damaged(block, "lies past the end of the memo file");
  uint8_t head[kGroupHeaderLength] = {};
  size_t got = 0;
  if (int err = ReadText(offset, head, sizeof head, &got)) {
    ThrowEngineError(err, "Memo file: " + path_ + " [ReadMemo]");
  }
  // In this layout the length is big-endian and counts only the text, not the 8-byte header.
  uint32_t length = BE32(head + 4);
  if (offset + kGroupHeaderLength + length > size) {
    Damaged(block, "runs past the end of the memo file");
  }
  std::string text(length, '\0');
  if (int err = ReadText(offset + kGroupHeaderLength, text.data(), length, &got)) {
    ThrowEngineError(err, "Memo file: " + path_ + " [ReadMemo]");
  }
  text.resize(got);
  return text;
}

// ---- Writing (dBASE IV layout).

void MemoFile::WriteGroup(uint32_t block, std::string_view text, uint32_t blocks) {
  // Whole blocks, zero after the text; the length field counts the text plus the 8-byte header.
  std::string group(static_cast<size_t>(blocks) * block_length_, '\0');
  std::memcpy(group.data(), kGroupMark, 4);
  PutLE32(reinterpret_cast<uint8_t*>(group.data()) + 4,
          static_cast<uint32_t>(text.size() + kGroupHeaderLength));
  std::memcpy(group.data() + kGroupHeaderLength, text.data(), text.size());
  WriteAt(static_cast<uint64_t>(block) * block_length_, group.data(), group.size());
}

uint32_t MemoFile::WriteGroupAtEnd(std::string_view text) {
  // Pads first so the group starts on a block boundary; BlocksInFile then numbers the block just
  // past the old end.
  PadToBlock();
  uint32_t block = BlocksInFile();
  if (block == 0) block = 1;  // never over the header block
  WriteGroup(block, text, BlocksFor(text.size()));
  return block;
}

void MemoFile::SetNextFree(uint32_t value) { WriteU32(0, value); }

uint32_t MemoFile::Add(std::string_view text) {
  text = TrimTrailingBlanks(text);
  // An empty or all-blank text writes nothing and stores block 0.
  if (text.empty()) return 0;
  // Rejects a text so long that its length plus up to two blocks would not fit in 32 bits.
  if (text.size() > UINT32_MAX - 2 * block_length_) {
    ThrowEngineError(ErrorNumber::InvalidSize, "Memo text too long for " + path_ + " [AddMemo]");
  }
  if (layout_ == MemoLayout::DBase3) return AddDBase3(text);
  if (layout_ == MemoLayout::FoxPro) return AddFoxPro(text);
  // A free chain that starts inside the file stays; otherwise the header
  // points at the new end (FillGroup).
  if (gather_) return GatherGroup(text, false);
  return AppendGroupNow(text, false, "AddMemo");
}

uint32_t MemoFile::AppendForStream(std::string_view text) {
  // Unlike Add, trailing blanks are kept; only an empty text gives 0.
  if (text.empty()) return 0;
  if (layout_ == MemoLayout::DBase3) return AddDBase3(text);
  if (layout_ == MemoLayout::FoxPro) return AddFoxPro(text);
  if (gather_) return GatherGroup(text, true);
  return AppendGroupNow(text, true, "WriteBlobStream");
}

// Where a new group goes when the file is `size` bytes long: after the
// padding to a whole block, never over the header block.
MemoFile::GroupPlace MemoFile::PlanGroup(uint64_t size, size_t text_length) const {
  GroupPlace place;
  // Example: a 1300-byte file with 512-byte blocks has 3 blocks, so the group goes at block 3
  // after 236 bytes of padding. An empty file puts the group at block 1 after 512 zero bytes.
  place.old_blocks = static_cast<uint32_t>((size + block_length_ - 1) / block_length_);
  place.block = place.old_blocks == 0 ? 1 : place.old_blocks;
  place.blocks = BlocksFor(text_length);
  place.padding = static_cast<size_t>(static_cast<uint64_t>(place.block) * block_length_ - size);
  place.bytes = place.padding + static_cast<size_t>(place.blocks) * block_length_;
  return place;
}

// Fills the padding and the group at `out` (place.bytes zeroed bytes), and
// sets the header values that Add and AppendForStream set after it: the
// free-chain start and the transfer counter.
void MemoFile::FillGroup(const GroupPlace& place, std::string_view text, bool for_stream,
                         uint8_t* out, uint8_t* header) {
  uint8_t* group = out + place.padding;
  std::memcpy(group, kGroupMark, 4);
  PutLE32(group + 4, static_cast<uint32_t>(text.size() + kGroupHeaderLength));
  std::memcpy(group + kGroupHeaderLength, text.data(), text.size());
  if (for_stream) {
    // A stream append ends the free chain.
    PutLE32(header, kEndOfFreeChain);
  } else if (LE32(header) >= place.old_blocks) {
    PutLE32(header, place.block + place.blocks);  // no free group inside the file
  }
  // The transfer counter at bytes 32 to 35 rises by the group's block count.
  PutLE32(header + 32, LE32(header + 32) + place.blocks);
}

// Reads the file directly, without UseGathered, so it sees what is on disk now.
void MemoFile::ReadTail(uint64_t* size, std::array<uint8_t, kTailHeaderLength>* header) {
  if (int err = file_.Size(size)) ThrowEngineError(err, "Memo file: " + path_);
  header->fill(0);
  size_t got = 0;
  if (int err = file_.ReadAt(0, header->data(), header->size(), &got)) {
    ThrowEngineError(err, "Memo file: " + path_);
  }
}

// A new group written at once, under the memo lock on a shared table: one
// look at the size and the header, one write for padding and group, one for
// the header values.
uint32_t MemoFile::AppendGroupNow(std::string_view text, bool for_stream,
                                  const char* operation) {
  // The lock is taken before size and header are read, so another writer that takes the same lock
  // cannot append between the look and the write.
  Lock lock(*this, operation);
  UseGathered();
  uint64_t size = 0;
  std::array<uint8_t, kTailHeaderLength> header;
  ReadTail(&size, &header);
  const GroupPlace place = PlanGroup(size, text.size());
  group_bytes_.assign(place.bytes, 0);
  FillGroup(place, text, for_stream, group_bytes_.data(), header.data());
  // Padding and group go in one write at the old end, flushed when flush_on_write_ is set, before
  // the header that points past them.
  WriteAt(size, group_bytes_.data(), group_bytes_.size());
  FlushFile();
  WriteAt(0, header.data(), header.size());
  lock.Release();
  return place.block;
}

uint32_t MemoFile::GatherGroup(std::string_view text, bool for_stream) {
  // A full block is written first, and this group then starts a new one.
  if (gathered_.full()) UseGathered();
  // The first gathered group reads size and header once. Later groups follow the gathered end and
  // change only the in-memory header copy.
  if (gathered_.empty()) ReadTail(&size_before_gathered_, &gathered_header_);
  const uint64_t size = gathered_.empty() ? size_before_gathered_ : gathered_.end();
  const GroupPlace place = PlanGroup(size, text.size());
  FillGroup(place, text, for_stream, gathered_.Extend(size, place.bytes),
            gathered_header_.data());
  read_ahead_.Drop();
  // The block number is returned before anything reaches the file.
  return place.block;
}

void MemoFile::WriteGathered() {
  if (gathered_.empty()) return;
  read_ahead_.Drop();
  // Groups are written before the header, as in AppendGroupNow.
  if (int err = gathered_.WriteTo(file_)) ThrowWriteError(err);
  if (int err = file_.WriteAt(0, gathered_header_.data(), gathered_header_.size())) {
    ThrowWriteError(err);
  }
}

uint32_t MemoFile::GroupBlocks(uint32_t block) const {
  // Returns 0 whenever the group cannot be trusted: past the end, unreadable, no group mark or an
  // impossible length. Callers then neither reuse nor release it. Example: length 1008 with
  // 512-byte blocks is 2 blocks.
  if (block == 0) return 0;
  uint64_t offset = static_cast<uint64_t>(block) * block_length_;
  uint64_t size = FileSize();
  if (offset + kGroupHeaderLength > size) return 0;
  uint8_t head[kGroupHeaderLength] = {};
  size_t got = 0;
  if (file_.ReadAt(offset, head, sizeof head, &got) != 0 || got < sizeof head) return 0;
  if (std::memcmp(head, kGroupMark, 4) != 0) return 0;
  uint32_t length = LE32(head + 4);
  if (length < kGroupHeaderLength || offset + length > size) return 0;
  return static_cast<uint32_t>((length + block_length_ - 1) / block_length_);
}

void MemoFile::ReleaseGroup(uint32_t block, uint32_t blocks) {
  if (block == 0 || blocks == 0) return;
  uint32_t in_file = BlocksInFile();
  // Offset 0 is the header's chain start, so an insert before the first entry updates the header.
  uint64_t link = 0;  // where the pointer to `cur` is stored
  uint32_t cur = ReadU32(0);
  // Keep the chain in block order.
  for (int steps = 0; cur != 0 && cur < in_file && cur < block && steps < 10000;
       ++steps) {
    uint32_t count = ReadU32(static_cast<uint64_t>(cur) * block_length_ + 4);
    // A zero or overrunning count ends the walk, and the group is linked in at that point.
    if (count == 0 || cur + static_cast<uint64_t>(count) > in_file) break;
    link = static_cast<uint64_t>(cur) * block_length_;
    cur = ReadU32(link);
  }
  // A chain that ended or points outside the file gets the end mark after this group.
  uint32_t next = cur < in_file ? cur : kEndOfFreeChain;
  uint8_t head[kGroupHeaderLength];
  // A free group's first 8 bytes hold its successor and its block count.
  PutLE32(head, next);
  PutLE32(head + 4, blocks);
  WriteAt(static_cast<uint64_t>(block) * block_length_, head, sizeof head);
  // The group's own head is written before the link that makes it reachable.
  WriteU32(link, block);
}

uint32_t MemoFile::TakeFromFreeChain(uint32_t blocks) {
  uint32_t in_file = BlocksInFile();
  uint64_t link = 0;
  uint32_t cur = ReadU32(0);
  // First fit in chain order; a damaged entry gives 0, so the caller appends instead.
  for (int steps = 0; cur != 0 && cur < in_file && steps < kMaxChainSteps; ++steps) {
    uint64_t at = static_cast<uint64_t>(cur) * block_length_;
    uint32_t next = ReadU32(at);
    uint32_t count = ReadU32(at + 4);
    if (count == 0 || cur + static_cast<uint64_t>(count) > in_file) return 0;
    if (count >= blocks) {
      uint32_t follower = next;
      if (count > blocks) {  // split: the tail stays free in the same place
        // Example: a free entry at block 10 with 5 blocks, asked for 2, makes block 12 a 3-block
        // free entry; the link then points at block 12 and block 10 is returned.
        uint32_t tail = cur + blocks;
        uint8_t head[kGroupHeaderLength];
        PutLE32(head, next);
        PutLE32(head + 4, count - blocks);
        WriteAt(static_cast<uint64_t>(tail) * block_length_, head, sizeof head);
        follower = tail;
      }
      WriteU32(link, follower);
      return cur;
    }
    link = at;
    cur = next;
  }
  return 0;
}

uint32_t MemoFile::Rewrite(uint32_t old_block, std::string_view text) {
  text = TrimTrailingBlanks(text);
  // The other layouts have no free chain, so the text is always appended and the old block is not
  // touched.
  if (layout_ != MemoLayout::DBase4) return text.empty() ? 0 : Add(text);
  Lock lock(*this, "RewriteMemo");
  uint32_t old_blocks = GroupBlocks(old_block);
  uint32_t result = 0;
  if (!text.empty()) {
    uint32_t needed = BlocksFor(text.size());
    // The new text fits in the old group, so it is rewritten in place and the unused tail is
    // freed.
    if (old_blocks != 0 && needed <= old_blocks) {
      WriteGroup(old_block, text, needed);
      ReleaseGroup(old_block + needed, old_blocks - needed);
      result = old_block;
    } else {
      // Freed before the search, so the chain can hand the old group's blocks back.
      ReleaseGroup(old_block, old_blocks);
      result = TakeFromFreeChain(needed);
      if (result != 0) {
        WriteGroup(result, text, needed);
      } else {
        uint32_t in_file = BlocksInFile();
        uint32_t head = ReadU32(0);
        result = WriteGroupAtEnd(text);
        // The chain head still pointed past the old end, so no free group lies inside the file;
        // the head now points past the new group.
        if (head >= in_file) SetNextFree(BlocksInFile());
      }
    }
    BumpCounter(needed);
  } else {
    // An empty text frees the old group and stores 0.
    ReleaseGroup(old_block, old_blocks);
  }
  FlushFile();
  lock.Release();
  return result;
}

std::vector<std::pair<uint32_t, uint32_t>> MemoFile::FreeChain() const {
  std::vector<std::pair<uint32_t, uint32_t>> chain;
  // Pairs of start block and block count in chain order, stopping at the first damaged entry.
  if (layout_ != MemoLayout::DBase4) return chain;
  uint32_t in_file = BlocksInFile();
  uint32_t cur = ReadU32(0);
  for (int steps = 0; cur != 0 && cur < in_file && steps < 10000; ++steps) {
    uint64_t at = static_cast<uint64_t>(cur) * block_length_;
    uint32_t count = ReadU32(at + 4);
    if (count == 0 || cur + static_cast<uint64_t>(count) > in_file) break;
    chain.emplace_back(cur, count);
    cur = ReadU32(at);
  }
  return chain;
}

// ---- Other layouts.

uint32_t MemoFile::AddDBase3(std::string_view text) {
  Lock lock(*this, "AddMemo");
  // Takes the larger of the header's next-free block and the blocks in the file, so a stale header
  // never places the text over existing data.
  uint32_t block = std::max(ReadU32(0), BlocksInFile());
  if (block == 0) block = 1;
  std::string data(text);
  // Two 0x1A bytes end the text: a 600-byte text becomes 602 bytes, which is 2 blocks of 512.
  data += "\x1A\x1A";
  uint32_t blocks = static_cast<uint32_t>((data.size() + block_length_ - 1) / block_length_);
  data.resize(static_cast<size_t>(blocks) * block_length_, '\0');
  WriteAt(static_cast<uint64_t>(block) * block_length_, data.data(), data.size());
  SetNextFree(block + blocks);
  FlushFile();
  lock.Release();
  return block;
}

uint32_t MemoFile::AddFoxPro(std::string_view text) {
  Lock lock(*this, "AddMemo");
  uint8_t b[4] = {};
  size_t got = 0;
  // The read result goes unchecked: a failed read leaves zeros, and the file size then decides the
  // block.
  file_.ReadAt(0, b, 4, &got);
  uint32_t block = std::max(BE32(b), BlocksInFile());
  if (block == 0) block = 1;
  std::string data(kGroupHeaderLength, '\0');
  PutBE32(reinterpret_cast<uint8_t*>(data.data()), 1);
  // The length excludes the header and is big-endian, as ReadFoxPro expects.
  PutBE32(reinterpret_cast<uint8_t*>(data.data()) + 4, static_cast<uint32_t>(text.size()));
  data.append(text);
  uint32_t blocks = static_cast<uint32_t>((data.size() + block_length_ - 1) / block_length_);
  data.resize(static_cast<size_t>(blocks) * block_length_, '\0');
  WriteAt(static_cast<uint64_t>(block) * block_length_, data.data(), data.size());
  // The header's next-free block, big-endian, now points past the new group.
  PutBE32(b, block + blocks);
  WriteAt(0, b, 4);
  FlushFile();
  lock.Release();
  return block;
}

}  // namespace engine
