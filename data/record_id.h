// Identifiers of new records (a_id, o_id, c_id, pp_id).

#ifndef VELORIN_DATA_RECORD_ID_H_
#define VELORIN_DATA_RECORD_ID_H_

#include <string>

namespace data {

// A new globally unique identifier in its 38-character form with braces and
// upper-case hexadecimal digits, "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}".
// Made from random bits, so identifiers made in the same second differ and
// none is ever handed out again. When the system cannot make one, throws
// DataError (data_error.h) naming the system's reason: a record stored with
// a blank identifier could never be found by the records that link to it,
// so the caller stores nothing.
std::string NewRecordId();

}  // namespace data

#endif  // VELORIN_DATA_RECORD_ID_H_
