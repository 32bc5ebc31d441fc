// A stream over one memo field (the blob descriptors of the engine).
//
// Read mode holds the memo's text (Windows-1252) from when it was created.
// Write mode collects what is written; when the descriptor is destroyed the
// work area stores it as a new memo group at the end of the memo file and
// puts its block number into the field (0 when nothing was written).

#ifndef VELORIN_ENGINE_DBF_MEMO_STREAM_H_
#define VELORIN_ENGINE_DBF_MEMO_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class BlobMode { Read, Write };
enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

class MemoStream {
 public:
  MemoStream(int field, BlobMode mode, std::string text)
      : field_(field), mode_(mode), data_(std::move(text)) {}

  int field() const { return field_; }
  BlobMode mode() const { return mode_; }
  bool written() const { return written_; }
  const std::string& data() const { return data_; }
  size_t position() const { return position_; }

  // Up to `size` bytes from the position; returns the count.
  size_t Read(void* out, size_t size);
  // Writes at the position (write mode only; read mode writes nothing and
  // returns 0), growing the text.
  size_t Write(const void* in, size_t size);
  // New position, kept within 0 and the text's length.
  size_t Seek(int64_t offset, SeekOrigin origin);

 private:
  int field_;
  BlobMode mode_;
  std::string data_;
  size_t position_ = 0;
  bool written_ = false;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_MEMO_STREAM_H_
