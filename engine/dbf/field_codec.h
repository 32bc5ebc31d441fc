// Encoding and decoding of field values in the record (Windows-1252 bytes).
//
//   C  left-aligned, padded with spaces; longer texts are cut
//   N, F without decimals: integer right-aligned, spaces on the left
//   N, F with decimals: fixed point with exactly that many decimals
//      (a number too wide for the field, or not finite: asterisks)
//   D  YYYYMMDD, eight spaces when empty
//   L  "T" or "F"; read as true for T, t, Y, y
//   M  block number right-aligned like N; 0 for no text
// Numbers are read and written without regard to the C locale.

#ifndef VELORIN_ENGINE_DBF_FIELD_CODEC_H_
#define VELORIN_ENGINE_DBF_FIELD_CODEC_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/dbf/date_picture.h"
#include "engine/dbf/field_def.h"
#include "engine/dbf/field_value.h"

namespace engine {

// Decodes field `def` from `record` (the whole record buffer).
void DecodeField(const FieldDef& def, const uint8_t* record,
                 const DatePicture& picture, FieldValue* value);

// Encodes `value` into the field's bytes of `record`. A date that is not
// valid in the picture is stored empty (callers that accept dates from
// outside check them with DatePicture::ToStored first).
void EncodeField(const FieldDef& def, const FieldValue& value,
                 const DatePicture& picture, uint8_t* record);

// Number formatting as stored: right-aligned in `width` with `decimals`
// decimals, asterisks when it does not fit.
std::string FormatNumber(double value, int width, int decimals);
std::string FormatInteger(int64_t value, int width);

// The number at the start of a stored text (leading spaces skipped); 0 for a
// blank or unreadable text.
double ParseNumber(std::string_view text);
int64_t ParseInteger(std::string_view text);

// True for the stored logical bytes that read as true.
inline bool IsTrueLogical(uint8_t c) {
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_FIELD_CODEC_H_
