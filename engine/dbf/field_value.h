// The decoded value of one field of the current record.
//
// Which member holds the value follows from the field's type:
//   C  text     - the whole stored text, trailing spaces included (Windows-1252)
//   D  text     - the date in the engine's date picture; blank picture when empty
//   N, F without decimals: integer (blank reads 0)
//   N, F with decimals:    number
//   L  logical  - true for a stored T, t, Y or y
//   M  integer  - the memo's block number, 0 for no text
// Integers are held in 64 bits so that wide numeric fields written by other
// programs survive a read and write unchanged; the engine's interfaces that
// promise 32 bits clamp.

#ifndef VELORIN_ENGINE_DBF_FIELD_VALUE_H_
#define VELORIN_ENGINE_DBF_FIELD_VALUE_H_

#include <cstdint>
#include <string>

namespace engine {

struct FieldValue {
  std::string text;
  int64_t integer = 0;
  double number = 0.0;
  bool logical = false;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_FIELD_VALUE_H_
