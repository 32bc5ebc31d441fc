// Identifiers of new records (a_id, o_id, c_id, pp_id).

#ifndef VELORIN_DATA_RECORD_ID_H_
#define VELORIN_DATA_RECORD_ID_H_

#include <string>

namespace data {

// A new globally unique identifier in its 38-character form with braces and
// upper-case hexadecimal digits, "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}".
// Made from random bits, so identifiers made in the same second differ and
// none is ever handed out again. Empty text when the system cannot make one
// (the record is then stored with a blank identifier).
std::string NewRecordId();

}  // namespace data

#endif  // VELORIN_DATA_RECORD_ID_H_
