/*
 * Reads one field of the table component's current record as text, and turns a closed or empty
 * table, an unknown field or a failed read into empty text.
 */
#include "data/table_record.h"

#include <exception>

#include "engine/component/tz_dbf.h"

namespace data {

std::string TableRecord::FieldValue(std::string_view name) const {
  if (!table_.Active() || table_.IsEmpty()) return {};
  const std::string fieldName(name);
  if (table_.FindField(fieldName) == nullptr) return {};
  try {
    return table_.GetFieldStr(fieldName);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace data
