// A table's current record as the composer reads it.

#ifndef VELORIN_DATA_TABLE_RECORD_H_
#define VELORIN_DATA_TABLE_RECORD_H_

#include <string>
#include <string_view>

#include "output/address_record.h"

class TTzDbf;

namespace data {

// Reads the record the table component shows, field by field, as UTF-8 text
// padded to the field's width (GetFieldStr). A closed or empty table, or a
// field the table does not have, reads as empty text; a read that fails
// reads as empty text too (the composer raises nothing), and the engine's
// error state keeps the error.
class TableRecord : public output::AddressRecord {
 public:
  explicit TableRecord(TTzDbf& table) : table_(table) {}

  std::string FieldValue(std::string_view name) const override;

 private:
  TTzDbf& table_;
};

}  // namespace data

#endif  // VELORIN_DATA_TABLE_RECORD_H_
