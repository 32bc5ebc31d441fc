// Creating an empty table file (and its memo file) from field definitions.

#ifndef VELORIN_ENGINE_DBF_CREATE_DBF_H_
#define VELORIN_ENGINE_DBF_CREATE_DBF_H_

#include <string>
#include <vector>

#include "engine/dbf/field_def.h"
#include "platform/local_date.h"

namespace engine {

// The field table a list of definitions gives: types upper-cased, names
// trimmed, cut to 10 characters and upper-cased, widths forced for D (8),
// L (1) and memo types (10), decimals kept for N and F only, offsets
// assigned. Error 211 "Invalid dBASE field definition [CreateDBF]" for an
// unknown type, an empty name, a zero width of C, F or N, a width the
// descriptor cannot hold, a repeated name, or no fields at all.
std::vector<FieldDef> FieldTableFromRequests(const std::vector<FieldRequest>& requests);

// Creates (or empties) the table at `path` (".DBF" added when it has none):
// header, record count 0, today's date, the end-of-file mark; version 0x8B
// with a 24-byte memo file (extension DBT) when a field is a memo, else 0x03.
// Returns the path of the table file.
std::string CreateDbfFile(const std::string& path,
                          const std::vector<FieldRequest>& requests,
                          const platform::LocalDate& today);

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_CREATE_DBF_H_
