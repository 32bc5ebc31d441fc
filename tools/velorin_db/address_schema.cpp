/*
 * Works out which address-book table a work area holds. A schema matches when its file name equals
 * the area's base name plus ".DBF", ignoring case, and its field names appear in the same order.
 */
#include "tools/velorin_db/address_schema.h"

#include <string>

#include "base/ascii.h"
#include "engine/dbf/table_path.h"

namespace velorin_db {

const data::TableSchema* AddressBookSchemaOf(engine::WorkArea& area) {
  const std::string name = ascii::ToUpper(engine::TableBaseName(area.path()) + ".DBF");
  for (data::Table table : data::kAllTables) {
    const data::TableSchema& schema = data::SchemaOf(table);
    if (ascii::ToUpper(std::string(schema.fileName)) != name) continue;
    // Once the file name matches, differing fields end the search with nullptr.
    if (schema.fields.size() != area.fields().size()) return nullptr;
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
      const std::string_view line = schema.fields[i];
      const std::string field(line.substr(0, line.find(',')));
      if (ascii::ToUpper(field) != ascii::ToUpper(area.fields()[i].name)) return nullptr;
    }
    return &schema;
  }
  return nullptr;
}

}  // namespace velorin_db
