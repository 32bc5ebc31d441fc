// The 2048-byte file header of a multiple-index file, its tag slots, and the
// 1024-byte header of each tag, with their encoding and decoding.

#ifndef VELORIN_ENGINE_INDEX_INDEX_HEADER_H_
#define VELORIN_ENGINE_INDEX_INDEX_HEADER_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/index/index_format.h"
#include "engine/index/key_codec.h"

namespace engine {

struct IndexDate {
  int year = 1900;  // full year
  int month = 1;
  int day = 1;
};

struct TagSlot {
  std::uint32_t header_block = 0;
  std::string name;  // upper case, at most 10 characters
  KeyType key_type = KeyType::kCharacter;
};

struct IndexFileHeader {
  std::string table_name;  // file name without folder and extension
  IndexDate created;
  IndexDate updated;
  std::uint32_t end_block = 0;  // blocks in use: where the next node goes
  // The chain of free nodes (free_nodes.h): its first node's block, 0 for
  // none, and how many nodes it holds.
  std::uint32_t first_free = 0;
  std::uint32_t free_count = 0;
  std::vector<TagSlot> tags;    // slots in use, in order

  using Bytes = std::array<std::uint8_t, kIndexHeaderSize>;
  void Encode(Bytes& out) const;
  // Reads the values this engine uses; false when the header is not one of
  // this format (version, node size, slot count or a tag slot out of range).
  static bool Decode(const Bytes& in, IndexFileHeader& out);
};

inline constexpr std::uint8_t kKeyFormatBase = 0x10;
inline constexpr std::uint8_t kKeyFormatDescending = 0x08;
inline constexpr std::uint8_t kKeyFormatUnique = 0x40;

struct TagHeader {
  std::uint32_t root_block = 0;
  bool descending = false;
  bool unique = false;
  KeyType key_type = KeyType::kCharacter;
  int key_length = 0;
  int max_keys = 0;     // as stored; may be below what a node could hold
  int item_length = 0;
  std::string key_expression;
  bool has_for = false;
  bool for_matched = false;  // some record passed the FOR condition at build
  std::string for_condition;

  using Bytes = std::array<std::uint8_t, kIndexNodeSize>;
  void Encode(Bytes& out) const;
  // Decodes without judging the values; the caller validates them.
  static TagHeader Decode(const Bytes& in);
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_HEADER_H_
