// The memo file (DBT) of a table.
//
// dBASE IV layout (what the engine writes): blocks of the length in header
// bytes 20-21 (512 when written by the engine), block 0 the header; a memo is
// a group of consecutive blocks that starts with FF FF 08 00 and the 32-bit
// length of group header plus text; free groups form a chain in block order
// from header bytes 0-3, each free group starting with the next free group's
// block and its own number of blocks. A header value at or beyond the end of
// the file ends the chain. The 32-bit counter at byte 32 counts 512-byte
// transfers of memo writes.
// dBASE III layout (tables of version 0x83): 512-byte blocks, header bytes
// 0-3 the next free block, a text ends with 0x1A.
// FoxPro layout (version 0xF5): big-endian block size at 6-7, each memo
// starts with big-endian type and length.
//
// Texts are raw bytes as on disk; the work area converts code pages. Memo
// writes on a shared table hold the memo lock (byte 10 of the file).
// Damaged files (a block beyond the end, a length that runs past it) give
// error 1003, never a read outside the file.

#ifndef VELORIN_ENGINE_DBF_MEMO_FILE_H_
#define VELORIN_ENGINE_DBF_MEMO_FILE_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbf/append_buffer.h"
#include "engine/dbf/byte_read_ahead.h"
#include "platform/file.h"
#include "platform/file_mapping.h"

namespace engine {

enum class MemoLayout { DBase4, DBase3, FoxPro };

MemoLayout MemoLayoutOfVersion(uint8_t version);

inline constexpr uint32_t kMemoBlockLength = 512;
inline constexpr int kNewMemoFileLength = 24;
// Written to the header's free-chain start by stream rewrites: every later
// allocation takes it as the end of the chain.
inline constexpr uint32_t kEndOfFreeChain = 2147483647;

class MemoFile {
 public:
  // Creates a new memo file with its 24-byte header (exclusive, truncating).
  // Error: "Cannot create memo file " + path + " [CreateDbf()]".
  static void Create(const std::string& path, std::string_view table_name);

  // Opens the memo file of a table. Missing or unreadable: the system error
  // with "Memo file not found: " + path + " [USE]". `shared` switches the
  // memo lock on for writes.
  void Open(const std::string& path, MemoLayout layout,
            platform::FileAccess access, platform::FileShare share,
            bool shared);
  // Drops gathered texts that were not written (see set_gather_appends).
  void Close() {
    gathered_.Clear();
    read_ahead_.Enable(false);
    mapping_.Unmap();
    file_.Close();
  }
  bool IsOpen() const { return file_.IsOpen(); }
  // How long a write waits for the memo lock of a shared table that another
  // process holds (the table's lock waits: velorin-db's --wait).
  void set_lock_wait_ms(std::uint64_t ms) { lock_wait_ms_ = ms; }
  const std::string& path() const { return path_; }
  MemoLayout layout() const { return layout_; }
  uint32_t block_length() const { return block_length_; }

  // The text of the memo at `block`; empty for block 0.
  std::string Read(uint32_t block) const;

  // Adds a memo at the end of the file and returns its block. Trailing
  // spaces and control characters are removed first; an empty text returns
  // 0 and writes nothing.
  uint32_t Add(std::string_view text);

  // Rewrites the memo at `old_block` (0: none) with `text`: in place when it
  // fits its group (surplus blocks go to the free chain), else in the first
  // free group that is large enough (at most 100 chain steps) or at the end.
  // Returns the new block (0 for an empty text, which releases the old group).
  uint32_t Rewrite(uint32_t old_block, std::string_view text);

  // Writes `text` as a new group at the end of the file for the memo stream:
  // the free chain start becomes kEndOfFreeChain. Returns the block.
  uint32_t AppendForStream(std::string_view text);

  // The free groups as (block, number of blocks), in chain order; for tests
  // and the check command.
  std::vector<std::pair<uint32_t, uint32_t>> FreeChain() const;

  platform::File& file() { return file_; }

  // Whether memo writes are forced to the disk at once (the engine's
  // FlushOnWrite; on by default).
  void set_flush_on_write(bool on) { flush_on_write_ = on; }

