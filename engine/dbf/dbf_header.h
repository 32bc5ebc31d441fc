// The table file's header: the versions the engine accepts, their layouts,
// and the decoded header values.
//
// Layouts:
//   dBASE II (0x02): 8-byte prologue (count 16-bit at 1, date MM DD YY at 3,
//     record length at 6), 16-byte descriptors from 8, data at 521.
//   dBASE III/IV (0x03, 0x83, 0x8B, 0xF5): 32-byte prologue, 32-byte
//     descriptors, 0x0D terminator.
//   level 7 (0x04, 0x8C): 32-byte prologue, a 36-byte block that begins with
//     the language driver name, 48-byte descriptors.
// Bit 7 of the version byte says that the table has a memo file.

#ifndef VELORIN_ENGINE_DBF_DBF_HEADER_H_
#define VELORIN_ENGINE_DBF_DBF_HEADER_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/dbf/field_def.h"

namespace engine {

enum class HeaderLayout { DBase2, DBase3, Level7 };

inline constexpr uint8_t kVersionNoMemo = 0x03;
inline constexpr uint8_t kVersionDBase4Memo = 0x8B;
inline constexpr uint8_t kEndOfDescriptors = 0x0D;
inline constexpr uint8_t kEndOfFile = 0x1A;
inline constexpr int kPrologueLength = 32;
inline constexpr int kDBase2HeaderLength = 521;

// True for the version bytes the engine opens.
bool IsAcceptedVersion(uint8_t version);
HeaderLayout LayoutOfVersion(uint8_t version);

struct DbfHeader {
  std::array<uint8_t, kPrologueLength> raw{};  // the 32 bytes as read
  uint8_t version = 0;
  HeaderLayout layout = HeaderLayout::DBase3;
  int year = 0;      // full year of the last update
  int month = 0;
  int day = 0;
  uint32_t record_count = 0;
  uint32_t header_length = 0;
  uint32_t record_length = 0;
  int field_count = 0;
  bool has_memo = false;          // bit 7 of the version byte
  bool production_index = false;  // byte 28

  // The descriptor slot size and where the first one starts.
  int DescriptorSize() const;
  int DescriptorStart() const;
};

// Decodes the prologue. The year byte may hold year - 1900 or year mod 100
// (both are found in files of other programs).
DbfHeader DecodePrologue(const uint8_t* prologue);

// Number of descriptor slots that the header length leaves room for
// (may be out of the 1 to 255 range for a damaged file).
long FieldSlotsFromHeaderLength(const DbfHeader& header);

// Decodes one descriptor at `data` (DescriptorSize() bytes). Returns false
// when it is the 0x0D terminator.
bool DecodeDescriptor(const DbfHeader& header, const uint8_t* data,
                      FieldDef* field);

// The 32-byte prologue and descriptors of a new table (dBASE III/IV layout),
// record count 0, the given date.
std::vector<uint8_t> EncodeNewHeader(const std::vector<FieldDef>& fields,
                                     uint8_t version, int year, int month,
                                     int day);

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_DBF_HEADER_H_
