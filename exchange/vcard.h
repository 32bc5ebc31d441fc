// A vCard as read from a file, before it is mapped onto the tables: its
// properties with group, name, parameters and raw value. Versions 2.1, 3.0
// and 4.0 read into the same form.

#ifndef VELORIN_EXCHANGE_VCARD_H_
#define VELORIN_EXCHANGE_VCARD_H_

#include <string>
#include <utility>
#include <vector>

namespace exchange {

struct VCardParameter {
  std::string name;                 // upper case; "TYPE" for a bare 2.1 value
  std::vector<std::string> values;  // as written (quotes removed), split at ','
};

struct VCardProperty {
  std::string group;  // "item1" of "item1.ADR", else empty
  std::string name;   // upper case
  std::vector<VCardParameter> parameters;
  // The value in UTF-8 with quoted-printable decoded; escapes are still in
  // place (the components of a structured value are split on them).
  std::string value;

  // The values of every TYPE parameter, in small letters.
  std::vector<std::string> Types() const;
  bool HasType(const std::string& type) const;
};

struct VCard {
  int number = 0;  // 1 for the file's first card
  int line = 0;    // the line of its BEGIN
  std::string version;  // "2.1", "3.0", "4.0" (empty when not given)
  std::vector<VCardProperty> properties;
};

// A card the reader could not take, with its number and the reason.
struct VCardProblem {
  int number = 0;
  int line = 0;
  std::string reason;
};

struct VCardFile {
  std::vector<VCard> cards;
  std::vector<VCardProblem> problems;
};

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_VCARD_H_
