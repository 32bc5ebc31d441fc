// Splitting a street line as Dutch and Belgian addresses write it into the
// street, the house number and the addition: "Dorpsstraat 12 a" ->
// ("Dorpsstraat", "12", "a"), "Kerklaan 7-II" -> ("Kerklaan", "7", "II"),
// "Postbus 123" -> ("Postbus", "123", ""), "Markt 5 bus 3" -> ("Markt",
// "5", "bus 3"). A line that does not end in a number (with at most a short
// addition), or that begins with one ("12 Main Street"), stays whole in the
// street.

#ifndef VELORIN_EXCHANGE_STREET_SPLIT_H_
#define VELORIN_EXCHANGE_STREET_SPLIT_H_

#include <string>
#include <string_view>

namespace exchange {

struct StreetParts {
  std::string street;
  std::string number;
  std::string addition;
};

StreetParts SplitStreet(std::string_view line);

// The line the parts were split from: street, number and addition joined by
// single spaces.
std::string JoinStreet(const StreetParts& parts);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_STREET_SPLIT_H_
