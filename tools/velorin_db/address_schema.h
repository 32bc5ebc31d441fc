// The address-book tables as velorin-db knows them from the schema: which
// table a file is, and the tags it must have.

#ifndef VELORIN_TOOLS_VELORIN_DB_ADDRESS_SCHEMA_H_
#define VELORIN_TOOLS_VELORIN_DB_ADDRESS_SCHEMA_H_

#include "data/table_schema.h"
#include "engine/workarea/work_area.h"

namespace velorin_db {

// The schema of the open address-book table (by its file name and fields),
// or nullptr for any other table.
const data::TableSchema* AddressBookSchemaOf(engine::WorkArea& area);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_ADDRESS_SCHEMA_H_
