/*
 * Decodes and encodes table file headers. The version byte picks one of three layouts, and
 * DecodePrologue turns the first bytes into a DbfHeader. The layout then fixes the descriptor
 * size, the descriptor start and the slot count that DecodeDescriptor walks. EncodeNewHeader
 * builds the reverse: a fresh dBASE III/IV prologue and descriptor list. Every multi-byte value
 * here is little-endian.
 */
#include "engine/dbf/dbf_header.h"

#include <cstring>

#include "base/ascii.h"

namespace engine {
namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Keeps only the low 16 bits of `v`.
void PutU16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The year byte holds year - 1900 (dBASE, the engine) or year mod 100 (some
// other programs); years 1980 and later are the only plausible ones for the
// second kind.
int FullYear(int byte) {
  // Example: byte 124 gives 2024 (year - 1900); byte 24 gives 2024 and byte 85 gives 1985 (year
  // mod 100). Bytes 80 to 99 read as 1980 to 1999 under either kind.
  if (byte >= 100) return 1900 + byte;
  return byte < 80 ? 2000 + byte : 1900 + byte;
}

}  // namespace

bool IsAcceptedVersion(uint8_t version) {
  switch (version) {
    case 0x02: case 0x03: case 0x04: case 0x8C:
    case 0x83: case 0x8B: case 0xF5:
      return true;
    default:
      return false;
  }
}

// Every version other than 0x02, 0x04 and 0x8C gets the dBASE III/IV layout, accepted or not.
HeaderLayout LayoutOfVersion(uint8_t version) {
  if (version == 0x02) return HeaderLayout::DBase2;
  if (version == 0x04 || version == 0x8C) return HeaderLayout::Level7;
  return HeaderLayout::DBase3;
}

int DbfHeader::DescriptorSize() const {
  switch (layout) {
    case HeaderLayout::DBase2: return 16;
    case HeaderLayout::Level7: return 48;
    case HeaderLayout::DBase3: break;
  }
  return 32;
}

int DbfHeader::DescriptorStart() const {
  switch (layout) {
    case HeaderLayout::DBase2: return 8;
    // 68 is the 32-byte prologue plus the 36-byte block before the level-7 descriptors.
    case HeaderLayout::Level7: return 68;
    case HeaderLayout::DBase3: break;
  }
  return 32;
}

DbfHeader DecodePrologue(const uint8_t* p) {
  DbfHeader h;
  // Copies 32 bytes whatever the layout, so `p` must hold that many even for a dBASE II file.
  std::memcpy(h.raw.data(), p, h.raw.size());
  h.version = p[0];
  h.layout = LayoutOfVersion(h.version);
  h.has_memo = (h.version & 0x80) != 0;
  if (h.layout == HeaderLayout::DBase2) {
    h.record_count = U16(p + 1);
    h.month = p[3];
    h.day = p[4];
    h.year = FullYear(p[5]);
    h.record_length = U16(p + 6);
    // The dBASE II header length is fixed rather than stored, and its production_index stays
    // false.
    h.header_length = kDBase2HeaderLength;
    return h;
  }
  h.year = FullYear(p[1]);
  h.month = p[2];
  h.day = p[3];
  h.record_count = U32(p + 4);
  h.header_length = U16(p + 8);
  h.record_length = U16(p + 10);
  h.production_index = p[28] != 0;
  return h;
}

long FieldSlotsFromHeaderLength(const DbfHeader& h) {
  switch (h.layout) {
    case HeaderLayout::DBase2:
      return 32;  // fixed slots, ended by 0x0D
    case HeaderLayout::Level7:
      // Example: a header of 68 + 3 * 48 + 1 = 213 bytes gives 145 / 48 = 3 slots.
      return (static_cast<long>(h.header_length) - 68) / 48;
    case HeaderLayout::DBase3:
      break;
  }
  // Example: a 97-byte header gives (97 - 32) / 32 = 2 slots, and the spare byte is the
  // terminator. A header shorter than the prologue gives a negative count.
  return (static_cast<long>(h.header_length) - 32) / 32;
}

// Leaves f->offset unset; the caller places the fields in the record.
bool DecodeDescriptor(const DbfHeader& h, const uint8_t* d, FieldDef* f) {
  if (d[0] == kEndOfDescriptors) return false;
  size_t name_max = 11;
  size_t type_at = 11, width_at = 16, dec_at = 17;
  if (h.layout == HeaderLayout::DBase2) {
    width_at = 12;
    dec_at = 15;
  } else if (h.layout == HeaderLayout::Level7) {
    name_max = 32;
    type_at = 32;
    width_at = 33;
    dec_at = 34;
  }
  size_t len = 0;
  while (len < name_max && d[len] != 0) ++len;
  f->name.assign(reinterpret_cast<const char*>(d), len);
  for (char& c : f->name) c = ascii::ToUpper(c);
  f->type = ascii::ToUpper(static_cast<char>(d[type_at]));
  f->width = d[width_at];
  f->decimals = d[dec_at];
  return true;
}

std::vector<uint8_t> EncodeNewHeader(const std::vector<FieldDef>& fields,
                                     uint8_t version, int year, int month,
                                     int day) {
  // One 32-byte slot per field after the 32-byte prologue, plus the terminator byte: two fields
  // give 97 bytes.
  size_t header_length = 32 * fields.size() + 33;
  std::vector<uint8_t> h(header_length, 0);
  h[0] = version;
  h[1] = static_cast<uint8_t>(year - 1900);
  h[2] = static_cast<uint8_t>(month);
  h[3] = static_cast<uint8_t>(day);
  // Bytes 4 to 7, the record count, stay zero.
  PutU16(&h[8], static_cast<uint32_t>(header_length));
  // Starts at 1 for the deleted-mark byte before the first field; widths 10 and 8 give 19.
  uint32_t record_length = 1;
  for (size_t i = 0; i < fields.size(); ++i) {
    const FieldDef& f = fields[i];
    uint8_t* d = &h[32 + 32 * i];
    // At most 10 name bytes are copied, so byte 10 of each descriptor stays zero and ends the
    // name.
    std::memcpy(d, f.name.data(), std::min<size_t>(f.name.size(), 10));
    d[11] = static_cast<uint8_t>(f.type);
    d[16] = static_cast<uint8_t>(f.width);
    d[17] = static_cast<uint8_t>(f.decimals);
    record_length += static_cast<uint32_t>(f.width);
  }
  PutU16(&h[10], record_length);
  h[header_length - 1] = kEndOfDescriptors;
  return h;
}

}  // namespace engine
