/*
 * Reads record fields as trimmed text, and keeps an in-memory record keyed by lower-case field
 * names.
 */
#include "output/address_record.h"

#include "base/ascii.h"
#include "output/text_rules.h"

namespace output {

std::string FieldText(const AddressRecord* record, std::string_view name) {
  if (record == nullptr) return {};
  return TrimTrailingBlanks(record->FieldValue(name));
}

// A null record reads as empty, so it never counts as current.
bool IsCurrent(const AddressRecord* record, std::string_view idField) {
  return !FieldText(record, idField).empty();
}

FieldMapRecord::FieldMapRecord(
    std::initializer_list<std::pair<const std::string, std::string>> fields) {
  for (const auto& [name, value] : fields) Set(name, value);
}

void FieldMapRecord::Set(std::string_view name, std::string_view value) {
  fields_.insert_or_assign(ascii::ToLower(name), std::string(value));
}

std::string FieldMapRecord::FieldValue(std::string_view name) const {
  // An exact lookup is tried first; a mixed-case name falls back to its lower-case form, the form
  // in which Set stores names.
  auto it = fields_.find(name);
  if (it == fields_.end()) it = fields_.find(ascii::ToLower(name));
  return it == fields_.end() ? std::string() : it->second;
}

}  // namespace output
