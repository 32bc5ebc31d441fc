// Random-access bytes of an index file, as the index layers see them.
//
// The production index adapts the platform's file to it; tests use the
// in-memory form. Failures are engine errors thrown by the implementation.

#ifndef VELORIN_ENGINE_INDEX_INDEX_IO_H_
#define VELORIN_ENGINE_INDEX_INDEX_IO_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class IndexIo {
 public:
  virtual ~IndexIo() = default;
  // Reads up to out.size() bytes at `offset`; returns how many were read
  // (fewer only at the end of the file).
  virtual std::size_t ReadAt(std::uint64_t offset,
                             std::span<std::uint8_t> out) = 0;
  virtual void WriteAt(std::uint64_t offset,
                       std::span<const std::uint8_t> data) = 0;
  virtual std::uint64_t Size() = 0;
  // Cuts the file to `size` bytes (never longer than it is).
  virtual void Truncate(std::uint64_t size) = 0;
  virtual void Flush() = 0;
};

// An index file held in memory.
class MemoryIndexIo : public IndexIo {
 public:
  MemoryIndexIo() = default;
  explicit MemoryIndexIo(std::vector<std::uint8_t> bytes)
      : bytes_(std::move(bytes)) {}

  std::size_t ReadAt(std::uint64_t offset,
                     std::span<std::uint8_t> out) override;
  void WriteAt(std::uint64_t offset,
               std::span<const std::uint8_t> data) override;
  std::uint64_t Size() override { return bytes_.size(); }
  void Truncate(std::uint64_t size) override {
    if (size < bytes_.size()) bytes_.resize(static_cast<std::size_t>(size));
  }
  void Flush() override {}

  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_IO_H_
