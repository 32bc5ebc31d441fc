// One record of an exchange file as the address tables see it: an
// organization with its contact persons, or a private person. Fields are
// keyed by their table field names ("o_name_1", "c_ln", "pp_pc"); the
// identifiers and links are never part of an entry, the import makes them.

#ifndef VELORIN_EXCHANGE_ADDRESS_ENTRY_H_
#define VELORIN_EXCHANGE_ADDRESS_ENTRY_H_

#include <map>
#include <string>
#include <vector>

namespace exchange {

using Fields = std::map<std::string, std::string>;

enum class EntryKind { Organization, PrivatePerson };

struct AddressEntry {
  EntryKind kind = EntryKind::PrivatePerson;
  Fields fields;                  // o_* or pp_*
  std::vector<Fields> contacts;   // c_* (organizations only)
  std::string place;              // where in the file: "card 3", "line 12"
  std::vector<std::string> notes; // what was dropped or changed on the way in
};

// The value of `name`, or empty text (valid as long as `fields` keeps the
// field).
inline const std::string& FieldOf(const Fields& fields, const std::string& name) {
  static const std::string kNone;
  auto it = fields.find(name);
  return it == fields.end() ? kNone : it->second;
}

// Sets `name` when `value` is not empty.
inline void SetField(Fields& fields, const std::string& name, const std::string& value) {
  if (!value.empty()) fields[name] = value;
}

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_ADDRESS_ENTRY_H_
