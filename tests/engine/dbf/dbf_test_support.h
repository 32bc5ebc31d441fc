// Helpers for the table-file tests: a scratch folder, raw file bytes, and
// tables built byte by byte.

#ifndef VELORIN_TESTS_ENGINE_DBF_DBF_TEST_SUPPORT_H_
#define VELORIN_TESTS_ENGINE_DBF_DBF_TEST_SUPPORT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "engine/dbf/field_def.h"
#include "engine/errors/engine_error.h"
#include "tests/common/file_bytes.h"
#include "tests/common/scratch_dir.h"

namespace dbf_test {

using test_common::ReadBytes;
using test_common::ScratchDir;
using test_common::WriteBytes;

// The value is read as little-endian. The top byte is cast to unsigned before the shift by 24, so
// a byte of 0x80 or more does not overflow int.
inline uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
inline uint16_t U16At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// The value is taken as 32 bits, and only its low two bytes are written, little-endian.
inline void PutU16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A dBASE III-layout file: header with these descriptors, the records (each
// given without the deleted mark when `marks` is empty), then 0x1A.
struct RawField {
  std::string name;
  char type;
  int width;
  int decimals = 0;
};

// The header length is 32 + 32 per field + 1. For two fields that is 97, and for three it is 129,
// as the engine writes it.
inline std::vector<uint8_t> BuildTable(uint8_t version, const std::vector<RawField>& fields,
                                       const std::vector<std::string>& records) {
  size_t hl = 32 + 32 * fields.size() + 1;
  size_t rl = 1;
  for (const auto& f : fields) rl += static_cast<size_t>(f.width);
  std::vector<uint8_t> b(hl, 0);
  b[0] = version;
  // Bytes 1 to 3 get fixed values, so the built bytes are the same on every run.
  b[1] = 124;
  b[2] = 5;
  b[3] = 17;
  // The record count is the number of strings given, whatever their content.
  PutU32(b, 4, static_cast<uint32_t>(records.size()));
  PutU16(b, 8, static_cast<uint32_t>(hl));
  PutU16(b, 10, static_cast<uint32_t>(rl));
  for (size_t i = 0; i < fields.size(); ++i) {
    uint8_t* d = &b[32 + 32 * i];
    // Names longer than 10 characters are cut, so byte 10 of each descriptor stays zero.
    for (size_t k = 0; k < fields[i].name.size() && k < 10; ++k) d[k] = static_cast<uint8_t>(fields[i].name[k]);
    d[11] = static_cast<uint8_t>(fields[i].type);
    d[16] = static_cast<uint8_t>(fields[i].width);
    d[17] = static_cast<uint8_t>(fields[i].decimals);
  }
  // The header ends with 0x0D right after the last descriptor.
  b[hl - 1] = 0x0D;
  for (const auto& r : records) {
    std::string rec = r;
    // A record that is exactly one byte short of the record length gets a blank in front, as a
    // not-deleted mark. Any other length is padded with blanks or cut to the record length.
    if (rec.size() == rl - 1) rec = " " + rec;
    rec.resize(rl, ' ');
    b.insert(b.end(), rec.begin(), rec.end());
  }
  // The end mark follows the last record, or the header if there are no records.
  b.push_back(0x1A);
  return b;
}

}  // namespace dbf_test

// Expects `statement` to throw EngineError with this number and detail.
#define EXPECT_ENGINE_ERROR(statement, num, detail_text)                    \
  do {                                                                      \
    try {                                                                   \
      statement;                                                            \
      ADD_FAILURE() << "no engine error from " #statement;                  \
    } catch (const engine::EngineError& e) {                                \
      EXPECT_EQ(e.number(), (num)) << e.message();                          \
      EXPECT_EQ(e.detail(), (detail_text));                                 \
    }                                                                       \
  } while (0)

// Only the error number is checked. An exception that is not an EngineError is not caught and
// leaves the test.
#define EXPECT_ENGINE_ERROR_NUMBER(statement, num)                          \
  do {                                                                      \
    try {                                                                   \
      statement;                                                            \
      ADD_FAILURE() << "no engine error from " #statement;                  \
    } catch (const engine::EngineError& e) {                                \
      EXPECT_EQ(e.number(), (num)) << e.message();                          \
    }                                                                       \
  } while (0)

#endif  // VELORIN_TESTS_ENGINE_DBF_DBF_TEST_SUPPORT_H_
