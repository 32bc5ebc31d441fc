// The fields of the address tables as the exchange formats see them.

#ifndef VELORIN_EXCHANGE_TABLE_FIELDS_H_
#define VELORIN_EXCHANGE_TABLE_FIELDS_H_

#include <string>
#include <vector>

#include "data/table_schema.h"

namespace exchange {

// The field names of `table`, in file order.
std::vector<std::string> FieldNamesOf(data::Table table);

// Fields an import fills itself, whatever a file says: the identifiers, the
// links and the list columns (o_grid_*).
bool IsMadeByImport(const std::string& field);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_TABLE_FIELDS_H_
