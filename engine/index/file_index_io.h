// IndexIo over an open platform file: the index file on disk.
//
// System errors become engine errors naming the index file.

#ifndef VELORIN_ENGINE_INDEX_FILE_INDEX_IO_H_
#define VELORIN_ENGINE_INDEX_FILE_INDEX_IO_H_

#include <string>

#include "engine/index/index_io.h"
#include "platform/file.h"

namespace engine {

class FileIndexIo : public IndexIo {
 public:
  explicit FileIndexIo(platform::File file) : file_(std::move(file)) {}

  std::size_t ReadAt(std::uint64_t offset,
                     std::span<std::uint8_t> out) override;
  void WriteAt(std::uint64_t offset,
               std::span<const std::uint8_t> data) override;
  std::uint64_t Size() override;
  void Truncate(std::uint64_t size) override;
  void Flush() override;

  platform::File& file() { return file_; }

 private:
  platform::File file_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_FILE_INDEX_IO_H_
