// Records read ahead of the one asked for, so that a pass through a table in
// record-number order costs one read call per block of records instead of
// one per record.
//
// Only for a table file that no other handle can write (opened
// exclusively). The block is stale as soon as this handle writes to the
// file, so every write through DbfFile (a record, a deleted mark, an append
// taken back) drops it. A shared table never reads ahead: another process
// may change any record at any moment, and a record read after that change
// must show it.
//
// Reading ahead starts only when reads run in sequence (the record before or
// after the previous one); a read in index order jumps about and reads its
// record alone.

#ifndef VELORIN_ENGINE_DBF_RECORD_READ_AHEAD_H_
#define VELORIN_ENGINE_DBF_RECORD_READ_AHEAD_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RecordReadAhead {
 public:
  // About this many bytes are read at once.
  static constexpr size_t kBlockBytes = 64 * 1024;

  // On for a file of records of `record_length` bytes (drops what is held).
  void Enable(bool on, size_t record_length);
  bool enabled() const { return enabled_; }

  // Copies record `recno` into `out` (record length bytes) when the block
  // holds it, noting it as the last record asked for.
  bool Take(uint32_t recno, uint8_t* out);

  // The records to read for `recno`: none (count 0) unless reads run in
  // sequence; forwards from `recno`, or backwards ending at it. Notes
  // `recno` as the last record asked for.
  struct Span {
    uint32_t first = 0;
    uint32_t count = 0;
  };
  Span Plan(uint32_t recno);

  // Room for `count` records, to be filled and then taken with Keep.
  uint8_t* Room(uint32_t count);
  // The read of the planned span from `first` gave `bytes` bytes: the whole
  // records among them are held.
  void Keep(uint32_t first, size_t bytes);

  // The file changed: nothing held is valid any more.
  void Drop() {
    first_ = 0;
    count_ = 0;
  }

 private:
  bool enabled_ = false;
  size_t record_length_ = 0;
  std::vector<uint8_t> block_;
  uint32_t first_ = 0;  // record number of the first record held
  uint32_t count_ = 0;  // records held
  uint32_t last_asked_ = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_RECORD_READ_AHEAD_H_
