/*
 * Converts between the file-header and tag-header structs and their fixed little-endian byte
 * images. Encode clears the whole buffer first, so any byte it does not set is written as zero,
 * while Decode reads the fields this engine uses. The file-header Decode refuses a wrong version,
 * node size, slot size or slot count, but the tag-header Decode leaves every value for the caller
 * to judge. Dates are a year offset from 1900 plus month and day, and text fields are zero-padded.
 */
#include "engine/index/index_header.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint8_t kFormatVersion = 2;

void StoreDate(std::uint8_t* p, const IndexDate& d) {
  // The year takes one byte as an offset from 1900, so years outside 1900 to 2155 are clamped;
  // 2024 is stored as 124.
  p[0] = static_cast<std::uint8_t>(std::clamp(d.year - 1900, 0, 255));
  p[1] = static_cast<std::uint8_t>(d.month);
  p[2] = static_cast<std::uint8_t>(d.day);
}

IndexDate LoadDate(const std::uint8_t* p) {
  // This reverses StoreDate, so a stored 124 reads back as 2024.
  return IndexDate{1900 + p[0], p[1], p[2]};
}

// Text of a zero-terminated field of at most `size` bytes.
std::string LoadText(const std::uint8_t* p, std::size_t size) {
  const auto* begin = reinterpret_cast<const char*>(p);
  // strnlen stops at `size`, so a field filled to its last byte with no zero still yields at most
  // `size` characters.
  return std::string(begin, strnlen(begin, size));
}

void StoreText(std::uint8_t* p, std::size_t size, const std::string& text) {
  // No terminator is written: the zero after a shorter text comes from the fill(0) in Encode, and
  // a longer text is cut to the field.
  std::memcpy(p, text.data(), std::min(size, text.size()));
}

}  // namespace

void IndexFileHeader::Encode(Bytes& out) const {
  out.fill(0);
  std::uint8_t* p = out.data();
  p[0] = kFormatVersion;
  StoreDate(p + 1, created);
  StoreText(p + 4, 16, table_name);
  StoreU16(p + 20, kIndexBlocksPerNode);
  StoreU16(p + 22, kIndexNodeSize);
  p[24] = 1;  // production index
  p[25] = kTagSlotCountWritten;
  p[26] = kTagSlotSize;
  p[28] = static_cast<std::uint8_t>(tags.size());
  StoreU32(p + 32, end_block);
  StoreU32(p + 36, first_free);
  StoreU32(p + 40, free_count);
  StoreDate(p + 44, updated);
  // Slot i begins at 544 + 32 * i, so i = 2 starts at 608. Stopping at kMaxTags keeps the last
  // slot, at 2016, inside the 2048 bytes.
  for (std::size_t i = 0; i < tags.size() && i < kMaxTags; ++i) {
    std::uint8_t* slot = p + kTagSlotOffset + i * kTagSlotSize;
    StoreU32(slot, tags[i].header_block);
    StoreText(slot + 4, kMaxTagNameLength, tags[i].name);
    slot[19] = 2;
    slot[20] = static_cast<std::uint8_t>(tags[i].key_type);
  }
}

bool IndexFileHeader::Decode(const Bytes& in, IndexFileHeader& out) {
  const std::uint8_t* p = in.data();
  // Version 2 is dBASE IV's; node and slot geometry must be the one the
  // layout is built on, else every offset below would be wrong.
  if (p[0] != kFormatVersion) return false;
  if (LoadU16(p + 22) != kIndexNodeSize) return false;
  if (p[26] != kTagSlotSize) return false;
  int tags_used = LoadU16(p + 28);
  // A count above the 47 slots that fit would make the loop below read past the end of the buffer.
  if (tags_used > kMaxTags) return false;
  out.created = LoadDate(p + 1);
  out.table_name = LoadText(p + 4, 16);
  out.end_block = LoadU32(p + 32);
  out.first_free = LoadU32(p + 36);
  out.free_count = LoadU32(p + 40);
  out.updated = LoadDate(p + 44);
  out.tags.clear();
  for (int i = 0; i < tags_used; ++i) {
    const std::uint8_t* slot = p + kTagSlotOffset + i * kTagSlotSize;
    TagSlot tag;
    tag.header_block = LoadU32(slot);
    tag.name = LoadText(slot + 4, 11);
    auto type = KeyTypeFromLetter(slot[20]);
    // An unknown type letter in a slot becomes character here instead of failing the whole header.
    tag.key_type = type.value_or(KeyType::kCharacter);
    out.tags.push_back(std::move(tag));
  }
  return true;
}

void TagHeader::Encode(Bytes& out) const {
  out.fill(0);
  std::uint8_t* p = out.data();
  StoreU32(p, root_block);
  // The 0x10 base bit is always set, with the flags added to it: a descending unique tag gives
  // 0x10 | 0x08 | 0x40 = 0x58.
  p[8] = static_cast<std::uint8_t>(kKeyFormatBase |
                                   (descending ? kKeyFormatDescending : 0) |
                                   (unique ? kKeyFormatUnique : 0));
  p[9] = static_cast<std::uint8_t>(key_type);
  StoreU16(p + 12, static_cast<std::uint16_t>(key_length));
  StoreU16(p + 14, static_cast<std::uint16_t>(max_keys));
  StoreU16(p + 16, key_type == KeyType::kDate || key_type == KeyType::kFloat);
  StoreU16(p + 18, static_cast<std::uint16_t>(item_length));
  // Uniqueness is written both as the format bit and as byte 23, and Decode takes either one as
  // unique.
  p[23] = unique ? 1 : 0;
  StoreText(p + 24, kMaxExpressionLength, key_expression);
  p[245] = has_for ? 1 : 0;
  p[246] = for_matched ? 1 : 0;
  // The FOR text is written only when there is a condition, so a tag without one keeps zeros from
  // offset 762.
  if (has_for) StoreText(p + 762, kMaxExpressionLength, for_condition);
}

TagHeader TagHeader::Decode(const Bytes& in) {
  const std::uint8_t* p = in.data();
  TagHeader h;
  h.root_block = LoadU32(p);
  h.descending = (p[8] & kKeyFormatDescending) != 0;
  h.unique = (p[8] & kKeyFormatUnique) != 0 || p[23] != 0;
  // An unknown letter is kept as the raw byte cast to KeyType, not turned into character, so the
  // caller's check still sees it.
  h.key_type = KeyTypeFromLetter(p[9]).value_or(static_cast<KeyType>(p[9]));
  h.key_length = LoadU16(p + 12);
  h.max_keys = LoadU16(p + 14);
  h.item_length = LoadU16(p + 18);
  // Reading 221 bytes also takes byte 244, which Encode leaves zero, so the text ends before the
  // FOR flag at 245.
  h.key_expression = LoadText(p + 24, kMaxExpressionLength + 1);
  h.has_for = p[245] != 0;
  h.for_matched = p[246] != 0;
  if (h.has_for) h.for_condition = LoadText(p + 762, kMaxExpressionLength + 1);
  return h;
}

}  // namespace engine
