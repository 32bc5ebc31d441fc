// Bytes of a file read ahead of a forward pass, so that reading the memo
// texts of a table in record order costs one read call per window of the
// memo file instead of one per text.
//
// Only for a file that no other handle can write (a table's memo file opened
// exclusively). The window is stale as soon as this handle writes to the
// file: its owner drops it at every write. A memo file shared with other
// processes never reads ahead: another process may rewrite a text in place.
//
// A window is read only when a read goes forward from where the last one
// ended (by less than a window); reads that jump about go to the file alone.

#ifndef VELORIN_ENGINE_DBF_BYTE_READ_AHEAD_H_
#define VELORIN_ENGINE_DBF_BYTE_READ_AHEAD_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file.h"

namespace engine {

class ByteReadAhead {
 public:
  static constexpr size_t kWindowBytes = 64 * 1024;

  // On or off; drops what is held.
  void Enable(bool on);
  bool enabled() const { return enabled_; }

  // Reads as File::ReadAt does (fewer bytes only at the end of the file):
  // from the window when it holds them, else through a new window when the
  // read goes forward, else straight from the file.
  int ReadAt(const platform::File& file, uint64_t offset, void* data, size_t size,
             size_t* done);

  // The file changed: nothing held is valid any more.
  void Drop() { held_ = 0; }

 private:
  bool enabled_ = false;
  std::vector<uint8_t> window_;
  uint64_t start_ = 0;    // file offset of the window's first byte
  size_t held_ = 0;       // bytes held
  bool at_end_ = false;   // the window reaches the end of the file
  uint64_t next_ = 0;     // where the last read ended
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_BYTE_READ_AHEAD_H_
