// File names around a table: the default extension and the companion files
// (memo DBT, production index MDX) beside it.
//
// Linux file names are case-sensitive, the original system's were not. A
// companion file takes the case of the table's extension ("x.dbf" ->
// "x.dbt", "X.DBF" -> "X.DBT"); when only the other case exists (a table
// written elsewhere), that file is used.

#ifndef VELORIN_ENGINE_DBF_TABLE_PATH_H_
#define VELORIN_ENGINE_DBF_TABLE_PATH_H_

#include <string>

namespace engine {

// `path` with ".DBF" (or ".dbf" when only that exists) added when it has no
// extension.
std::string TablePathWithExtension(const std::string& path);

// The companion file of `table_path` with extension `ext` (upper case, e.g.
// "DBT"), chosen as described above.
std::string CompanionPath(const std::string& table_path, const std::string& ext);

// The file name without folder and extension.
std::string TableBaseName(const std::string& path);

// True when the last part of `path` has an extension.
bool HasExtension(const std::string& path);

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_TABLE_PATH_H_
