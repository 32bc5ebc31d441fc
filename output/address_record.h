// The composer's view of a record: a field read as text by its name.
//
// The data module's tables implement it over their current record; tests and
// benchmarks fill a FieldMapRecord. Text is UTF-8 at this boundary. Values may
// come padded to the field width: the composer reads them through FieldText,
// which applies the trimming rule every part of the address output shares.

#ifndef VELORIN_OUTPUT_ADDRESS_RECORD_H_
#define VELORIN_OUTPUT_ADDRESS_RECORD_H_

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace output {

class AddressRecord {
 public:
  virtual ~AddressRecord() = default;

  // The value of the field `name` (lower case, e.g. "o_name_1") of the
  // current record, as stored; empty when the field is unknown or there is
  // no current record. Must not throw.
  virtual std::string FieldValue(std::string_view name) const = 0;
};

// A field as the composer uses it: trailing blanks and control characters
// removed, leading blanks kept. A null record reads as empty fields.
std::string FieldText(const AddressRecord* record, std::string_view name);

// True when the record is a current record: its identifier field (o_id,
// c_id, pp_id) is not empty.
bool IsCurrent(const AddressRecord* record, std::string_view idField);

// A record held in memory, for tests, benchmarks and scripts. Field names are
// matched without regard to ASCII case, as the tables match them.
class FieldMapRecord : public AddressRecord {
 public:
  FieldMapRecord() = default;
  FieldMapRecord(std::initializer_list<std::pair<const std::string, std::string>>
                     fields);

  void Set(std::string_view name, std::string_view value);
  std::string FieldValue(std::string_view name) const override;

 private:
  std::map<std::string, std::string, std::less<>> fields_;  // lower-case names
};

}  // namespace output

#endif  // VELORIN_OUTPUT_ADDRESS_RECORD_H_
