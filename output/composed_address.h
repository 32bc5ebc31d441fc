// The parts of the address that the last composition used. The KIX code and
// the insertion take them from here, so they follow the record, never the
// text the user may have edited in the preview.

#ifndef VELORIN_OUTPUT_COMPOSED_ADDRESS_H_
#define VELORIN_OUTPUT_COMPOSED_ADDRESS_H_

#include <string>

namespace output {

struct ComposedAddress {
  std::string countryCode;  // as stored, also when no country line was written
  std::string street;       // as stored
  std::string houseNumber;  // as stored
  std::string addition;     // as stored
  std::string postcode;     // after the postcode capitals

  bool operator==(const ComposedAddress&) const = default;
};

}  // namespace output

#endif  // VELORIN_OUTPUT_COMPOSED_ADDRESS_H_
