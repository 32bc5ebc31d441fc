// Where a country's layout puts the house number and the postcode: keys 2
// and 3 of its section in system02.ini, stored as these numbers.
//
// Anyone can edit the file, so a layout may hold a number without a name
// here; it is kept as it was read (the composer then leaves the line out).

#ifndef VELORIN_SETTINGS_ADDRESS_POSITIONS_H_
#define VELORIN_SETTINGS_ADDRESS_POSITIONS_H_

enum class HouseNumberPlace : int {
  AfterStreet = 0,   // "Achter de straat": Hoofdstraat 12A
  BeforeStreet = 1,  // "Voor de straat": 12 A Main Street
};

enum class PostcodePlace : int {
  BeforeCity = 0,    // "Voor de plaats": 1234 AB  Amsterdam
  AfterCity = 1,     // "Achter de plaats": Sydney 2000
  BelowCity = 2,     // "Onder de plaats"
  BelowCountry = 3,  // "Onder het land"
};

// The number the settings file and the configuration tool's lists use.
constexpr int PositionCode(HouseNumberPlace place) { return static_cast<int>(place); }
constexpr int PositionCode(PostcodePlace place) { return static_cast<int>(place); }

#endif  // VELORIN_SETTINGS_ADDRESS_POSITIONS_H_
