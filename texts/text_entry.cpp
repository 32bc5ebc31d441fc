/*
 * Finds a row of a sorted text table by binary search and returns its Dutch or English text, or an
 * empty text for an unknown number or language.
 */
#include "texts/text_entry.h"

#include <algorithm>

const TextEntry* FindTextEntry(std::span<const TextEntry> table, int number) {
  const auto it = std::lower_bound(
      table.begin(), table.end(), number,
      [](const TextEntry& entry, int n) { return entry.number < n; });
  // When the number is absent, lower_bound stops at the next larger row or at the end.
  if (it == table.end() || it->number != number) return nullptr;
  return &*it;
}

std::string TextFromTable(std::span<const TextEntry> table, int number,
                          int language) {
  if (language != 1 && language != 2) return {};
  const TextEntry* entry = FindTextEntry(table, number);
  if (entry == nullptr) return {};
  return std::string(language == 1 ? entry->dutch : entry->english);
}
