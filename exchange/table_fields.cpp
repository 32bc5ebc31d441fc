/*
 * Lists the field names of an address table from its schema lines, and tells which fields an
 * import fills itself.
 */
#include "exchange/table_fields.h"

#include <set>

namespace exchange {

std::vector<std::string> FieldNamesOf(data::Table table) {
  std::vector<std::string> names;
  for (std::string_view line : data::SchemaOf(table).fields) {
    // The name is the text before the first comma of a schema line; a line without a comma is
    // taken whole.
    names.emplace_back(line.substr(0, line.find(',')));
  }
  return names;
}

bool IsMadeByImport(const std::string& field) {
  static const std::set<std::string> made = {"o_id",     "o_a_id",    "c_id",
                                             "c_o_id",   "pp_id",     "pp_a_id",
                                             "o_grid_s", "o_grid_pc", "o_grid_pl"};
  return made.count(field) > 0;
}

}  // namespace exchange
