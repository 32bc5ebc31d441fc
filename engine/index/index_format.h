// Fixed numbers of the multiple-index (MDX) file and little-endian access.
//
// The file is addressed in 512-byte blocks; a node and a tag header take two
// blocks each. The first 2048 bytes are the file header with the tag slots.

#ifndef VELORIN_ENGINE_INDEX_INDEX_FORMAT_H_
#define VELORIN_ENGINE_INDEX_INDEX_FORMAT_H_

#include <cstdint>

namespace engine {

inline constexpr int kIndexBlockSize = 512;
inline constexpr int kIndexNodeSize = 1024;       // nodes and tag headers
inline constexpr int kIndexBlocksPerNode = 2;
inline constexpr int kIndexHeaderSize = 2048;     // file header + tag slots
inline constexpr std::uint32_t kIndexFirstNodeBlock = 4;  // after the header
// Slot i of the tag table lies at 544 + 32 * i: the 32 bytes at 512 stay
// zero, which every other reader of the format expects. So 47 tags fit.
inline constexpr int kTagSlotOffset = 544;
inline constexpr int kTagSlotSize = 32;
inline constexpr int kMaxTags = (kIndexHeaderSize - kTagSlotOffset) / kTagSlotSize;
inline constexpr int kTagSlotCountWritten = 48;   // header byte 25
inline constexpr int kMaxKeyLength = 100;
inline constexpr int kMaxExpressionLength = 220;
inline constexpr int kMaxTagNameLength = 10;
// Bytes of a node available for items and the trailing child pointer.
inline constexpr int kNodeItemSpace = kIndexNodeSize - 12;  // 1012
inline constexpr int kNodeItemsOffset = 8;
// Smallest index file that can hold a tag: header, one node, one tag header.
inline constexpr std::uint64_t kMinIndexFileSize = 3072;
// No real tree is this deep; a deeper descent means a cycle in the file.
inline constexpr int kMaxTreeDepth = 32;

inline std::uint16_t LoadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) |
         (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) |
         (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void StoreU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void StoreU32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

inline std::uint64_t BlockOffset(std::uint32_t block) {
  return static_cast<std::uint64_t>(block) * kIndexBlockSize;
}

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_FORMAT_H_
