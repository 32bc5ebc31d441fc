// The record layouts, production-index tags and list columns of the four
// address tables. The data module gives these to its table components; the
// field order is the order of the fields in the file, so existing tables on
// other workstations depend on every line staying as it is.

#ifndef VELORIN_DATA_TABLE_SCHEMA_H_
#define VELORIN_DATA_TABLE_SCHEMA_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The four tables, in the order the data module opens and closes them.
enum class Table { AddressBooks = 0, Organizations, Contacts, PrivatePersons };
inline constexpr int kTableCount = 4;
inline constexpr std::array<Table, kTableCount> kAllTables = {
    Table::AddressBooks, Table::Organizations, Table::Contacts,
    Table::PrivatePersons};

// A column of the main window's list of a table: the field, the number of
// its title in the add-in's text table, and its position (the list order).
struct ListColumn {
  std::string_view field;
  int titleText;
};

struct TableSchema {
  Table table;
  std::string_view componentName;  // "TzDbf1" ... "TzDbf4"
  std::string_view fileName;       // "vrTable1.dbf" ... in the database folder
  // Field definitions, one per field: "name,type,width,decimals".
  std::span<const std::string_view> fields;
  // Production-index tags as pairs of lines: "TAG,F,F,key expression" and an
  // empty line (no FOR condition).
  std::span<const std::string_view> indexList;
  // The list columns in position order; empty for the address-book table,
  // whose fields all stay visible with their default titles.
  std::span<const ListColumn> columns;
  bool hasMemo;  // a memo field, so a .DBT file beside the table
};

const TableSchema& SchemaOf(Table table);

// The lines as the table component takes them (DbfFields, IndexList).
std::vector<std::string> FieldLines(const TableSchema& schema);
std::vector<std::string> IndexLines(const TableSchema& schema);

// Index of a table (0 to 3) for per-table arrays.
constexpr int TableNumber(Table table) { return static_cast<int>(table); }

}  // namespace data

#endif  // VELORIN_DATA_TABLE_SCHEMA_H_