  // Gathered appends (a memo file held exclusively, FlushOnWrite off): new
  // groups of Add and AppendForStream (dBASE IV layout) wait in memory with
  // the header's free-chain start and transfer counter, and go to the file
  // as one block (append_buffer.h). Every other use of the file first calls
  // `before_gathered_use`, which the owner sets to write them together with
  // the records that refer to them; without it they are written alone.
  void set_gather_appends(bool on) { gather_ = on && !shared_; }
  std::function<void()> before_gathered_use;
  bool has_gathered() const { return !gathered_.empty(); }
  // Writes the gathered groups, then the header values. When the block
  // cannot be written, the file is cut back to where it began and its
  // header is left as it was; the error is thrown as a memo write's.
  void WriteGathered();
  // Drops the gathered groups unwritten (their blocks are not in the file).
  void DropGathered() { gathered_.Clear(); }

 private:
  class Lock;

  void UseGathered() const {
    if (gathered_.empty()) return;
    if (before_gathered_use) {
      before_gathered_use();
    } else {
      const_cast<MemoFile*>(this)->WriteGathered();  // what the file holds
    }
  }
  // The header bytes that appending a group changes (0-3 and 32-35), read
  // and written as one piece.
  static constexpr size_t kTailHeaderLength = 36;
  struct GroupPlace {
    uint32_t old_blocks = 0;  // blocks in the file before
    uint32_t block = 0;       // the group's first block
    uint32_t blocks = 0;      // its length in blocks
    size_t padding = 0;       // zero bytes before it
    size_t bytes = 0;         // padding and group
  };
  GroupPlace PlanGroup(uint64_t size, size_t text_length) const;
  static void FillGroup(const GroupPlace& place, std::string_view text, bool for_stream,
                        uint8_t* out, uint8_t* header);
  void ReadTail(uint64_t* size, std::array<uint8_t, kTailHeaderLength>* header);
  uint32_t AppendGroupNow(std::string_view text, bool for_stream, const char* operation);
  uint32_t GatherGroup(std::string_view text, bool for_stream);
  [[noreturn]] void ThrowWriteError(int err) const;
  uint64_t FileSize() const;
  uint32_t BlocksInFile() const;
  uint32_t BlocksFor(size_t text_length) const;
  uint32_t ReadU32(uint64_t offset) const;
  void WriteU32(uint64_t offset, uint32_t value);
  void WriteAt(uint64_t offset, const void* data, size_t size);
  void PadToBlock();
  uint32_t WriteGroupAtEnd(std::string_view text);
  void WriteGroup(uint32_t block, std::string_view text, uint32_t blocks);
  uint32_t GroupBlocks(uint32_t block) const;
  void ReleaseGroup(uint32_t block, uint32_t blocks);
  uint32_t TakeFromFreeChain(uint32_t blocks);
  void BumpCounter(uint32_t transfers);
  void FlushFile();
  void SetNextFree(uint32_t value);

  uint32_t AddDBase3(std::string_view text);
  uint32_t AddFoxPro(std::string_view text);
  std::string ReadDBase4(uint32_t block) const;
  std::string ReadDBase3(uint32_t block) const;
  std::string ReadFoxPro(uint32_t block) const;
  [[noreturn]] void Damaged(uint32_t block, const char* what) const;
  // Reads memo text: through the read-ahead on a file opened exclusively,
  // else from the mapping where one is kept, else from the file.
  int ReadText(uint64_t offset, void* data, size_t size, size_t* done) const {
    if (read_ahead_.enabled()) return read_ahead_.ReadAt(file_, offset, data, size, done);
    if (mapping_.Read(file_, offset, data, size, done)) return 0;
    return file_.ReadAt(offset, data, size, done);
  }

  platform::File file_;
  std::string path_;
  MemoLayout layout_ = MemoLayout::DBase4;
  uint32_t block_length_ = kMemoBlockLength;
  bool shared_ = false;
  std::uint64_t lock_wait_ms_ = 20;
  bool flush_on_write_ = true;
  bool gather_ = false;
  AppendBuffer gathered_;
  // While groups are gathered: the file size before them and the header's
  // first 36 bytes as they will be written (free-chain start at 0, the
  // transfer counter at 32).
  uint64_t size_before_gathered_ = 0;
  std::array<uint8_t, kTailHeaderLength> gathered_header_{};
  std::vector<uint8_t> group_bytes_;  // a group written at once
  // Dropped by every write (WriteAt).
  mutable ByteReadAhead read_ahead_;
  // For a shared file on a local file system (see DbfFile).
  mutable platform::FileMapping mapping_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_MEMO_FILE_H_
