// One row of a text table and the lookup shared by both tables.
//
// A table is a constant array of rows in strictly ascending number order,
// checked when the table is compiled, and searched by number.

#ifndef VELORIN_TEXTS_TEXT_ENTRY_H_
#define VELORIN_TEXTS_TEXT_ENTRY_H_

#include <span>
#include <string>
#include <string_view>

struct TextEntry {
  int number;
  std::string_view dutch;
  std::string_view english;
};

// True when the numbers rise strictly from row to row, as the binary search
// requires; the tables assert it at compile time.
constexpr bool IsStrictlyAscending(std::span<const TextEntry> table) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i - 1].number >= table[i].number) return false;
  }
  return true;
}

// The row of `number`, or nullptr when the table has none.
const TextEntry* FindTextEntry(std::span<const TextEntry> table, int number);

// The text of `number` in `language` (1 Dutch, 2 English); empty for an
// unknown number or language.
std::string TextFromTable(std::span<const TextEntry> table, int number,
                          int language);

// The rows of the two tables, for lookups and for checks over a whole table.
std::span<const TextEntry> AddinTextTable();
std::span<const TextEntry> ConfigToolTextTable();

#endif  // VELORIN_TEXTS_TEXT_ENTRY_H_
